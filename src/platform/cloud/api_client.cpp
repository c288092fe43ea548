/*
 * Wraps the shared `CloudConnection` for plain requests, turning a bearer token into an
 * authorisation header on the way.
 */
#include "platform/cloud/api_client.h"

#include <fmt/format.h>

#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {
namespace {

std::string Authorization(std::string_view bearerToken) {
    return bearerToken.empty() ? "" : fmt::format("{}{}", protocol::k_bearerScheme, bearerToken);
}

} // namespace

ApiClient::ApiClient() : m_connection(Service<CloudConnection>()) {}

Task<HttpResponse> ApiClient::Get(std::string endpoint, std::string_view bearerToken) {
    // The header is a temporary, which is enough because the connection copies its texts into the
    // request before returning.
    return m_connection.Get(endpoint, Authorization(bearerToken));
}

Task<HttpResponse> ApiClient::Post(std::string endpoint, std::string json, std::string_view bearerToken) {
    return m_connection.Post(endpoint, json, Authorization(bearerToken));
}

Task<HttpResponse> ApiClient::DownloadPicture(std::string_view name) {
    // Encoding keeps a name with "&" or a space in it one query value.
    return Get(fmt::format("{}?name={}", protocol::endpoints::k_picture, PercentEncode(name)));
}

} // namespace platform
