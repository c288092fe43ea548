/*
 * Passes the game's requests to ApiClient and signs the ones posted as a map. PostSigned builds
 * the text, CreateSignature turns it into a signature and PostRequest sends it with the body.
 */
#include "game/backend/api/api_manager.h"

#include "platform/base/crypto.h"
#include "platform/cloud/api_client.h"

namespace game {

std::string SecurityHelper::CreateSignature(std::string_view data) {
    return ToBase64(Hmac(Digest::Sha256, Service<ApiClient>().ApiKey(), data));
}

Task<HttpResponse> APIManager::GetRequest(std::string endPoint, std::string_view bearerToken) {
    return Service<ApiClient>().Get(std::move(endPoint), bearerToken);
}

Task<HttpResponse> APIManager::PostRequest(std::string endPoint, std::string jsonPayload,
                                           std::string_view bearerToken) {
    return Service<ApiClient>().Post(std::move(endPoint), std::move(jsonPayload), bearerToken);
}

Task<HttpResponse> APIManager::EmptyPostRequest(std::string endPoint) {
    return Service<ApiClient>().Post(std::move(endPoint));
}

Task<HttpResponse> APIManager::PostSigned(std::string endPoint, const Node& body) {
    std::string signedText;
    // Values are joined without keys or separators, and null adds nothing: {"id": "a7", "n": 3,
    // "x": null} gives a73.
    for (const auto& [key, value] : body.Members())
        signedText += value.IsText() ? value.AsText() : value.IsNull() ? "" : WriteJson(value);
    // The signature travels in the place of the bearer token.
    return PostRequest(std::move(endPoint), WriteJson(body), SecurityHelper::CreateSignature(signedText));
}

} // namespace game
