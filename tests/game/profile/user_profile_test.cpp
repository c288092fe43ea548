/*
 * Exercises how a player profile is created, mended, saved, and reconciled with the server's copy
 * when a device restarts or changes account. A typical scene starts a device with `Play`, changes
 * values through `Profile()`, lets the writes settle and starts again. It then compares the
 * profile in memory with the node that the server holds. The failure scenes repeat the same steps
 * with one server call failing, a later call on each round.
 */
#include "game/profile/default_grants.h"
#include "game/support/player_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class UserProfileTest : public PlayerTest {
protected:
    Node Stored(const std::string& profileId) { return Await(ProfileNode::Read(profileId)).value(); }
    int StoredGold() { return Stored(Profile().UserProfileId.Value())["Gold"].AsInteger(); }

    // The clock moves on before the change, so two calls in a row never share a time. The flag
    // follows the parity of the amount: 7 sets it and 70 clears it, so a caller that raises the
    // gold by one flips it as well. Settling at the end gives the write its frames before the
    // caller restarts or arms a failure.
    void SetGold(int gold) {
        Pass(k_ticksPerMinute);
        Profile().Gold.Set(gold);
        Profile().DailyTasksEpicChestGiven.Set(gold % 2 == 1);
        Settle();
    }

    /// Both devices are signed in to one account.
    void ShareAccount() {
        // The phone comes first, so the account is made there and takes over the phone's profile;
        // the tablet then joins an account that exists. The tablet is left running.
        for (const char* device : {"phone", "tablet"}) {
            Play(device);
            SignIn("ann");
        }
    }

    /// Runs a scene once for each read and each write that it makes, with that one failing. `scene` calls `arm` where
    /// the count begins and `disarm` where it ends.
    template <typename Scene>
    void WithEachFailure(Scene scene) {
        using Server = server::EmbeddedServer;
        for (const auto& [fail, count] :
             {std::pair(&Server::FailRead, &Server::ReadCount), std::pair(&Server::FailWrite, &Server::WriteCount)}) {
            // `made` starts at 1 so that the first round runs before the number of calls is known.
            // If that round counts 3 reads, rounds 2 and 3 follow and the loop ends at 4. A failed
            // expectation stops the loop, because later rounds would start from a state that is
            // already wrong.
            for (int nth = 1, made = 1; nth <= made && !HasFailure(); ++nth) {
                SCOPED_TRACE(fmt::format("{} {}", fail == &Server::FailRead ? "read" : "write", nth));
                int before = 0;
                const auto arm = [&] {
                    // The server counts over its whole life, so the scene's share is the
                    // difference from this point.
                    before = (this->Server().*count)();
                    (this->Server().*fail)(nth);
                };
                const auto disarm = [&] {
                    // The maximum is kept because a failing call can cut a scene short: a round
                    // that makes fewer calls must not end the loop early.
                    made = std::max(made, (this->Server().*count)() - before);
                    (this->Server().*fail)(0);
                };
                scene(arm, disarm);
            }
        }
    }

    // Rises with each round, so a value left over from an earlier round cannot pass for the new
    // one.
    int m_gold = 100;
};

TEST_F(UserProfileTest, NewPlayerGetsTheFreeItemsAndIsStored) {
    LaunchToLobby();
    Settle();
    const UserProfile& profile = Profile();
    EXPECT_THAT(profile.AvailableCharacters.Value().charactersIds, ElementsAre("scout", "ranger"));
    // A weapon's free skin has the weapon's own id, so the two lists agree in content and in
    // order.
    EXPECT_EQ(profile.AvailableWeaponsSkins.Value().skinsIds, profile.AvailableWeapons.Value().weaponsIds);
    EXPECT_EQ(profile.WeaponsData.Value().weapons.size(), 7u);
    EXPECT_EQ(profile.CurrentCharacterId.Value(), "scout");
    EXPECT_EQ(profile.CurrentSkydiveGadgetId.Value(), "glider");
    EXPECT_EQ(profile.EquippedEmotions.Value().emotionsIds.size(), 6u);
    EXPECT_EQ(profile.SelectedGameModeId.Value(), "battle_royale");
    EXPECT_FALSE(profile.Nickname.Value().empty());

    const Node stored = Stored(profile.UserProfileId.Value());
    // Counts the top-level fields of the stored profile. Adding or removing one changes this
    // number.
    EXPECT_EQ(stored.Members().size(), 41u);
    EXPECT_EQ(stored["LastUpdatedTime"].AsInteger(), profile.LastUpdatedTime.Value());
    EXPECT_EQ(stored["ActiveCards"]["entryField"], Node(false));
}

TEST_F(UserProfileTest, LostFreeSkinsComeBackInTheOrderTheItemsWereAcquiredAndOnlyForItemsStillSold) {
    LaunchToLobby();
    Settle();
    UserProfile& profile = Profile();
    IdList& weapons = profile.AvailableWeapons.Edit().weaponsIds;
    ASSERT_GE(weapons.size(), 2u);
    // Reversing the list tells the order of acquisition apart from the order in which the weapons
    // were granted.
    std::ranges::reverse(weapons);
    // Added last, so that `pop_back` below takes exactly this id out of the expected list.
    weapons.push_back("weapon_no_longer_sold");
    profile.AvailableWeaponsSkins.Edit().skinsIds.clear();

    GrantDefaults(profile);
    IdList expected = profile.AvailableWeapons.Value().weaponsIds;
    expected.pop_back();
    EXPECT_EQ(profile.AvailableWeaponsSkins.Value().skinsIds, expected);
}

TEST_F(UserProfileTest, AProfileInStepIsRestoredWithoutAWrite) {
    Play();
    SetGold(70);
    Profile().SelectedRegion.Set("asia");
    const std::string saved = ToJson(Profile());
    // The two values are written under different inner names, `value` and `m_value`. Both are
    // pinned here, since a renamed key would no longer match what is already saved.
    EXPECT_THAT(saved, HasSubstr(R"("Gold":{"value":70})"));
    EXPECT_THAT(saved, HasSubstr(R"("SelectedRegion":{"m_value":"asia"})"));
    const int writes = Server().WriteCount();
    Play();
    EXPECT_EQ(ToJson(Profile()), saved);
    EXPECT_EQ(Server().WriteCount(), writes);
}

TEST_F(UserProfileTest, AProfileInStepIsMendedAndToppedUp) {
    Play();
    Profile().Nickname.Set("Ann Lee");
    Profile().AvailableCharacters.Set({{"retired"}});
    // The known emote in the second place stays there. The unknown ones around it give way to
    // `e_cheer` and `e_groove`, and the unknown sticker to `sticker_smile`, so four places remain
    // four and nothing appears twice.
    Profile().EquippedEmotions.Set({{"e_gone", "e_wave", "e_gone", "sticker_gone"}});
    Settle();
    Play();
    const Node stored = Stored(Profile().UserProfileId.Value());
    EXPECT_EQ(stored["Nickname"].AsText(), "AnnLee");
    EXPECT_EQ(WriteJson(stored["AvailableCharacters"]["CharactersIds"]), R"(["retired","scout","ranger"])");
    EXPECT_EQ(WriteJson(stored["EquippedEmotions"]["EmotionsIds"]),
              R"(["e_cheer","e_wave","e_groove","sticker_smile"])");
}

TEST_F(UserProfileTest, OfflineProgressIsPushedAndKeepsTheStoredNicknameForABlankOne) {
    Play();
    const std::string nickname = Profile().Nickname.Value();
    Server().SetReachable(false);
    // This start finds no server and goes on with what the device has saved. The gold and the
    // blank name set next therefore exist on the device alone until the third start.
    Play();
    SetGold(55);
    Profile().Nickname.Set("");
    Server().SetReachable(true);
    Play();
    EXPECT_EQ(StoredGold(), 55);
    EXPECT_EQ(Profile().Nickname.Value(), nickname);
}

TEST_F(UserProfileTest, AProfileThatWasNeverFetchedDoesNotReplaceTheStoredOne) {
    Play();
    SetGold(900);
    // Sets up the phone's folder without starting the game, so the session is deleted while no
    // profile is in use. The next start then has nothing local to go by.
    RestartAs("phone");
    GameData::DeleteSession();
    // The account is found, and then its profile cannot be read.
    Server().FailRead(2);
    Play();
    // By the clock this is now the latest change, yet the stored 900 must win, because the profile
    // it was made in never came from the server.
    SetGold(1);
    Play();
    EXPECT_EQ(Profile().Gold.Value(), 900);
    EXPECT_EQ(StoredGold(), 900);
}

TEST_F(UserProfileTest, ASwitchReplacesTheProfileAndASignOutBringsItBack) {
    Play("phone");
    SetGold(500);
    const std::string annsId = Profile().UserProfileId.Value();
    SignIn("ann");
    EXPECT_EQ(Profile().UserProfileId.Value(), annsId) << "a new account takes over the profile in use";

    Play("tablet");
    SetGold(7);
    std::string events;
    // The brackets record the order of the events: a switch that began inside another would show
    // as `((`, and one that never ended would lack its `)`.
    Profile().OnProfileChangeStartedEvent.Add(this, [&] { events += "("; });
    Profile().OnProfileChangeCompletedEvent.Add(this, [&] { events += ")"; });
    SignIn("ann");
    EXPECT_EQ(Profile().UserProfileId.Value(), annsId);
    EXPECT_EQ(Profile().Gold.Value(), 500);

    Hub().Session().LoginData.ResetLoginData();
    // The second sign-out comes before any frame has run for the first. Both must still complete,
    // which with the sign-in makes three pairs.
    Hub().Session().LoginData.ResetLoginData();
    RunSeconds(1);
    EXPECT_EQ(Profile().Gold.Value(), 7);
    EXPECT_EQ(events, "()()()");
}

TEST_F(UserProfileTest, NoFailureAtStartUpLetsAnOlderProfileOverwriteANewerOne) {
    ShareAccount();
    WithEachFailure([&](auto arm, auto disarm) {
        Play("tablet");
        SetGold(++m_gold);
        // The tablet's change is a day old when the phone starts with its own older copy. Only
        // that start has a failing call.
        Pass(k_ticksPerDay);
        arm();
        Play("phone");
        disarm();
        // An unrelated change makes the phone's profile the most recently touched. Had the phone
        // gone on from its old copy, this is what would carry the old gold to the server.
        Profile().Kills.Set(1);
        Settle();
        Play("phone");
        EXPECT_EQ(Profile().Gold.Value(), m_gold);
        EXPECT_EQ(StoredGold(), m_gold);
    });
}

TEST_F(UserProfileTest, NoFailureAtStartUpLosesProgressThatIsStillToBeSent) {
    Play();
    WithEachFailure([&](auto arm, auto disarm) {
        // The write of the new gold fails, so the amount is still waiting on the device when the
        // armed start begins.
        Server().FailWrite(1);
        SetGold(++m_gold);
        arm();
        Play();
        disarm();
        Play();
        EXPECT_EQ(Profile().Gold.Value(), m_gold);
        EXPECT_EQ(StoredGold(), m_gold);
    });
}

TEST_F(UserProfileTest, NoFailureInASwitchMixesOrLosesEitherProfile) {
    Play("phone");
    SetGold(500);
    SignIn("ann");
    Play("tablet");
    SetGold(7);
    WithEachFailure([&](auto arm, auto disarm) {
        arm();
        SignIn("ann");
        disarm();
        for (const std::string& error : TakeErrors())
            EXPECT_THAT(error, HasSubstr("UserProfileData loading failed"));
        // Either outcome is allowed as long as it is whole: the account's 500 while signed in, or
        // the tablet's own 7 after falling back.
        EXPECT_EQ(Profile().Gold.Value(), Hub().Session().LoginData.IsSignedIn() ? 500 : 7);
        Play("tablet");
        Hub().Session().LoginData.ResetLoginData();
        RunSeconds(0.5);
        EXPECT_EQ(StoredGold(), 7);
        // `StoredGold` reads the profile in use, so the account's copy is checked from the phone.
        // The tablet is then started again, signed out, as the next round expects.
        Play("phone");
        EXPECT_EQ(StoredGold(), 500);
        Play("tablet");
    });
}

TEST_F(UserProfileTest, ASwitchThatKeepsFailingEndsAndIsFinishedAtTheNextStart) {
    Play();
    SetGold(33);
    Server().SetReachable(false);
    Hub().Session().LoginData.SetLoginData(LoginPlatform::Google, "token", "../other");
    // Long enough to show that the attempts come to an end: after a minute the log must hold two
    // errors and no more.
    RunSeconds(60);
    EXPECT_EQ(TakeErrors().size(), 2u) << "once for the account and once for the device";
    EXPECT_TRUE(Profile().NotCompletedSyncProfileDataAfterSwitchLogin());
    Server().SetReachable(true);
    Play();
    EXPECT_FALSE(Profile().NotCompletedSyncProfileDataAfterSwitchLogin());
    EXPECT_EQ(StoredGold(), 33);
}

TEST_F(UserProfileTest, OnlyACompletedReadChangesTheBan) {
    Play();
    Profile().LastStateBanned.Set(true);
    // With the second read failing, the ban must stay. With 0 no read fails, and the stored
    // profile, which has no ban, clears it. The failing case goes first because it needs the ban
    // still set.
    for (const int failingRead : {2, 0}) {
        Server().FailRead(failingRead);
        Hub().Session().LoginData.ResetLoginData();
        Settle();
        EXPECT_EQ(Profile().LastStateBanned.Value(), failingRead != 0);
    }
}

TEST_F(UserProfileTest, APendingResultCountsAsALossOnlyIfNobodyCountedIt) {
    Play();
    Profile().SelectedRegion.Set("eu");
    // The counted result goes first, so the number of losses is still 0 when it is checked. The
    // uncounted one then brings it to 1 and resets the row of wins from 3 to 0.
    for (const std::optional<bool> counted : {std::optional(true), std::optional<bool>()}) {
        Profile().WinsQueueCounter.Set(3);
        Profile().needToSendLatestMatchDefeatResultData = true;
        Profile().latestMatchCountedAsVictory = counted;
        EXPECT_TRUE(Profile().TrySendLatestMatchDefeatResultData());
        // A second call while the first is under way also reports true, but must not add a second
        // loss.
        EXPECT_TRUE(Profile().TrySendLatestMatchDefeatResultData());
        RunSeconds(1);
        EXPECT_FALSE(Profile().needToSendLatestMatchDefeatResultData);
        EXPECT_EQ(Profile().CountLoses.Value(), counted ? 0 : 1);
        EXPECT_EQ(Profile().WinsQueueCounter.Value(), counted ? 3 : 0);
    }
}

TEST_F(UserProfileTest, ACatalogWithoutAFreeGadgetLeavesTheChoiceBlank) {
    // Giving the glider a price leaves no free gadget. This has to precede the launch, which hands
    // out the defaults.
    GetAssets().Define<DataAsset>("glider: {type: SkydiveGadgetConfig, price: 5}");
    LaunchToLobby();
    EXPECT_EQ(Profile().CurrentSkydiveGadgetId.Value(), "");
    EXPECT_FALSE(Profile().EquippedEmotions.Value().emotionsIds.empty());
}

} // namespace
} // namespace game
