#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

enum class HttpMethod { Get, Post };

/// The statuses that the server answers with.
enum class HttpStatus {
    /// The request did not reach the server, or its answer did not come back.
    NoAnswer = 0,
    Ok = 200,
    BadRequest = 400,
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    MethodNotAllowed = 405,
    Conflict = 409,
    TooLarge = 413,
    TooManyRequests = 429,
    ServerError = 500,
};

inline constexpr char k_authorizationHeader[] = "Authorization";
inline constexpr char k_credentialHeader[] = "X-Stormvale-Credential";
inline constexpr std::string_view k_bearerScheme = "Bearer ";
inline constexpr size_t k_maxHttpRequestBytes = 128 * 1024;
inline constexpr size_t k_maxHttpResponseBytes = 8 * 1024 * 1024;

/// A request as it travels, whether through memory or through a socket.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// The endpoint with its query, relative to the server's base address: "getTopPlayers?region=eu".
    std::string target{};
    std::string body{};
    /// The values of the two headers; an empty one is not sent.
    std::string authorization{};
    std::string credential{};
};

struct HttpResponse {
    HttpStatus status = HttpStatus::NoAnswer;
    /// The reply; for a refusal its reason, and without an answer what went wrong.
    std::string body{};

    bool Answered() const { return status != HttpStatus::NoAnswer; }
    bool Succeeded() const;
};

/// A server in the same process.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

std::string PercentEncode(std::string_view text);

/// A request's target up to its query.
std::string_view EndpointOf(std::string_view target);

/// The decoded value of one query parameter, or nothing when the target does not have it.
std::optional<std::string> QueryValue(std::string_view target, std::string_view name);

} // namespace protocol
