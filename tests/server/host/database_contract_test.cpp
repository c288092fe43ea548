#include "contract.h"

namespace server {
namespace {

using enum HttpStatus;
using namespace protocol::endpoints;

INSTANTIATE_TEST_SUITE_P(BothForms, Contract, testing::Values(Form::Embedded, Form::Hosted),
                         [](const auto& info) { return info.param == Form::Embedded ? "Embedded" : "Hosted"; });

constexpr char k_password[] = "correct horse";

/// Returns the account's id.
std::string Enter(TestClient& device, std::string_view endpoint) {
    const Node session = JsonOf(device.Post(endpoint, {{"name", "annie"}, {"password", k_password}}));
    device.credential.accountToken = session["token"].AsText();
    return session["userId"].AsText();
}

TEST_P(Contract, ValuesComeBackExactly) {
    EXPECT_EQ(m_ann.Read({"UsersProfiles", "ann"}).body, "null");
    for (const char* json : {"638712345678901237", "-9223372036854775807", "0.1", "false",
                             R"("'; DROP TABLE tree; -- ñ")", R"("")", R"({"z":[],"a":{"b/c":[1,null]}})"}) {
        ASSERT_TRUE(Served(m_ann.Set("Value", platform::ParseJson(json))));
        EXPECT_EQ(m_ann.Get("ann", "Value").body, json);
    }
    m_ann.Set("Gold", 5);
    m_ann.Set("Value", nullptr);
    EXPECT_EQ(m_ann.Get("ann", "Value").body, "null");
    EXPECT_EQ(m_ann.Read({"UsersProfiles", "ann"}).body, R"({"Gold":5})");
}

TEST_P(Contract, ADeviceMustProveItself) {
    TestClient impostor = Device("eve");
    for (const char* deviceId : {"", "ann-device", "account-1", "undefined"}) {
        impostor.credential.deviceId = deviceId;
        EXPECT_TRUE(Refused(impostor.Get("ann", "Gold"), Unauthorized)) << deviceId;
    }
    impostor.credential = {"eve-device", "short"};
    EXPECT_TRUE(Refused(impostor.Link("eve-device", "eve"), Unauthorized));
}

TEST_P(Contract, AProfileIdOpensNothing) {
    m_ann.Set("Gold", 5);
    EXPECT_TRUE(Refused(m_bob.Get("ann", "Gold")));
    EXPECT_TRUE(Refused(m_bob.Read({"UsersProfiles", "ann"})));
    EXPECT_TRUE(Refused(m_bob.Write({"UsersProfiles", "ann", "Gold"}, 0)));
    EXPECT_TRUE(Refused(m_bob.Write({"UsersProfiles", "unlinked", "Gold"}, 0)));
    EXPECT_TRUE(Refused(m_bob.Link("bob-device", "ann")));
    EXPECT_TRUE(Refused(m_bob.Read({"AccountsIds", "ann-device"})));
    EXPECT_TRUE(Refused(m_bob.Link("ann-device", "bob")));
    EXPECT_TRUE(Refused(m_bob.Link("ann-device", nullptr)));
    EXPECT_TRUE(Refused(m_bob.Write({"Elsewhere", "bob-device"}, 1)));
    EXPECT_EQ(m_ann.Get("ann", "Gold").body, "5");
    EXPECT_EQ(m_bob.Read({"AccountsIds", "bob-device"}).body, R"("bob")");
}

TEST_P(Contract, AnUnlinkedProfileStaysItsOwners) {
    m_ann.Set("Gold", 5);
    ASSERT_TRUE(Served(m_ann.Link("ann-device", nullptr)));
    EXPECT_TRUE(Refused(m_ann.Get("ann", "Gold")));
    EXPECT_TRUE(Refused(m_bob.Link("bob-device", "ann")));
    ASSERT_TRUE(Served(m_ann.Link("ann-device", "ann")));
    EXPECT_EQ(m_ann.Get("ann", "Gold").body, "5");
}

TEST_P(Contract, AnAccountCarriesItsProfileToAnotherDevice) {
    m_ann.Set("Gold", 5);
    const std::string accountId = Enter(m_ann, k_register);
    ASSERT_TRUE(Served(m_ann.Link(accountId, "ann")));

    EXPECT_TRUE(Refused(m_bob.Read({"AccountsIds", accountId})));
    EXPECT_TRUE(Refused(m_bob.Post(k_register, {{"name", "ANNIE"}, {"password", "another one"}}), Conflict));
    EXPECT_TRUE(Refused(m_bob.Post(k_register, {{"name", "bobby"}, {"password", "short"}}), BadRequest));
    EXPECT_TRUE(Refused(m_bob.Post(k_signIn, {{"name", "annie"}, {"password", "a wrong guess"}}), Unauthorized));
    m_bob.credential.accountToken = m_ann.credential.accountToken;
    EXPECT_TRUE(Refused(m_bob.Get("ann", "Gold"))) << "a token is good on one device only";

    EXPECT_EQ(Enter(m_bob, k_signIn), accountId);
    EXPECT_EQ(m_bob.Get("ann", "Gold").body, "5");
    m_bob.Post(k_signOut, {});
    EXPECT_TRUE(Refused(m_bob.Get("ann", "Gold")));
    EXPECT_TRUE(Served(m_bob.Get("bob", "Gold")));

    for (const auto& file : std::filesystem::directory_iterator(m_folder.Path())) {
        const std::string stored = platform::ReadFile(file).value();
        for (const std::string& secret :
             {std::string(k_password), m_ann.credential.deviceSecret, m_ann.credential.accountToken})
            EXPECT_EQ(stored.find(secret), std::string::npos) << file;
    }
}

TEST_P(Contract, ARoomProofHoldsForItsOwnUserOnly) {
    const auto admits = [&](const protocol::Credential& device, const char* provedId, const char* claimedId) {
        const std::string proof =
            protocol::MakeRoomProof(device.deviceId, protocol::HashSecret(device.deviceSecret), provedId);
        return OpenDatabase().AdmitsToRooms(claimedId, proof);
    };
    EXPECT_TRUE(admits(m_ann.credential, "ann", "ann"));
    EXPECT_FALSE(admits(m_ann.credential, "bob", "ann"));
    EXPECT_FALSE(admits(m_bob.credential, "ann", "ann"));
    EXPECT_FALSE(admits({"ann-device", m_bob.credential.deviceSecret}, "ann", "ann"));
}

TEST_P(Contract, OnlyTheOperatorLiftsABan) {
    const Node::Array ban{"BannedDevicesIds", "ann-device"};
    EXPECT_EQ(m_ann.Read(ban).body, "null");
    EXPECT_TRUE(Refused(m_bob.Read(ban)));
    EXPECT_TRUE(Refused(m_bob.Write(ban, true)));
    ASSERT_TRUE(Served(m_ann.Write(ban, true)));
    for (const Node& lifted : {Node(false), Node(), Node("no")})
        EXPECT_TRUE(Refused(m_ann.Write(ban, lifted)));
    EXPECT_EQ(m_ann.Read(ban).body, "true");

    EXPECT_EQ(OpenDatabase().SetBanned("ann", false), std::vector<std::string>{"ann-device"});
    EXPECT_EQ(m_ann.Read(ban).body, "false");
}

TEST_P(Contract, BadKeysAndPictureNamesAreRefused) {
    for (const std::string& key :
         std::vector<std::string>{"", "  ", "undefined", "a/b", "a\\b", "..", "../remote_config.yaml",
                                  std::string("a\0b", 3), std::string(200, 'k')}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Refused(m_ann.Get(key, "Gold"), BadRequest));
        EXPECT_TRUE(Refused(m_ann.Set(key, 1), BadRequest));
        EXPECT_TRUE(Refused(m_ann.Link("ann-device", key), BadRequest));
        EXPECT_TRUE(Refused(m_ann.Get("picture?name=" + protocol::PercentEncode(key)), BadRequest));
    }
    EXPECT_TRUE(Refused(m_ann.Read({"UsersProfiles"}), BadRequest));
    EXPECT_TRUE(Refused(m_ann.Write({"UsersProfiles", "ann"}, nullptr), BadRequest));
}

TEST_P(Contract, MalformedOversizedAndDeepRequestsChangeNothing) {
    m_ann.Set("Gold", 5);
    const auto write = [&](const std::string& rest) {
        return m_ann.Send(HttpMethod::Post, k_write, R"({"path":["UsersProfiles","ann","Gold"])" + rest);
    };
    EXPECT_TRUE(Refused(write(""), BadRequest));
    EXPECT_TRUE(Refused(write("}"), BadRequest));
    EXPECT_TRUE(Refused(write(R"(,"value":)" + std::string(40, '[') + std::string(40, ']') + "}"), BadRequest));
    EXPECT_TRUE(Refused(m_ann.Set("Gold", std::string(protocol::k_maxHttpRequestBytes, 'x')), TooLarge));
    EXPECT_TRUE(Refused(m_ann.Get(k_write), MethodNotAllowed));
    EXPECT_TRUE(Refused(m_ann.Get("nowhere"), NotFound));

    const std::string large(110'000, 'x');
    for (const char* variable : {"A", "B", "C", "D"})
        ASSERT_TRUE(Served(m_ann.Set(variable, large)));
    EXPECT_TRUE(Refused(m_ann.Set("Gold", large), TooLarge));
    EXPECT_EQ(m_ann.Get("ann", "Gold").body, "5");
}

TEST_P(Contract, RatesAreBoundedForEachSender) {
    const auto isThrottledWithin = [](RateLimit rate, auto request) {
        for (int i = 0; i <= rate.burst; ++i) {
            if (Refused(request(i), TooManyRequests))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(
        isThrottledWithin(k_rates.signedPerDevice, [&](int) { return m_ann.GetSigned("getFriendsList", "ann"); }));
    EXPECT_TRUE(isThrottledWithin(k_rates.passwordsPerAddress, [&](int) { return m_ann.Post(k_signIn, {}); }));
    EXPECT_TRUE(isThrottledWithin(k_rates.newDevicesPerAddress,
                                  [&](int i) { return Device(std::to_string(i)).Get("a", "b"); }));
    EXPECT_TRUE(isThrottledWithin(k_rates.perDevice, [&](int) { return m_ann.Get("ann", "Gold"); }));
    EXPECT_TRUE(Served(m_bob.GetSigned("getFriendsList", "bob")));
    EXPECT_TRUE(isThrottledWithin(k_rates.perAddress, [&](int) { return m_ann.Get(k_hello); }));
    m_clock.Advance(2);
    EXPECT_TRUE(Served(m_ann.Get("ann", "Gold")));
}

TEST_P(Contract, TheOperatorsFilesOverrideTheShippedOnes) {
    EXPECT_EQ(JsonOf(m_ann.Get(k_remoteConfig))["waiting_min_time_br"], Node(5));
    EXPECT_TRUE(m_ann.Get("picture?name=no_ads_offer.png").body.starts_with("<svg"));
    EXPECT_TRUE(Refused(m_ann.Get("picture?name=missing.png"), NotFound));

    const std::string picture("\x89PNG\0\r\n", 7);
    platform::WriteFileAtomically(m_folder.Path() / "pictures" / "no_ads_offer.png", picture);
    platform::WriteFileAtomically(m_folder.Path() / "remote_config.yaml", "waiting_min_time_br: 60");
    const Node values = JsonOf(m_ann.Get(k_remoteConfig));
    EXPECT_EQ(values["waiting_min_time_br"], Node(60));
    EXPECT_EQ(values.Members().size(), 32u);
    EXPECT_EQ(m_ann.Get("picture?name=no_ads_offer.png").body, picture);
}

} // namespace
} // namespace server
