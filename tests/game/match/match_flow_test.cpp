/*
 * Plays whole matches in each mode and checks who wins, what the profile counts and which screen
 * follows. Most tests go to the fight through MatchFlow, kill characters by hand and wait out the
 * timers of the game. Others break the flow off by cancelling a search, leaving while the level
 * loads or leaving in mid-match. Many waits lie just before or just after a moment when the game
 * should act, so a change to its timing shows up here.
 */
#include "game/match/match_flow.h"

#include "game/app/api/graphics_warmup.h"
#include "game/app/api/session.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/core/time/sync_timer.h"
#include "game/ui/hud/api/hud_banners.h"
#include "platform/base/type_name.h"
#include "platform/input/input_injector.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/layers.h"
#include "platform/scene/scenes.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

using enum EGameModeResult;
using testing::ElementsAre;

// What one mode should look like once the fight is on, and how many rounds the player must win to
// end it. In a free-for-all the characters share a single team entry.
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
    // Subscribed before Play and from within the start event, so that the very first state is
    // caught as well.
    Runner().OnGameModeStartedEvent.Add(this, [&](IGameMode& started) {
        started.OnStateChangedEvent.Add(this, [&](EGameModeState state) { states.push_back(state); });
    });
    Play(mode.id);
    // The bots would fight on; a deathmatch is decided by who has scored most when its time is up.
    QuietBots();
    EXPECT_EQ(Gameplay().CharactersData().size(), mode.characters);
    EXPECT_EQ(Gameplay().Teams().size(), mode.teams);
    EXPECT_EQ(Body(Local()).Skydiving().IsSkydiving(),
              RunningMode()->skydivingMode == EGameModeSkydivingMode::Supported);
    // Nobody may start within one unit of another character.
    for (const CharacterData* one : Gameplay().CharactersData())
        for (const CharacterData* other : Gameplay().CharactersData())
            EXPECT_TRUE(one == other || Distance(Body(*one).Root().Position(), Body(*other).Root().Position()) > 1);

    // Counted while everybody is alive. In team_rounds four characters in two teams leave 2
    // enemies, and 2 rounds make 4 kills.
    const int kills = mode.rounds * static_cast<int>(Enemies().size());
    for (int round = 1; round <= mode.rounds; ++round) {
        KillEnemies();
        // The last round is followed by no other, so waiting for one would time out.
        if (round < mode.rounds)
            WaitForNextRound();
    }
    // Has to be read now, since no mode is running after Finish. A deathmatch needs the longer
    // wait because it runs until its clock is out.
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

TEST_F(MatchFlow, EachCharacterNamesTheModelsOfTheWeaponsKitsAndGlidersThatItCarries) {
    Play("battle_royale");
    std::vector<std::pair<std::string_view, const GameObject*>> carried;
    for (const CharacterData* one : Gameplay().CharactersData())
        Body(*one).CollectCarriedItemModels(carried);
    std::set<std::string_view> names;
    for (const auto& [name, model] : carried) {
        EXPECT_FALSE(name.empty());
        ASSERT_NE(model, nullptr);
        names.insert(name);
    }
    // The start weapons of twenty characters and their gliders, a few templates in all.
    EXPECT_GT(carried.size(), names.size());
    EXPECT_GE(names.size(), 2u);
}

TEST_F(MatchFlow, BeforeTheFightTheLevelDrawsOneStillCopyOfEachEffectAndCarriedModelOffScreen) {
    Play("free_for_all");
    // The warm-up object is already switched off when the fight is on, so a search among active
    // objects alone would miss it.
    const GraphicsWarmup* warmup = World::Get().Find<GraphicsWarmup>(Inactive::Include);
    ASSERT_NE(warmup, nullptr);
    EXPECT_FALSE(warmup->Object().IsActiveSelf());
    const Camera* camera = warmup->Object().FindInDescendants<Camera>(Inactive::Include);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->target) << "the warm-up would draw over the screen";

    std::vector<std::pair<std::string_view, const GameObject*>> carried;
    for (const CharacterData* one : Gameplay().CharactersData())
        Body(*one).CollectCarriedItemModels(carried);
    std::set<std::string_view> models;
    for (const auto& [name, model] : carried)
        models.insert(name);
    constexpr int k_effectPools = 20;
    int copies = 0;
    for (GameObject* child : warmup->Object().Children()) {
        // The camera and the anchor are helpers and not copies, so they are left out of the count.
        if (child->Name() == "WarmUpCamera" || child->Name() == "WarmUpAnchor")
            continue;
        ++copies;
        SCOPED_TRACE(child->Name());
        EXPECT_EQ(child->Layer(), LayerNamed("WarmUp"));
        // A copy stands still because nothing but its renderers is enabled; another enabled
        // component could move it or make it act.
        for (const Component* part : child->FindAllInDescendants<Component>(Inactive::Include))
            EXPECT_TRUE(!part->IsEnabled() || dynamic_cast<const Renderer*>(part)) << TypeName(typeid(*part));
    }
    // A lower bound: twenty effects and one copy for each distinct model, however many characters
    // carry it.
    EXPECT_GE(copies, k_effectPools + static_cast<int>(models.size()));
}

TEST_F(MatchFlow, DamageToThePlayerShakesTheGamepadInItsHandsUnlessItsVibrationIsOff) {
    Play("free_for_all");
    VirtualGamepad pad;
    // The input platform needs a few frames to change to the new gamepad. Without that change the
    // rumble checks would tell nothing.
    RunFrames(3);
    ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    const auto hurt = [] {
        Body(Local()).Stats().TryApplyDamage(5, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                             DamageSourceType::Default);
    };
    Settings& settings = Game::CoreHandle().Session().Settings;
    // The hit with the setting off comes first, so no rumble from the other hit can linger into
    // it. Both hits are alike, so the setting alone makes the difference.
    settings.ToggleGamepadVibration.Set(false);
    hurt();
    RunFrames(1);
    EXPECT_FLOAT_EQ(pad.RumbleStrength(), 0);

    settings.ToggleGamepadVibration.Set(true);
    hurt();
    RunFrames(1);
    EXPECT_FLOAT_EQ(pad.RumbleStrength(), 1);
}

TEST_F(MatchFlow, TheKilledPlayerLooksAtTheKillerSpectatesAndLoses) {
    Play("free_for_all");
    const std::vector<CharacterData*> enemies = Enemies();
    Kill(Local(), enemies[0]);
    // Four seconds after the death the view is on the killer, and after eight the spectating
    // screen is up.
    RunSeconds(4);
    EXPECT_TRUE(RunningMode()->lookAtToKillerMode);
    EXPECT_TRUE(Profile().needToSendLatestMatchDefeatResultData);
    RunSeconds(4);
    EXPECT_TRUE(UI().IsShown<ISpectatingScreen>());

    // One who leaves counts as dead.
    Body(*enemies[1]).OnLeftRoomEvent(Body(*enemies[1]));
    // Six characters leave five enemies. The first is the killer and the second has left, so the
    // other three die here and the killer remains alone, which ends the match.
    for (const CharacterData* enemy : std::span(enemies).subspan(2))
        Kill(*enemy, enemies[0]);
    Finish();
    EXPECT_THAT(m_results, ElementsAre(Defeat));
    EXPECT_EQ(Profile().Deaths.Value(), 1);
}

TEST_F(MatchFlow, ADuelGoesToAThirdRoundAndEachRoundStartsAfresh) {
    Play("duel");
    const Vector3 firstPlace = Body(Local()).Root().Position();
    // Moves the player away from its place, so that finding it there in the next round proves it
    // was put back.
    Body(Local()).Teleport({3, 0, 3}, {});
    Kill(Local(), Enemies()[0]);
    WaitForNextRound();
    EXPECT_FALSE(Local().isDead);
    EXPECT_EQ(Body(Local()).Root().Position(), firstPlace);
    RunFrames(2);
    // One firearm, not two: the start weapons are not added to those of the round before.
    EXPECT_EQ(Body(Local()).ItemsStorage().GetFirearmWeaponsAmount(), 1);

    KillEnemies();
    WaitForNextRound();
    // In the third round the enemy stands where the player began. Only the horizontal position is
    // compared.
    EXPECT_EQ(Body(*Enemies()[0]).Root().Position().XZ(), firstPlace.XZ());
    // Nobody fights the last round, which the clock ends in a draw.
    QuietBots();
    Finish(120);
    // One round lost and one won; the drawn third adds no entry, and the match is a tie.
    EXPECT_THAT(Gameplay().userRoundsResults, ElementsAre(false, true));
    EXPECT_THAT(m_results, ElementsAre(Tie));
}

TEST_F(MatchFlow, ADeathmatchRespawnsOnTimeOrOnRequestAndAlsoAfterADeathUnderProtection) {
    // The cooldown begins once the body has dissolved, 3 s after the death.
    Play("team_deathmatch");
    Kill(Local(), Enemies()[0]);
    // 4.5 s into the cooldown the respawn is still locked, and at 5.5 s the automatic stage has
    // begun.
    RunSeconds(3 + 4.5);
    EXPECT_TRUE(Local().InWaitingLockRespawnCooldown.Value());
    RunSeconds(1);
    EXPECT_TRUE(Local().InWaitingAutoRespawnCooldown.Value());
    // Stopping the timer in the automatic stage brings the player back at once, without the rest
    // of the wait.
    Local().respawnCooldownTimer->Stop();
    RunFrames(2);
    EXPECT_FALSE(Local().isDead);
    EXPECT_TRUE(Local().InSpawnProtectionMode.Value());

    // Dies while still protected. The flag must drop with the death, and the full cooldown must
    // run again.
    Kill(Local(), nullptr);
    EXPECT_FALSE(Local().InSpawnProtectionMode.Value());
    // Left alone, the cooldown has not ended at 9.5 s but has at 10.5 s.
    RunSeconds(3 + 9.5);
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
    // Long enough for the killed bots to be back: four of them and the player make five.
    RunSeconds(3.6);
    EXPECT_EQ(Gameplay().GetLiveCharactersCount(), 5);

    Kill(Local(), nullptr);
    Finish();
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(m_hasShownModeScreen);
    // None of the counters goes below zero, so a sum of 0 means that neither the four kills nor
    // the death was counted.
    EXPECT_EQ(Profile().TotalBattles.Value() + Profile().Kills.Value() + Profile().Deaths.Value(), 0);
}

TEST_F(MatchFlow, TheTutorialComesFirstAndIsWonWithThreeKills) {
    // With this flag set a search for a duel leads to the tutorial, which clears the flag.
    Profile().tutorialNeed = true;
    Search("duel");
    WaitForFight();
    EXPECT_EQ(RunningMode()->id, "tutorial");
    EXPECT_FALSE(Profile().tutorialNeed);
    EXPECT_TRUE(Enemies().empty());

    // No bots are there yet, so the test starts the mode's spawn sequence itself.
    StartSequence(*this, RunningMode()->SpawnAndInitBots(true));
    RunSeconds(1);
    // The bots come after the match is on screen, and those on strafe lines still walk them.
    std::vector<Vector3> placed;
    for (const CharacterData* bot : Enemies())
        placed.push_back(Body(*bot).Object().Position());
    RunSeconds(6);
    float farthest = 0;
    // Positions are paired by index, which relies on Enemies keeping its order between calls. One
    // bot that has walked is enough, since some of them stand still.
    for (size_t i = 0; i < placed.size(); ++i)
        farthest = std::max(farthest, Distance(placed[i], Body(*Enemies()[i]).Object().Position()));
    EXPECT_GT(farthest, 0.5f);
    KillEnemies();
    Finish();
    EXPECT_THAT(m_results, ElementsAre(Victory));
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 0);
}

TEST_F(MatchFlow, AnExitWhileLoadingUnloadsTheLevelAndTheNextMatchIsWhole) {
    Search("duel");
    // The queue is paused while the level loads, which is the moment to break in.
    ASSERT_TRUE(RunUntil([] { return Net().IsQueuePaused(); }, 30));
    // A second launch is refused while a mode is running.
    EXPECT_FALSE(Runner().LaunchGame(*RunningMode()));
    EXPECT_TRUE(Runner().TryForceExitFromCurrentGame());
    Finish();
    // Nothing is left to exit, so the same call that succeeded above now reports false.
    EXPECT_FALSE(Runner().TryForceExitFromCurrentGame());
    EXPECT_FALSE(Service<Scenes>().IsLoaded("Courtyard"));
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 0);

    Play("duel");
    // Exactly one enemy, so nothing of the abandoned match has carried over.
    EXPECT_EQ(Enemies().size(), 1u);
}

TEST_F(MatchFlow, LeavingADeathmatchFromThePauseCountsAndShowsTheWinScreen) {
    // Fifty battles, so that the room starts online as it does for an experienced player; going
    // offline is then due to nobody joining.
    Profile().TotalBattlesCompleted.Set(50);
    Play("team_deathmatch");
    EXPECT_TRUE(Net().IsOffline()) << "a room that nobody joined goes on without the server";
    Runner().TryForceExitFromCurrentGame(true, false);
    Finish();
    EXPECT_TRUE(UI().IsShown<IWinScreen>());
    EXPECT_EQ(Profile().TotalBattlesCompleted.Value(), 51);
}

TEST_F(MatchFlow, TheEndOfAMatchWaitsForAKillBannerUnlessThePlayerLeaves) {
    Play("free_for_all");
    QuietBots();
    // Killed by nobody, so the player earns no kill and the flag set below is what holds the end
    // back.
    for (const CharacterData* enemy : Enemies())
        Kill(*enemy, nullptr);
    ASSERT_TRUE(RunUntil([] { return RunningMode()->DetectedEndGameCase.Value(); }, 5));
    // A banner that does not go by itself.
    Service<HudBanners>().isKillMessageDisplaying = true;
    // The end was detected before this, yet no result may arrive while the banner is up. Leaving
    // then releases it within two seconds.
    RunSeconds(4);
    EXPECT_TRUE(m_results.empty());
    Runner().TryForceExitFromCurrentGame();
    EXPECT_TRUE(RunUntil([this] { return !m_results.empty(); }, 2));
    Service<HudBanners>().isKillMessageDisplaying = false;
    Finish();
}

TEST_F(MatchFlow, CancellingLeavesTheRoomAndLaunchesNothing) {
    for (const int battles : {0, 50}) {
        Profile().TotalBattlesCompleted.Set(battles);
        Search("battle_royale");
        // Long enough to have joined a room, but too early for the match to launch.
        RunSeconds(2);
        ASSERT_TRUE(Net().InRoom());
        EXPECT_EQ(Net().IsOffline(), battles == 0) << "a newcomer meets only bots";
        UI().ComponentOf<IMatchMakingScreen>().Object().FindInDescendants<Button>()->OnClickEvent();
        // Waits on after the cancel, so that a launch still under way would show itself.
        RunSeconds(10);
        EXPECT_TRUE(Net().InLobby());
        EXPECT_FALSE(RunningMode());
    }
}

TEST_F(MatchFlow, AStrafingBotWalksAndRestsAndAStandingOneNeverMoves) {
    Play("practice");
    const auto walkingFrames = [&](const CharacterData* bot) {
        int frames = 0;
        // Samples first and runs a frame after each sample, 600 in all. The vertical part of the
        // velocity is dropped, so falling does not count as walking.
        for (int frame = 0; frame < 600; ++frame, RunFrame())
            frames += Body(*bot).Movement().CC().Velocity().WithY(0).Length() > 1 ? 1 : 0;
        return frames;
    };
    const int strafing = walkingFrames(Enemies().front());
    // Between 60 and 450 of 600 frames: the bot must walk for a good part of the time and also
    // rest.
    EXPECT_GT(strafing, 60);
    EXPECT_LT(strafing, 450);
    EXPECT_EQ(walkingFrames(Enemies().back()), 0);
}

TEST_F(MatchFlow, AnUnknownModeStartsNoSearch) {
    Search("no_such_mode");
    RunSeconds(3);
    EXPECT_FALSE(Net().InRoom());
    // The unknown id is replaced by battle_royale in the profile, and the mode screen opens
    // instead of a search.
    EXPECT_EQ(Profile().SelectedGameModeId.Value(), "battle_royale");
    EXPECT_TRUE(m_hasShownModeScreen);
}

} // namespace
} // namespace game
