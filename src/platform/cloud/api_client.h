#pragma once

#include "platform/cloud/cloud_connection.h"

namespace platform {

using protocol::PercentEncode;

/// Plain requests to the server. A request never throws: look at the response's `Succeeded()` and `body`.
class ApiClient : public Tracked {
public:
    ApiClient();

    /// The shared key with which the game signs its requests.
    const std::string& ApiKey() const { return m_connection.ApiKey(); }

    /// `endpoint` includes the query. An empty bearer token sends no authorisation header.
    Task<HttpResponse> Get(std::string endpoint, std::string_view bearerToken = {});
    Task<HttpResponse> Post(std::string endpoint, std::string json = {}, std::string_view bearerToken = {});

    /// On success the body is the picture's file: PNG, JPEG or SVG, to be told apart by content and not by name.
    Task<HttpResponse> DownloadPicture(std::string_view name);

private:
    CloudConnection& m_connection;
};

} // namespace platform
