#include "server/hostile/hostile_server.h"

#include <fmt/format.h>

#include "platform/base/crypto.h"
#include "platform/base/node.h"
#include "protocol/cloud/http.h"

namespace server::hostile {
namespace {

using Replays = HostileServer;

int64_t UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(Replays, ASignedResultIsTakenOnceAndOnlyWhileItIsFresh) {
    const std::vector<std::string> device{std::string(protocol::k_credentialHeader) + ": " +
                                          CredentialOf("ann-device")};
    ASSERT_EQ(Call(k_hostileAddress, "POST", "database/write", R"({"path":["AccountsIds","ann-device"],"value":"ann"})",
                   device)
                  .status,
              200);
    const auto report = [&](int64_t timestamp) {
        const std::string text = fmt::format("annAnn12true{}{}", "eu", timestamp);
        const std::string signature = platform::ToBase64(platform::Hmac(platform::Digest::Sha256, ApiKey(), text));
        std::vector<std::string> headers = device;
        headers.push_back(std::string(protocol::k_authorizationHeader) + ": Bearer " + signature);
        return Call(k_hostileAddress, "POST", "updateLeaderboard",
                    fmt::format(R"({{"userId":"ann","nickname":"Ann","xp":1,"score":2,"isVictory":true,)"
                                R"("region":"eu","timestamp":{}}})",
                                timestamp),
                    headers);
    };
    const Timings unloaded = HonestCalls(5);

    const int64_t now = UnixSeconds();
    std::vector<int> statuses;
    for (int replay = 0; replay < 5; ++replay)
        statuses.push_back(report(now).status);
    statuses.push_back(report(now - 3600).status);
    statuses.push_back(report(now + 3600).status);
    statuses.push_back(report(now + 1).status);
    const Timings loaded = HonestCalls(5);

    EXPECT_EQ(statuses, (std::vector{200, 409, 409, 409, 409, 401, 401, 200}));
    const HttpAnswer stats = Call(k_honestAddress, "GET", "getPlayerStats?userId=ann&region=eu");
    ASSERT_EQ(stats.status, 200);
    EXPECT_EQ(platform::ParseJson(stats.body)["totalVictories"].AsInteger(), 2);
    Note("server memory", MemoryMiB(), "MiB");
    Note("honest calls, unloaded median", unloaded.Median() * 1000, "ms");
    Note("honest calls after the replays median", loaded.Median() * 1000, "ms");
    EXPECT_EQ(loaded.failures, 0);
}

} // namespace
} // namespace server::hostile
