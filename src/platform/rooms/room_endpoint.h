#pragma once

#include "protocol/link.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// Where the room server is, and how this client shows it who it is. Both are asked at every connect.
struct RoomEndpoint {
    std::function<std::unique_ptr<protocol::Link>()> connect;
    /// Gives the text that convinces the server that `userId` is this client's.
    std::function<std::string(std::string_view userId)> prove;
};

/// A link to the server at "host:port". One that cannot be opened, for whatever reason, reads as closed.
std::unique_ptr<protocol::Link> ConnectOverEnet(std::string_view address);

} // namespace platform
