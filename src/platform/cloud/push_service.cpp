/*
 * Polls the server in one endless coroutine and turns the answers into events. `Listen` sends the
 * id of the last message handled, and `Deliver` moves that id on for the next request. The token
 * event comes before the first message event, whichever kind of successful answer arrives first.
 */
#include "platform/cloud/push_service.h"

#include <optional>
#include <utility>

#include "platform/base/log.h"
#include "platform/scene/world.h"
#include "protocol/cloud/names.h"

namespace platform {
namespace {

constexpr float k_pollSeconds = 0.5f;
/// The answer of almost every poll, which needs no parse.
constexpr std::string_view k_noMessages = "[]";

} // namespace

PushService::PushService() : m_connection(Service<CloudConnection>()) {}

void PushService::Start() {
    if (!std::exchange(m_isStarted, true))
        Listen();
}

Task<> PushService::Listen() {
    std::optional<int64_t> askedAfter;
    std::string body;
    while (true) {
        // The same poll is asked again and again until a message comes, and its text is made once.
        if (askedAfter != m_lastReceived) {
            // An empty optional differs from 0, so the first pass builds the body even though no
            // message has come yet.
            askedAfter = m_lastReceived;
            body = WriteJson(Node::MakeMap({{"lastReceived", m_lastReceived}}));
        }
        const HttpResponse response = co_await m_connection.Post(protocol::endpoints::k_push, body);
        try {
            if (response.Succeeded() && response.body == k_noMessages)
                GiveToken();
            else if (response.Succeeded())
                Deliver(JsonOf(response));
        } catch (const std::exception& error) {
            LogError("A push message could not be handled: {}", error.what());
        }
        // Failed answers wait here too, so a refusing server is not asked in a tight loop.
        co_await RealSeconds(k_pollSeconds);
    }
}

void PushService::GiveToken() {
    if (!std::exchange(m_hasGivenToken, true))
        OnTokenReceivedEvent(protocol::PushTokenOf(m_connection.DeviceId()));
}

void PushService::Deliver(const Node& messages) {
    GiveToken();
    for (const Node& received : messages.Items()) {
        // Moved on before the message is handled, so one that throws is not asked for again. If 5
        // throws in a batch of 4, 5 and 6, the next poll sends 5.
        m_lastReceived = received["id"].AsInteger();
        PushMessage message{.id = std::to_string(m_lastReceived), .data = {}};
        for (const auto& [key, value] : received["data"].Members())
            message.data.emplace(key, value.AsText());
        OnMessageReceivedEvent(message);
    }
}

} // namespace platform
