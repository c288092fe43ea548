#include "game/core/time/sync_timer.h"
#include "game/match/modes/base/gm_base.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"
#include "game/pending/stand_in_character.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/scene/scenes.h"
#include "support/rooms/scripted_peer.h"

namespace game {
namespace {

using enum EGameModeResult;
using testing::ElementsAre;

/// Whole matches in the real game, among characters that do only what the test tells them.
class MatchFlow : public GameTest {
protected:
    MatchFlow() {
        LaunchToLobby();
        RunSeconds(1);
        UI().ComponentOf<IModeScreen>().OnOpen.Add(this, [this] { m_hasShownModeScreen = true; });
        Runner().OnCompletedGameResultEvent.Add(
            this, [this](IGameMode&, EGameModeResult result) { m_results.push_back(result); });
    }

    void Search(const std::string& modeId) {
        Profile().SelectedGameModeId.Set(modeId);
        UI().Show<IMatchMakingScreen>(true);
    }

    /// Until the fight is on.
    void Play(const std::string& modeId) {
        Search(modeId);
        WaitForFight();
        ASSERT_EQ(RunningMode()->id, modeId);
    }

    void WaitForFight() {
        const auto isOn = [] {
            const IGameMode* mode = RunningMode();
            return mode && mode->State() == EGameModeState::Processing &&
                   (!mode->TryGetGameModeTimer() || mode->TryGetGameModeTimer()->IsOn());
        };
        if (!RunUntil(isOn, 60))
            throw std::runtime_error("the fight did not begin");
    }

    void WaitForNextRound() {
        const int round = Gameplay().CurrentRound.Value();
        ASSERT_TRUE(RunUntil([round] { return Gameplay().CurrentRound.Value() > round; }, 120));
        WaitForFight();
    }

    /// Until the client is back in the lobby.
    void Finish(double seconds = 30) {
        ASSERT_TRUE(RunUntil([] { return !RunningMode() && Net().InLobby(); }, seconds));
        RunSeconds(1);
    }

    static CharacterData& Local() { return *Gameplay().LocalUserCharacterData(); }
    static StandInCharacter& Body(const CharacterData& record) {
        return dynamic_cast<StandInCharacter&>(*record.characterHandler);
    }

    static std::vector<CharacterData*> Enemies() {
        std::vector<CharacterData*> enemies = Gameplay().CharactersData();
        std::erase_if(enemies,
                      [](const CharacterData* one) { return one->isLocalUser || !CharacterData::IsEnemyForMe(*one); });
        return enemies;
    }

    static void KillEnemies() {
        for (const CharacterData* enemy : Enemies())
            Body(*enemy).Die(&Local());
    }

    std::vector<EGameModeResult> m_results;
    bool m_hasShownModeScreen = false;
};

struct ModeCase {
    const char* id;
    std::size_t characters;
    std::size_t teams;
    int rounds = 1;
};

class EveryBattle : public MatchFlow, public testing::WithParamInterface<ModeCase> {};

TEST_P(EveryBattle, IsWonByKillingTheEnemiesAndCountsInTheProfile) {
    const ModeCase& mode = GetParam();
    std::vector<EGameModeState> states;
    Runner().OnGameModeStartedEvent.Add(this, [&](IGameMode& started) {
        started.OnStateChangedEvent.Add(this, [&](EGameModeState state) { states.push_back(state); });
    });
    Play(mode.id);
    EXPECT_EQ(Gameplay().CharactersData().size(), mode.characters);
    EXPECT_EQ(Gameplay().Teams().size(), mode.teams);
    EXPECT_EQ(Body(Local()).IsSkydiving(), RunningMode()->skydivingMode == EGameModeSkydivingMode::Supported);
    for (const CharacterData* one : Gameplay().CharactersData())
        for (const CharacterData* other : Gameplay().CharactersData())
            EXPECT_TRUE(one == other || Distance(Body(*one).Root().Position(), Body(*other).Root().Position()) > 1);

    const int kills = mode.rounds * static_cast<int>(Enemies().size());
    for (int round = 1; round <= mode.rounds; ++round) {
        KillEnemies();
        if (round < mode.rounds)
            WaitForNextRound();
    }
    const bool isDeathmatch = RunningMode()->IsGameModeIsDM();
    Finish(isDeathmatch ? 220 : 30);

    using enum EGameModeState;
    EXPECT_THAT(states, ElementsAre(Start, Processing, End, DeInit));
    EXPECT_THAT(m_results, ElementsAre(Victory));
    EXPECT_TRUE(isDeathmatch ? UI().IsShown<IMVPScreen>() : UI().IsShown<IWinScreen>());
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 1);
    EXPECT_EQ(Profile().Kills.Value(), kills);
    EXPECT_EQ(Time::Scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryBattle,
                         testing::Values(ModeCase{"battle_royale", 20, 1}, ModeCase{"team_royale", 10, 5},
                                         ModeCase{"free_for_all", 6, 1}, ModeCase{"duel", 2, 1, 2},
                                         ModeCase{"team_rounds", 4, 2, 2}, ModeCase{"team_deathmatch", 10, 2}),
                         [](const auto& info) { return info.param.id; });

TEST_F(MatchFlow, TheKilledPlayerLooksAtTheKillerSpectatesAndLoses) {
    Play("free_for_all");
    const std::vector<CharacterData*> enemies = Enemies();
    Body(Local()).Die(enemies[0]);
    RunSeconds(4);
    EXPECT_TRUE(RunningMode()->lookAtToKillerMode);
    EXPECT_TRUE(Profile().needToSendLatestMatchDefeatResultData);
    RunSeconds(4);
    EXPECT_TRUE(UI().IsShown<ISpectatingScreen>());

    // One who leaves counts as dead.
    Body(*enemies[1]).OnLeftRoomEvent(Body(*enemies[1]));
    for (const CharacterData* enemy : std::span(enemies).subspan(2))
        Body(*enemy).Die(enemies[0]);
    Finish();
    EXPECT_THAT(m_results, ElementsAre(Defeat));
    EXPECT_EQ(Profile().Deaths.Value(), 1);
}

TEST_F(MatchFlow, ADuelGoesToAThirdRoundAndEachRoundStartsAfresh) {
    Play("duel");
    const Vector3 firstPlace = Body(Local()).Root().Position();
    Body(Local()).Teleport({3, 0, 3}, {});
    Body(Local()).Die(Enemies()[0]);
    WaitForNextRound();
    EXPECT_FALSE(Local().isDead);
    EXPECT_EQ(Body(Local()).Root().Position(), firstPlace);
    RunFrames(2);
    EXPECT_EQ(Body(Local()).ItemsStorage().GetFirearmWeaponsAmount(), 1);

    KillEnemies();
    WaitForNextRound();
    EXPECT_EQ(Body(*Enemies()[0]).Root().Position(), firstPlace);
    Finish(120);
    EXPECT_THAT(Gameplay().userRoundsResults, ElementsAre(false, true));
    EXPECT_THAT(m_results, ElementsAre(Tie));
}

TEST_F(MatchFlow, ADeathmatchRespawnsOnTimeOrOnRequestAndAlsoAfterADeathUnderProtection) {
    Play("team_deathmatch");
    Body(Local()).Die(Enemies()[0]);
    RunSeconds(4.5);
    EXPECT_TRUE(Local().InWaitingLockRespawnCooldown.Value());
    RunSeconds(1);
    EXPECT_TRUE(Local().InWaitingAutoRespawnCooldown.Value());
    Local().respawnCooldownTimer->Stop();
    RunFrames(2);
    EXPECT_FALSE(Local().isDead);
    EXPECT_TRUE(Local().InSpawnProtectionMode.Value());

    Body(Local()).Die(nullptr);
    EXPECT_FALSE(Local().InSpawnProtectionMode.Value());
    RunSeconds(9.5);
    EXPECT_TRUE(Local().isDead);
    RunSeconds(1);
    EXPECT_FALSE(Local().isDead);
    RunSeconds(3);
    EXPECT_FALSE(Local().InSpawnProtectionMode.Value());
}

TEST_F(MatchFlow, PracticeRevivesItsBotsAndEndsWithThePlayersDeathWithoutCounting) {
    Play("practice");
    ASSERT_EQ(Enemies().size(), 4u);
    for (const CharacterData* bot : Enemies())
        EXPECT_EQ(Gameplay().TryGetCharacterData(bot->id), bot);
    KillEnemies();
    RunSeconds(1.1);
    EXPECT_EQ(Gameplay().GetLiveCharactersCount(), 5);

    Body(Local()).Die(nullptr);
    Finish();
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(m_hasShownModeScreen);
    EXPECT_EQ(Profile().TotalBattles.Value() + Profile().Kills.Value() + Profile().Deaths.Value(), 0);
}

TEST_F(MatchFlow, TheTutorialComesFirstAndIsWonWithThreeKills) {
    Profile().tutorialNeed = true;
    Search("duel");
    WaitForFight();
    EXPECT_EQ(RunningMode()->id, "tutorial");
    EXPECT_FALSE(Profile().tutorialNeed);
    EXPECT_TRUE(Enemies().empty());

    StartSequence(*this, RunningMode()->SpawnAndInitBots(true));
    RunSeconds(1);
    KillEnemies();
    Finish();
    EXPECT_THAT(m_results, ElementsAre(Victory));
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 0);
}

TEST_F(MatchFlow, AnExitWhileLoadingUnloadsTheLevelAndTheNextMatchIsWhole) {
    Search("duel");
    ASSERT_TRUE(RunUntil([] { return Net().IsQueuePaused(); }, 30));
    EXPECT_FALSE(Runner().LaunchGame(*RunningMode()));
    EXPECT_TRUE(Runner().TryForceExitFromCurrentGame());
    Finish();
    EXPECT_FALSE(Runner().TryForceExitFromCurrentGame());
    EXPECT_FALSE(Service<Scenes>().IsLoaded("Courtyard"));
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 0);

    Play("duel");
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(MatchFlow, LeavingADeathmatchFromThePauseCountsAndShowsTheWinScreen) {
    Profile().TotalBattlesCompleted.Set(50);
    Play("team_deathmatch");
    EXPECT_TRUE(Net().IsOffline()) << "a room that nobody joined goes on without the server";
    Runner().TryForceExitFromCurrentGame(true, false);
    Finish();
    EXPECT_TRUE(UI().IsShown<IWinScreen>());
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 51);
}

TEST_F(MatchFlow, AnUnknownModeStartsNoSearch) {
    Search("no_such_mode");
    RunSeconds(3);
    EXPECT_FALSE(Net().InRoom());
    EXPECT_EQ(Profile().SelectedGameModeId.Value(), "battle_royale");
    EXPECT_TRUE(m_hasShownModeScreen);
}

/// A deathmatch whose master is another client, played by hand.
class OnlineDeathmatch : public MatchFlow {
protected:
    OnlineDeathmatch() {
        constexpr uint8_t k_deathmatchIndex = 5;
        Profile().TotalBattlesCompleted.Set(50);
        RunUntil([] { return Net().InLobby(); });
        GetWorld().On(Phase::Network).Add(this, [this] { m_master.Dispatch(); });
        m_master.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_master.SetGameVersion(Net().GameVersion());
        m_master.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        m_master.CreateRoom("test", {.maxPlayers = 10,
                                     .properties = {{"rgmid", k_deathmatchIndex}, {"rgmlid", uint8_t{77}}},
                                     .lobbyKeys = {"rgmid"}});
        RunSeconds(0.3);
        Search("team_deathmatch");
        RunSeconds(0.3);
        TheRoom().SetProperty("rapc", uint8_t{8});
        TheRoom().SetOpen(false);
        RunUntil([] { return NetworkingPlayer::GetIsLevelLoaded(Net().LocalPlayer()); });
    }

    Room& TheRoom() { return *m_master.CurrentRoom(); }

    /// The master's own character appears, but none of the bots that it announced.
    ViewId BeginWithoutBots() {
        using namespace HashtableKeys;
        for (uint8_t id = 0; Player * player : TheRoom().Players())
            player->SetProperties(
                {{"pid", id++}, {"pitid", uint8_t{0}}, {"pt", player->IsLocal() ? Team::RedTeam : Team::BlueTeam}});
        const ViewId view =
            m_master.Instantiate("CharacterScout", {}, {NetworkTable{{k_CharacterData_Team, Team::RedTeam}}});
        m_master.LocalPlayer().SetProperties({{"pll", true}, {"ppi", true}});
        TheRoom().SetProperties({{"rbs", true}, {"rcptst", m_master.ServerTime()}, {"rctst", m_master.ServerTime()}});
        WaitForFight();
        return view;
    }

    ScriptedPeer m_master{GetClock()};
};

TEST_F(OnlineDeathmatch, BeginsDespiteALevelOutOfRangeAndBotsThatNeverCome) {
    BeginWithoutBots();
    EXPECT_TRUE(Service<Scenes>().IsLoaded("Quarry"));
    EXPECT_EQ(Gameplay().CharactersData().size(), 2u);
    EXPECT_FALSE(Net().IsOffline());
}

TEST_F(OnlineDeathmatch, AnotherPlayersProtectionBeginsWithTheirRevive) {
    const ViewId view = BeginWithoutBots();
    const CharacterData& other = *Enemies()[0];
    for (const double secondsDead : {6, 13}) {
        m_master.Call(view, "OnDeathRPC", {-1});
        RunSeconds(secondsDead);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
        m_master.Call(view, "OnReviveRPC");
        RunSeconds(2.5);
        EXPECT_TRUE(other.InSpawnProtectionMode.Value());
        RunSeconds(1);
        EXPECT_FALSE(other.InSpawnProtectionMode.Value());
    }
}

TEST_F(OnlineDeathmatch, GoesOnOfflineWhenTheServerIsLost) {
    m_master.Call(BeginWithoutBots(), "OnDeathRPC", {-1});
    RunSeconds(1);
    const float secondsLeft = RunningMode()->TryGetGameModeTimer()->TotalSeconds();
    Server().SetReachable(false);
    RunSeconds(12);
    EXPECT_TRUE(Net().IsOffline());
    EXPECT_NEAR(RunningMode()->TryGetGameModeTimer()->TotalSeconds(), secondsLeft - 12, 0.2);
    EXPECT_FALSE(Enemies()[0]->isDead) << "the bot in the master's place is revived here";
}

TEST_F(OnlineDeathmatch, ANewMasterRemovesAPlayerWhoDoesNotLoadAndFillsTheRoom) {
    TheRoom().SetMaster(*TheRoom().Players().back());
    RunSeconds(7);
    EXPECT_TRUE(m_master.disconnects.empty());
    WaitForFight();
    EXPECT_THAT(m_master.disconnects, ElementsAre(DisconnectCause::Kicked));
    EXPECT_EQ(Gameplay().CharactersData().size(), 10u);
}

} // namespace
} // namespace game
