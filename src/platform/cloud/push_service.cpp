#include "platform/cloud/push_service.h"

#include <utility>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {
namespace {

constexpr float k_pollSeconds = 0.5f;

} // namespace

PushService::PushService() : m_connection(Service<CloudConnection>()) {}

void PushService::Start() {
    if (!std::exchange(m_isStarted, true))
        Listen();
}

Task<> PushService::Listen() {
    while (true) {
        Node request = Node::MakeMap({{"lastReceived", m_lastReceived}});
        const HttpResponse response =
            co_await m_connection.Post(std::string(protocol::endpoints::k_push), WriteJson(request));
        try {
            if (response.Succeeded())
                Deliver(JsonOf(response));
        } catch (const std::exception& error) {
            LogError("A push message could not be handled: {}", error.what());
        }
        co_await RealSeconds(k_pollSeconds);
    }
}

void PushService::Deliver(const Node& messages) {
    if (!std::exchange(m_hasGivenToken, true))
        OnTokenReceivedEvent(protocol::PushTokenOf(m_connection.DeviceId()));
    for (const Node& received : messages.Items()) {
        m_lastReceived = received["id"].AsInteger();
        PushMessage message{.id = std::to_string(m_lastReceived), .data = {}};
        for (const auto& [key, value] : received["data"].Members())
            message.data.emplace(key, value.AsText());
        OnMessageReceivedEvent(message);
    }
}

} // namespace platform
