#pragma once

#include "protocol/link.h"

namespace server {

/// The server's end of one client's link. A front implements it; neither call may reach back into the server.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void Send(protocol::ByteView packet, protocol::Delivery delivery) = 0;
    /// Ends the link once what was sent has been delivered. The server has forgotten the connection by then.
    virtual void Close() = 0;
};

} // namespace server
