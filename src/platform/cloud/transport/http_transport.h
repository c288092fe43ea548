#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "protocol/cloud/http.h"

namespace platform {

/// Carries requests to one server. Every request is answered exactly once, from inside `Poll`.
class HttpTransport {
public:
    using Completion = std::function<void(protocol::HttpResponse)>;

    virtual ~HttpTransport() = default;

    /// The sender keeps the request, unchanged, until its completion runs.
    virtual void Send(const protocol::HttpRequest& request, Completion completion) = 0;
    /// Runs the completions that are due. They may send further requests.
    virtual void Poll() = 0;
};

/// Hands requests to a server in this process.
std::unique_ptr<HttpTransport> MakeMemoryTransport(protocol::HttpHandler server);

struct HttpOptions {
    /// An http or https address.
    std::string baseAddress{};
    /// Trusted in place of the system's authorities, for a server that signed its own certificate.
    std::filesystem::path certificate{};
    float timeoutSeconds = 15;
};

/// Sends requests over the network without ever blocking, and keeps its connections open.
std::unique_ptr<HttpTransport> MakeNetworkTransport(HttpOptions options);

} // namespace platform
