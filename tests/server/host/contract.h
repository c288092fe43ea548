#pragma once

#include "platform/base/files.h"
#include "server/embedded/embedded_server.h"
#include "server/host/hosted_server.h"
#include "test_client.h"

namespace server {

enum class Form { Embedded, Hosted };

/// What the server promises in either of its forms. Ann and Bob each start with a linked profile and registered for
/// push.
class Contract : public testing::TestWithParam<Form> {
protected:
    static constexpr RequestRates k_rates{
        .perAddress = {.perSecond = 1, .burst = 1500},
        .newDevicesPerAddress = {.perSecond = 1, .burst = 8},
        .passwordsPerAddress = {.perSecond = 1, .burst = 8},
        .perDevice = {.perSecond = 1, .burst = 600},
        .signedPerDevice = {.perSecond = 1, .burst = 50},
    };

    TestClient Device(const std::string& name) {
        if (m_hosted) {
            const std::string address = "http://127.0.0.1:" + std::to_string(m_hosted->Port());
            return {platform::MakeNetworkTransport({.baseAddress = address}), name, m_settings.apiKey};
        }
        return {platform::MakeMemoryTransport(std::bind_front(&EmbeddedServer::Handle, m_embedded.get())), name,
                m_settings.apiKey};
    }

    TestClient Player(const std::string& name) {
        TestClient player = Device(name);
        const std::string token = protocol::PushTokenOf(player.credential.deviceId);
        EXPECT_TRUE(Served(player.Link(player.credential.deviceId, name)));
        EXPECT_TRUE(Served(player.PostSigned("updateFcmToken", {{"userId", name}, {"fcmToken", token}})));
        return player;
    }

    /// The database as the operator's commands and the room server open it.
    Database OpenDatabase() const { return Database(Database::FileIn(m_folder.Path())); }

    platform::TemporaryFolder m_folder;
    platform::SteppedClock m_clock;
    BackendSettings m_settings{
        .dataFolder = m_folder.Path(), .apiKey = platform::SecureRandomText(32), .rates = k_rates};
    std::unique_ptr<EmbeddedServer> m_embedded =
        GetParam() == Form::Embedded ? std::make_unique<EmbeddedServer>(m_settings, m_clock) : nullptr;
    std::unique_ptr<HostedServer> m_hosted =
        GetParam() == Form::Hosted ? std::make_unique<HostedServer>(HostSettings{m_settings}, m_clock) : nullptr;
    TestClient m_ann = Player("ann");
    TestClient m_bob = Player("bob");
};

} // namespace server
