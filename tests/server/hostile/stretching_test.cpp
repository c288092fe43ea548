#include "server/hostile/hostile_server.h"

#include <fmt/format.h>

#include <atomic>
#include <list>
#include <thread>

#include "protocol/cloud/http.h"

namespace server::hostile {
namespace {

using Stretching = HostileServer;

std::vector<std::string> DeviceHeader(const std::string& device) {
    return {std::string(protocol::k_credentialHeader) + ": " + CredentialOf(device)};
}

TEST_F(Stretching, WrongPasswordsFromManyAddressesDoNotHoldUpEverybodyElse) {
    // Twenty addresses, nine wrong passwords each for accounts of their own, whose passwords are stretched to be
    // weighed, all within what an address and a name are allowed once the registration has counted.
    constexpr int k_addresses = 20;
    constexpr int k_attempts = 9;
    for (int address = 0; address < k_addresses; ++address)
        ASSERT_EQ(Call(fmt::format("127.0.0.{}", 40 + address), "POST", "account/register",
                       fmt::format(R"({{"name":"victim-{}","password":"the right one"}})", address),
                       DeviceHeader(fmt::format("guesser-{}", address)))
                      .status,
                  200);
    const Timings unloaded = HonestCalls(20);
    ASSERT_EQ(unloaded.failures, 0);

    std::atomic<int> attackersLeft = k_addresses;
    std::atomic<int> stretched = 0;
    std::list<std::jthread> attackers;
    for (int address = 0; address < k_addresses; ++address) {
        attackers.emplace_back([&, address] {
            const std::string from = fmt::format("127.0.0.{}", 40 + address);
            for (int attempt = 0; attempt < k_attempts; ++attempt) {
                const HttpAnswer answer =
                    Call(from, "POST", "account/signIn",
                         fmt::format(R"({{"name":"victim-{}","password":"a wrong guess"}})", address),
                         DeviceHeader(fmt::format("guesser-{}", address)));
                stretched += answer.status == 401;
            }
            --attackersLeft;
        });
    }
    Timings loaded;
    for (int round = 0; round < 400 && attackersLeft > 0; ++round) {
        const Timings one = HonestCalls(1);
        loaded.seconds.push_back(one.seconds.front());
        loaded.failures += one.failures;
    }
    attackers.clear();

    Note("wrong passwords weighed", stretched, "");
    Note("server memory", MemoryMiB(), "MiB");
    Note("honest calls, unloaded median", unloaded.Median() * 1000, "ms");
    Note("honest calls, unloaded max", unloaded.Max() * 1000, "ms");
    Note("honest calls under attack median", loaded.Median() * 1000, "ms");
    Note("honest calls under attack max", loaded.Max() * 1000, "ms");
    EXPECT_EQ(loaded.failures, 0);
    EXPECT_LT(loaded.Median(), 3 * unloaded.Median() + 0.05);
    EXPECT_LT(loaded.Max(), 1.0);
    EXPECT_EQ(stretched, k_addresses * k_attempts);

    // A name takes no more guesses than an address does, however many addresses they come from. The name is
    // registered just before, so that its allowance, which comes back at a guess every ten seconds, has not grown
    // while the attack above ran on a busy machine.
    ASSERT_EQ(Call("127.0.0.3", "POST", "account/register", R"({"name":"victim","password":"the right one"})",
                   DeviceHeader("owner-device"))
                  .status,
              200);
    std::vector<int> statuses;
    for (int address = 0; address < 12; ++address)
        statuses.push_back(Call(fmt::format("127.0.0.{}", 70 + address), "POST", "account/signIn",
                                R"({"name":"victim","password":"a wrong guess"})",
                                DeviceHeader(fmt::format("other-guesser-{}", address)))
                               .status);
    EXPECT_EQ(std::ranges::count(statuses, 401), 9) << "the owner's own registration counted once";
    EXPECT_EQ(std::ranges::count(statuses, 429), 3);
}

} // namespace
} // namespace server::hostile
