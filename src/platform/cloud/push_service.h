#pragma once

#include <map>

#include "platform/cloud/cloud_connection.h"

namespace platform {

struct PushMessage {
    std::string id;
    std::map<std::string, std::string, std::less<>> data;
};

/// Messages from the server about what other players did. Each arrives once, in order.
class PushService : public Tracked {
public:
    /// The token to register with the server, which sends nothing to this device before that.
    Event<const std::string&> OnTokenReceivedEvent;
    Event<const PushMessage&> OnMessageReceivedEvent;

    PushService();

    /// Call it after subscribing. The token comes once the server has answered; messages follow for the rest of the
    /// run.
    void Start();

private:
    Task<> Listen();
    /// Once the server has first answered.
    void GiveToken();
    void Deliver(const Node& messages);

    CloudConnection& m_connection;
    bool m_isStarted = false;
    bool m_hasGivenToken = false;
    int64_t m_lastReceived = 0;
};

} // namespace platform
