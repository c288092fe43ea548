#pragma once

#include <memory>
#include <string>

#include "protocol/cloud/http.h"
#include "protocol/link.h"

namespace protocol {

/// A server in the client's own process. It takes the same bytes as a hosted one, and must outlive its clients.
class LocalServer {
public:
    virtual ~LocalServer() = default;

    virtual HttpResponse Handle(const HttpRequest& request) = 0;
    virtual std::unique_ptr<Link> OpenRoomLink() = 0;
    virtual const std::string& ApiKey() const = 0;
};

} // namespace protocol
