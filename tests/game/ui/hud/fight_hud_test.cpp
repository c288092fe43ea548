/*
 * Runs real matches and checks what the HUD's displays make of them: the kill feed, hit numbers,
 * banners, counters, glows and the scope. Fight starts a mode and quiets its bots, InLevel finds a
 * display, and the test then feeds it, either by a real death or hit or by calling its handler
 * directly. Some displays answer within the call and others some frames later, so the frames and
 * seconds run between steps belong to what is checked. The banner displays also raise flags in the
 * HudBanners service, which the tests read to tell whether the match is being held.
 */
#include "game/app/api/config.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/app/api/translation_keys.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_enums.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/match/match_flow.h"
#include "game/meta/api/daily_tasks_config.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/ui/hud/api/hud_banners.h"
#include "game/ui/hud/banners/kill_message_display.h"
#include "game/ui/hud/banners/result_banners.h"
#include "game/ui/hud/banners/round_display.h"
#include "game/ui/hud/crosshair/dynamic_crosshair_display.h"
#include "game/ui/hud/feed/hit_scores.h"
#include "game/ui/hud/feed/kill_feed.h"
#include "game/ui/hud/feedback/hit_feedback.h"
#include "game/ui/hud/level/level_ui.h"
#include "game/ui/hud/overlays/diagnostics.h"
#include "game/ui/hud/overlays/hud_effects.h"
#include "game/ui/hud/overlays/match_statistics.h"
#include "game/ui/hud/overlays/scope_display.h"
#include "game/ui/hud/panels/item_panels.h"
#include "game/world/api/damage_receiver.h"
#include "platform/input/input_injector.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

// Inactive objects are included because a mode switches off the displays it does not use, and the
// tests must still find those to assert that they are off.
template <typename T>
std::vector<T*> AllInLevel() {
    return World::Get().FindAll<T>(Inactive::Include);
}

/// The level's one display of that kind: two would both speak.
template <typename T>
T& InLevel() {
    const std::vector<T*> all = AllInLevel<T>();
    // Throws instead of asserting: the fatal ASSERT macros need a function that returns void,
    // while GoogleTest reports an escaped exception as a failure of the running test.
    if (all.size() != 1)
        throw std::runtime_error("the level should hold exactly one of that display");
    return *all.front();
}

// Null counts as not shown, and so does an active object under an inactive parent. The tests that
// read IsActiveSelf ask for the object's own switch alone.
bool IsShown(const GameObject* object) {
    return object && object->IsActiveInHierarchy();
}

// Takes a slash-separated path such as "Icons/Kill". It throws on a missing child, so callers can
// use the result without a null check, and a renamed child fails the test instead of passing as
// hidden.
GameObject& Child(const Component& owner, std::string_view path) {
    GameObject* found = owner.Object().FindChild(path);
    if (!found)
        throw std::runtime_error("no such child");
    return *found;
}

/// A character hit by the local player's weapon, as the hit numbers see it.
class StubReceiver final : public IDamageReceiver {
public:
    // The id matters: hit numbers are looked up by it through StackOf, so hits that share an id
    // land in one stack and different ids get different stacks.
    StubReceiver(int16_t id, float damage, game::DamageType type = game::DamageType::Health)
        : m_id(id), m_damage(damage), m_type(type) {}

    bool Enabled() const override { return true; }
    int16_t Id() const override { return m_id; }
    game::ReceiverType ReceiverType() const override { return m_receiver; }
    game::DamageType DamageType() const override { return m_type; }
    bool IsRoot() const override { return true; }
    bool IsDead() const override { return false; }
    bool ShowHitmarkOnDamage() const override { return m_hitmark; }
    float LatestDamage() const override { return m_damage; }
    Vector3 LatestHitPos() const override { return m_position; }
    const GameObjectData* ObjectData() const override { return nullptr; }
    // Both overloads refuse, so a stub never loses health or dies; a hit on it is reported solely
    // through LatestDamage and LatestHitPos.
    bool TryApplyDamage(float, DamageSourceType) override { return false; }
    bool TryApplyDamage(const WeaponHit&) override { return false; }

    // The fields are public so that a test can change one receiver between hits, its damage or
    // position for instance, while it keeps its id and therefore its stack.
    int16_t m_id;
    float m_damage;
    game::DamageType m_type;
    game::ReceiverType m_receiver = game::ReceiverType::Character;
    Vector3 m_position{0, 1, 0};
    // Off by default, so a plain stub does not ask for the hit marker; the marker's test turns
    // this on for the receiver that should flash.
    bool m_hitmark = false;
};

// Adds to the match flow a quiet start for any mode and a kill that names the body part which was
// hit.
class FightHud : public MatchFlow {
protected:
    void Fight(const std::string& modeId) {
        // The bots are quieted before the second of play runs, so that second passes without their
        // fighting and the displays have had time to settle.
        Play(modeId);
        QuietBots();
        RunSeconds(1);
    }

    static void KillWith(const CharacterData& victim, const CharacterData& killer, CharacterDamageTagDetector part) {
        // The damage is set far above any health the tests deal with. Unlike Kill, this call
        // carries a body part, which is what lets the feed and the banners tell a head shot from
        // another kill.
        Body(victim).Stats().TryApplyDamage(1e6f, killer.characterHandler.Get(), part, nullptr,
                                            DamageSourceType::Default);
    }

    // The list is fetched anew on each call. The tests kill Enemy(0), then Enemy(1) and so on, and
    // so rely on an index naming the same character after earlier ones have died.
    static CharacterData& Enemy(std::size_t index) {
        const std::vector<CharacterData*> enemies = Enemies();
        if (index >= enemies.size())
            throw std::runtime_error("not so many enemies");
        return *enemies[index];
    }
};

TEST_F(FightHud, TheFeedNamesKillerAndKilledAsTypedAndReusesItsFirstLineWhenFull) {
    Fight("battle_royale");
    KillsInfoDisplay& feed = InLevel<KillsInfoDisplay>();
    ASSERT_TRUE(feed.IsActiveAndEnabled());
    // A name that looks like markup is drawn as it is.
    Enemy(0).nickName = "<color=#00ff00>Sly";
    Kill(Enemy(0), &Local());
    RunFrames(2);
    ASSERT_EQ(feed.ActiveMessages().size(), 1u);
    // Kept by reference for the whole test, since the later checks ask whether this very object is
    // used again.
    KillInfoDisplay& first = *feed.ActiveMessages().front();
    EXPECT_EQ(first.Object().SiblingIndex(), 0);
    const Label& killer = *Child(first, "Killer").Find<Label>();
    const Label& killed = *Child(first, "Killed").Find<Label>();
    EXPECT_EQ(killer.Text(), Local().nickName);
    // The name looks like a colour tag, so the check reads the visible text: the tag must still be
    // there as characters and not be swallowed as markup.
    EXPECT_NE(killed.VisibleText().find("<color=#00ff00>Sly"), std::string::npos);
    EXPECT_EQ(killer.GetColor(), first.GetColorNicknameOfCharacter(Local()));
    EXPECT_NE(killer.GetColor(), killed.GetColor());
    // A kill without a weapon shows the plain mark; a death without a killer names one.
    EXPECT_TRUE(IsShown(&Child(first, "Icons/Kill")));
    EXPECT_FALSE(IsShown(&Child(first, "Icons/Headshot")));

    // With no killer the "Killer" label carries the whole sentence about the death, and the
    // "Killed" label is put away.
    Kill(Enemy(1), nullptr);
    RunFrames(2);
    ASSERT_EQ(feed.ActiveMessages().size(), 2u);
    const KillInfoDisplay& died = *feed.ActiveMessages().back();
    EXPECT_EQ(died.Object().SiblingIndex(), 0);
    EXPECT_EQ(Child(died, "Killer").Find<Label>()->Text(), Translate(Translation::IsDied, Enemy(1).nickName));
    EXPECT_FALSE(IsShown(&Child(died, "Killed")));

    for (std::size_t i = 2; i < 5; ++i)
        Kill(Enemy(i), nullptr);
    RunFrames(1);
    // One kill by the player, one death and three more deaths make five, which is the feed's
    // capacity here.
    ASSERT_EQ(feed.ActiveMessages().size(), 5u);
    // The sixth and seventh rewrite the line handed out first, which comes to the top each time.
    for (std::size_t i = 5; i < 7; ++i) {
        KillWith(Enemy(i), Local(), CharacterDamageTagDetector::PlayerBodyHead);
        RunFrames(1);
        EXPECT_EQ(feed.ActiveMessages().size(), 5u);
        // The list's order is not the order on screen: the reused line stays at the front of
        // ActiveMessages, while its sibling index of 0 is what puts it on top.
        EXPECT_EQ(feed.ActiveMessages().front().Get(), &first);
        EXPECT_EQ(first.Object().SiblingIndex(), 0);
        EXPECT_TRUE(IsShown(&Child(first, "Icons/Headshot")));
        EXPECT_FALSE(IsShown(&Child(first, "Icons/Kill")));
    }

    // Lines fade and give themselves back; hiding the feed frees them all at once.
    RunSeconds(7);
    EXPECT_FALSE(first.Object().IsActiveSelf());
    Kill(Enemy(7), &Local());
    RunFrames(1);
    // No frame runs between hiding and the check, so the lines have to be given back within
    // SetActive itself.
    feed.Object().SetActive(false);
    EXPECT_TRUE(feed.ActiveMessages().empty());
    feed.Object().SetActive(true);
}

TEST_F(FightHud, TheFeedAndTheNumbersAllocateNothingOnceWarmed) {
    Fight("battle_royale");
    KillsInfoDisplay& feed = InLevel<KillsInfoDisplay>();
    HitsScoresDisplay& numbers = InLevel<HitsScoresDisplay>();
    CharacterData& killer = Enemy(0);
    CharacterData& killed = Enemy(1);
    // Filled completely before the first hit, because a growing vector moves its elements and the
    // stubs should keep their addresses once the numbers have seen them.
    std::vector<StubReceiver> targets;
    for (int16_t id = 100; id < 104; ++id)
        targets.emplace_back(id, 12.0f);
    // Forty frames are played by hand, 1/60 s each, so about 0.67 s of fading passes without the
    // engine's loop. That keeps allocations of the rest of the game out of the count below.
    const auto fight = [&] {
        for (int frame = 0; frame < 40; ++frame) {
            feed.OnKilledActorByActor(killed, killer, CharacterDamageTagDetector::PlayerBodyChest, nullptr);
            for (StubReceiver& target : targets)
                numbers.OnCurrentWeaponHit(target);
            for (const Ref<KillInfoDisplay>& line : feed.ActiveMessages())
                line->Advance(1.0f / 60);
            // A target may have no stack at this moment, so the lookup is repeated each frame and
            // a null result is skipped.
            for (StubReceiver& target : targets)
                if (HitScoreDisplay* stack = numbers.StackOf(target.Id())) {
                    for (const Ref<HitScoreTitle>& title : stack->Titles())
                        title->Advance(1.0f / 60);
                    stack->UpdateScreenPosition();
                }
        }
    };
    // Enough to fill the feed, every stack and the pools behind them.
    for (int i = 0; i < 3; ++i) {
        fight();
        // Runs between the warming rounds and stays outside the lambda, so that what the engine
        // does in a frame is not measured.
        RunFrames(1);
    }
    // The fourth round is the measured one. By then 120 kills and 120 hits on each of the four
    // targets have gone through, so whatever is needed has to come from the pools.
    EXPECT_EQ(CountAllocations(fight), 0u);
}

TEST_F(FightHud, HitsOfOneFrameAddUpAStackKeepsItsNewestNumbersAndTheRangeListsNoKills) {
    Fight("practice");
    HitsScoresDisplay& numbers = InLevel<HitsScoresDisplay>();
    StubReceiver pellet(7, 12.0f);
    numbers.OnCurrentWeaponHit(pellet);
    pellet.m_damage = 15.9f;
    // No frame has passed since the first hit, so both belong to one number: 12 + 15.9 = 27.9,
    // shown as -27 because the fraction is dropped and not rounded up.
    numbers.OnCurrentWeaponHit(pellet);
    HitScoreDisplay* stack = numbers.StackOf(7);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->Titles().size(), 1u);
    EXPECT_EQ(stack->Titles().back()->Text(), "-27");

    for (int hit = 0; hit < 6; ++hit) {
        // A frame before each hit makes it a number of its own. Six more after the first make
        // seven, so the size check below needs a configured limit of at most seven.
        RunFrames(1);
        numbers.OnCurrentWeaponHit(pellet);
    }
    EXPECT_EQ(stack->Titles().size(), static_cast<std::size_t>(Game::Config().maxHitScoreDisplays));
    // The last title is the newest hit alone, 15.9 shown as -15, which proves that it was not
    // added to an earlier number.
    EXPECT_EQ(stack->Titles().back()->Text(), "-15");

    struct Case {
        float damage;
        DamageType type;
        ReceiverType receiver;
        const char* shown;
    };
    // Damage below one shows nothing, and neither does a hit on the environment, however large. A
    // hit of the SafeModeSpawn type is shown even at zero, as "-0".
    for (const Case& hit : {Case{0.5f, DamageType::Health, ReceiverType::Character, nullptr},
                            Case{30, DamageType::Health, ReceiverType::Environment, nullptr},
                            Case{0, DamageType::SafeModeSpawn, ReceiverType::Character, "-0"}}) {
        // All three cases share id 50. This works because the first two must leave no stack
        // behind, so the one found in the third case is new.
        StubReceiver target(50, hit.damage, hit.type);
        target.m_receiver = hit.receiver;
        numbers.OnCurrentWeaponHit(target);
        HitScoreDisplay* shown = numbers.StackOf(50);
        ASSERT_EQ(shown != nullptr, hit.shown != nullptr) << hit.damage;
        if (shown)
            EXPECT_EQ(shown->Titles().back()->Text(), hit.shown);
    }

    // Each number fades and the stack goes with the last; its record is free again.
    RunSeconds(3);
    // A stack can be looked up only while it has numbers; after three seconds the lookup returns
    // null again, and the stack pointer taken above is no longer used.
    EXPECT_EQ(numbers.StackOf(7), nullptr);
    EXPECT_EQ(numbers.ActiveCount(), 0u);

    // The range lists no kills.
    KillsInfoDisplay& feed = InLevel<KillsInfoDisplay>();
    // The handlers are called directly, so the feed's own refusal in this mode is tested and not
    // just the absence of deaths.
    feed.OnKilledActorByActor(Local(), Local(), CharacterDamageTagDetector::PlayerBodyHead, nullptr);
    feed.OnDiedActor(Local(), CharacterDamageTagDetector::PlayerBodyChest);
    EXPECT_TRUE(feed.ActiveMessages().empty());
}

TEST_F(FightHud, AHitNumberStandsBesideTheHitAndHidesWhileTheHitIsBehindTheView) {
    Fight("practice");
    HitsScoresDisplay& numbers = InLevel<HitsScoresDisplay>();
    const Camera& camera = Body(Local()).LocalCamera()->Camera();
    // A reference to the live transform, so each position below is worked out from where the eye
    // is at that moment.
    const Transform& eye = camera.Object();
    StubReceiver target(60, 20);
    // Eight units straight ahead, so the point projects to the middle of the view, well away from
    // its edges.
    target.m_position = eye.Position() + eye.Forward() * 8;
    numbers.OnCurrentWeaponHit(target);
    const HitScoreDisplay& stack = *numbers.StackOf(60);
    // Taken in the same frame as the hit, so the camera has not moved and both positions come from
    // one view.
    const Vector3 point = camera.WorldToScreenPoint(target.m_position);
    const Vector3 placed = stack.Object().Position();
    // Beside the hit, to its right, as the template's offset puts it.
    EXPECT_GT(placed.x, point.x + 10);
    EXPECT_NEAR(placed.y, point.y, 1);
    // Counts enabled labels instead of titles: hidden numbers stay in Titles(), so its size would
    // not tell whether anything is drawn.
    const auto drawn = [&] {
        int count = 0;
        for (const Ref<HitScoreTitle>& title : stack.Titles())
            count += title->Object().Find<Label>()->IsEnabled() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(drawn(), 1);

    // A hit behind the view hides the numbers and leaves the stack where it stood; in sight again, they come back.
    RunFrames(1);
    target.m_position = eye.Position() - eye.Forward() * 8;
    numbers.OnCurrentWeaponHit(target);
    ASSERT_EQ(stack.Titles().size(), 2u);
    EXPECT_EQ(drawn(), 0);
    // An exact comparison: a point behind the eye has no useful screen position, so the stack must
    // not be moved at all while the hit is there.
    EXPECT_EQ(stack.Object().Position(), placed);
    RunFrames(1);
    target.m_position = eye.Position() + eye.Forward() * 8;
    numbers.OnCurrentWeaponHit(target);
    // The two earlier numbers and this new one. The number added while the hit was out of sight
    // was kept and comes back with the rest.
    EXPECT_EQ(drawn(), 3);
}

TEST_F(FightHud, StreakAndHeadshotBannersTakeTurnsAndHoldTheMatchWhileUp) {
    Fight("battle_royale");
    MessageOfKillDisplay& banner = InLevel<MessageOfKillDisplay>();
    // One head shot queues two banners, the streak title first and the head-shot title after it.
    KillWith(Enemy(0), Local(), CharacterDamageTagDetector::PlayerBodyHead);
    RunFrames(1);
    // The flag goes up when a banner is queued, before it is visible. Were it raised only with the
    // banner, the match could go on in the gap.
    EXPECT_TRUE(Service<HudBanners>().isKillMessageDisplaying);
    ASSERT_TRUE(RunUntil([&] { return banner.IsBannerShown(); }, 1));
    EXPECT_EQ(banner.Title(), Translate(Translation::KillTitleComboC1));
    ASSERT_TRUE(RunUntil([&] { return banner.Title() == Translate(Translation::KillTitleHeadshot); }, 4));
    // The flag falls only after both banners have had their turn, so waiting for it also waits for
    // the queue to run dry.
    ASSERT_TRUE(RunUntil([] { return !Service<HudBanners>().isKillMessageDisplaying; }, 4));
    EXPECT_FALSE(banner.IsBannerShown());

    // Three head shots while a banner is up leave the newest streak level and one head-shot line counting three.
    Kill(Enemy(1), &Local());
    RunSeconds(0.5);
    // Enemy(0) and Enemy(1) were kills one and two, so these are three, four and five. No frame
    // runs between them, and the streak title that follows goes straight to the fifth level.
    for (int i = 2; i < 5; ++i)
        KillWith(Enemy(static_cast<std::size_t>(i)), Local(), CharacterDamageTagDetector::PlayerBodyHead);
    ASSERT_TRUE(RunUntil([&] { return banner.Title() == Translate(Translation::KillTitleComboC5); }, 4));
    ASSERT_TRUE(RunUntil([&] { return banner.Title() == Translate(Translation::KillTitleHeadshot); }, 4));
    EXPECT_EQ(banner.HeadshotsLine(), "X3");

    // The streak stops counting at seven, which then repeats.
    for (int i = 5; i < 9; ++i)
        Kill(Enemy(static_cast<std::size_t>(i)), &Local());
    // Five kills so far and four here make nine, held at seven. The counter is read without
    // running a frame, so it is updated within the kill itself.
    EXPECT_EQ(banner.KillsCounterCombo(), 7);
    ASSERT_TRUE(RunUntil([&] { return banner.Title() == Translate(Translation::KillTitleComboInfinity); }, 8));

    // Hiding the HUD lets the match go on at once.
    banner.Object().SetActive(false);
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);
    // Hiding resets the streak too, so a HUD shown again would start counting from zero.
    EXPECT_EQ(banner.KillsCounterCombo(), 0);
}

TEST_F(FightHud, ADuelRoundShowsItsBannerMarksTheRoundAndClearsTheFlagWhenFaded) {
    Fight("duel");
    RoundDisplay& rounds = InLevel<RoundDisplay>();
    EXPECT_EQ(rounds.RoundTitle(), Translate(Translation::Round, 1));
    // The row has a slot for each round that the mode can play, and no more.
    const auto* roundsMode = dynamic_cast<const IGameModeRounds*>(RunningMode());
    ASSERT_NE(roundsMode, nullptr);
    // Five slots must exist, since Child throws on a missing one; only their switches differ. With
    // three rounds, R1 to R3 would be on and R4 and R5 off.
    for (int round = 1; round <= 5; ++round)
        EXPECT_EQ(Child(rounds, fmt::format("Banner/Marks/R{}", round)).IsActiveSelf(), round <= roundsMode->rounds)
            << round;
    // Duels keep the streak banners silent.
    MessageOfKillDisplay& streak = InLevel<MessageOfKillDisplay>();
    KillEnemies();
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);
    // The round's result comes some time after the last death, so the flag is waited for and not
    // expected at once.
    ASSERT_TRUE(RunUntil([] { return Service<HudBanners>().isRoundResultDisplaying; }, 10));
    EXPECT_FALSE(streak.IsBannerShown());
    const GameObject& banner = Child(rounds, "Banner");
    EXPECT_TRUE(banner.IsActiveSelf());
    // Its clip brings it up within half a second.
    RunSeconds(0.5);
    EXPECT_GT(banner.Find<CanvasGroup>()->Alpha(), 0.9f);
    EXPECT_TRUE(FindVisibleElement("RoundBanner/Banner/Ribbon/Title")) << "the HUD goes, the banner stays in sight";
    EXPECT_FALSE(Child(rounds, "Banner/Tie").IsActiveSelf());
    ASSERT_TRUE(RunUntil([] { return !Service<HudBanners>().isRoundResultDisplaying; }, 6));
    EXPECT_FALSE(banner.IsActiveSelf());
    // Switching the banner off is not enough: its alpha must be back at zero as well, so that the
    // next banner starts its fade from nothing.
    EXPECT_EQ(banner.Find<CanvasGroup>()->Alpha(), 0);
    const GameObject& mark = Child(rounds, "Banner/Marks/R1/Mark");
    EXPECT_TRUE(mark.IsActiveSelf());
    EXPECT_EQ(mark.Find<Image>()->GetSprite()->Name(), "check");

    // A tie shows its own line; hiding the HUD while a banner is up lets the mode go on.
    rounds.OnUserRoundResult(2, EGameModeResult::Tie);
    EXPECT_TRUE(Child(rounds, "Banner/Tie").IsActiveSelf());
    EXPECT_TRUE(Service<HudBanners>().isRoundResultDisplaying);
    rounds.Object().SetActive(false);
    EXPECT_FALSE(Service<HudBanners>().isRoundResultDisplaying);
    // Hiding clears the marks of earlier rounds as well; R1 was on until here.
    EXPECT_FALSE(mark.IsActiveSelf());
    rounds.Object().SetActive(true);

    // Each round's clock retitles the banner.
    WaitForNextRound();
    EXPECT_EQ(rounds.RoundTitle(), Translate(Translation::Round, 2));
}

TEST_F(FightHud, TheResultBannersFitTheModeAndTheOutcome) {
    Fight("battle_royale");
    GameResultDisplayCanvas& result = InLevel<GameResultDisplayCanvas>();
    struct Case {
        const char* modeId;
        EGameModeResult outcome;
        std::vector<std::string> banners;
    };
    // The mode is passed to the handler as an argument, so the outcomes of six modes can be
    // checked inside one running battle royale.
    for (const Case& test : {Case{"battle_royale", EGameModeResult::Victory, {"Victory/BR"}},
                             Case{"free_for_all", EGameModeResult::Victory, {"Victory/BR"}},
                             Case{"free_for_all", EGameModeResult::Defeat, {"Lose/BR"}},
                             Case{"team_royale", EGameModeResult::Defeat, {"Lose/Team"}},
                             Case{"duel", EGameModeResult::Defeat, {"Lose/You"}},
                             Case{"tutorial", EGameModeResult::Victory, {"Victory/Tutorial"}},
                             Case{"team_deathmatch", EGameModeResult::Tie, {"Lose/Tie"}}}) {
        // Hiding puts the backgrounds away; the level's banners are not reused from one match to the next.
        result.Object().SetActive(false);
        result.Object().SetActive(true);
        for (const std::string path : {"Victory/BR", "Victory/Team", "Victory/You", "Victory/Tutorial", "Lose/BR",
                                       "Lose/Team", "Lose/You", "Lose/Tie"})
            Child(result, path).SetActive(false);
        IGameMode* mode = Game::Config().TryGetGameModeById(test.modeId);
        ASSERT_NE(mode, nullptr) << test.modeId;
        result.OnCompletedGameResult(*mode, test.outcome);
        // All eight banners are looked at in every case, so a second one shown beside the right
        // one fails as well.
        for (const std::string path : {"Victory/BR", "Victory/Team", "Victory/You", "Victory/Tutorial", "Lose/BR",
                                       "Lose/Team", "Lose/You", "Lose/Tie"}) {
            const bool expected = std::ranges::find(test.banners, path) != test.banners.end();
            EXPECT_EQ(Child(result, path).IsActiveSelf(), expected) << test.modeId << " " << path;
        }
        EXPECT_EQ(Child(result, "VictoryBG").IsActiveSelf(), test.outcome == EGameModeResult::Victory);
        // A tie takes its banner from the "Lose" group but has a background of its own, so the
        // three backgrounds follow the outcome and not the group.
        EXPECT_EQ(Child(result, "TieBG").IsActiveSelf(), test.outcome == EGameModeResult::Tie);
        EXPECT_EQ(Child(result, "LoseBG").IsActiveSelf(), test.outcome == EGameModeResult::Defeat);
    }
}

TEST_F(FightHud, TaskBannersComeInOrderWithTheRightTitleAndOnlyARewardThatExists) {
    Fight("battle_royale");
    GameTaskDisplayCanvas& tasks = InLevel<GameTaskDisplayCanvas>();
    // This task has no rewards and the next one has 250 gold, so the descriptions differ in
    // whether a "+" part appears.
    TaskConfig hard{.taskDescriptionKey = "quest_banner_title", .type = TypeTask::DailyHard};
    TaskConfig weekly{.taskDescriptionKey = "quest_banner_title",
                      .type = TypeTask::Weekly,
                      .rewards = {{.resourceType = EResourceType::Gold, .amount = 250}}};
    tasks.OnCompletedTaskEvent(hard);
    // Queued in the same frame as the first. The two must be shown one after the other in the
    // order in which they were reported.
    tasks.OnCompletedTaskEvent(weekly);
    ASSERT_TRUE(RunUntil([&] { return tasks.IsBannerShown(); }, 1));
    EXPECT_EQ(tasks.Title(), Translate(Translation::QuestBannerDaily) + " " + Translate(Translation::QuestBannerTitle));
    EXPECT_EQ(tasks.Description().find('+'), std::string_view::npos);
    // One full turn, showing and closing, plus 0.1 s of margin; by then the second banner must be
    // up without any further call.
    RunSeconds(GameTaskDisplayCanvas::k_showSeconds + GameTaskDisplayCanvas::k_closeSeconds + 0.1);
    ASSERT_TRUE(tasks.IsBannerShown());
    EXPECT_EQ(tasks.Title(),
              Translate(Translation::QuestBannerWeekly) + " " + Translate(Translation::QuestBannerTitle));
    EXPECT_NE(tasks.Description().find("+250 Gold"), std::string_view::npos);
    RunSeconds(GameTaskDisplayCanvas::k_showSeconds + GameTaskDisplayCanvas::k_closeSeconds + 0.1);
    EXPECT_FALSE(tasks.IsBannerShown());
    EXPECT_EQ(tasks.QueuedCount(), 0u);
}

TEST_F(FightHud, TheBattleRoyaleCountsTheLivingThreeFramesAfterADeathAndTheKillsOfWhoIsWatched) {
    Fight("battle_royale");
    LivePlayersStatisticDisplay& live = InLevel<LivePlayersStatisticDisplay>();
    ASSERT_TRUE(live.IsActiveAndEnabled());
    // In this mode the count for the local player's team takes in the opponents too: the death of
    // Enemy(0) lowers it by one.
    const int before = Gameplay().GetCountLiveCharactersInTeam(Local().team);
    EXPECT_EQ(live.LiveText(), std::to_string(before));
    EXPECT_EQ(live.KillsText(), "0");
    Kill(Enemy(0), &Local());
    // Kills are followed within the call, while the count of the living waits for its recount, so
    // this line needs no frame.
    EXPECT_EQ(live.KillsText(), "1");
    // Stops one frame short of the recount, where the old number must still stand. The two frames
    // after it go one past the recount.
    RunFrames(LivePlayersStatisticDisplay::k_recountFrames - 1);
    EXPECT_EQ(live.LiveText(), std::to_string(before));
    RunFrames(2);
    EXPECT_EQ(live.LiveText(), std::to_string(before - 1));
    // Deathmatch counters stay away from a battle royale.
    for (const DM_Team_StatisticDisplay* team : AllInLevel<DM_Team_StatisticDisplay>())
        EXPECT_FALSE(team->Object().IsActiveSelf());
    EXPECT_FALSE(InLevel<MyFrags_StatisticDisplay>().Object().IsActiveSelf());
}

TEST_F(FightHud, TheHitMarkerFlashesForHitsThatAskForItAndAgainOnceTheHudIsShownAnew) {
    Fight("practice");
    // Searched for in the HUD screen and not through InLevel, as the marker is part of that
    // screen.
    const HitMarkerDisplay& marker =
        *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<HitMarkerDisplay>(Inactive::Include);
    const CanvasGroup& flash = marker.Object().Require<CanvasGroup>();
    // Sends the hit through the gameplay object, so the marker's subscription is tested along with
    // its drawing, and returns the alpha two frames later.
    const auto hit = [&](StubReceiver& target) {
        Gameplay().OnCurrentWeaponHit(target);
        RunFrames(2);
        return flash.Alpha();
    };
    StubReceiver quiet(40, 10);
    quiet.m_receiver = ReceiverType::Environment;
    EXPECT_EQ(hit(quiet), 0) << "a receiver that asks for no marker gets none";
    StubReceiver wall(41, 10);
    wall.m_receiver = ReceiverType::Environment;
    // The same kind of receiver as the quiet one. The request for a marker alone decides, not what
    // was hit.
    wall.m_hitmark = true;
    EXPECT_GT(hit(wall), 0.5f);
    // Watching someone else puts a flash away at once.
    ILocalCamera& camera = *Body(Local()).LocalCamera();
    camera.SpectatedCharacterData.Set(Enemies().front());
    // Read without running a frame: the change of the watched character itself has to clear the
    // flash.
    EXPECT_EQ(flash.Alpha(), 0);
    camera.SpectatedCharacterData.Set(&Local());
    // Lets any remaining flash run out, so that the last check can be met only by a new hit.
    RunSeconds(0.6);

    // Another screen takes the HUD's place and gives it back. A marker that stopped listening when
    // hidden has to listen again from here on.
    UI().Show<IEmptyScreen>(true);
    RunFrames(2);
    UI().Show<IHUDScreen>(true);
    RunFrames(2);
    EXPECT_GT(hit(wall), 0.5f) << "shown again, it follows the weapon's hits again";
}

TEST_F(FightHud, ATeamDeathmatchShowsBothScoresWithTheLeaderAndTheOwnFrags) {
    Fight("team_deathmatch");
    EXPECT_FALSE(InLevel<LivePlayersStatisticDisplay>().Object().IsActiveSelf());
    const std::vector<DM_Team_StatisticDisplay*> teams = AllInLevel<DM_Team_StatisticDisplay>();
    ASSERT_EQ(teams.size(), 2u);
    MyFrags_StatisticDisplay& frags = InLevel<MyFrags_StatisticDisplay>();
    ASSERT_TRUE(frags.IsActiveAndEnabled());
    for (const DM_Team_StatisticDisplay* team : teams) {
        ASSERT_TRUE(team->IsActiveAndEnabled());
        EXPECT_EQ(team->CounterText(), "0");
        // At 0 to 0 neither side leads, so a tie must not mark both teams or an arbitrary one.
        EXPECT_FALSE(team->IsLeading());
    }
    Kill(Enemy(0), &Local());
    RunFrames(3);
    EXPECT_EQ(frags.CounterText(), "1");
    const TeamData* own = Gameplay().GetTeamData(Local().team);
    ASSERT_NE(own, nullptr);
    // Needed for the checks below: unless the kill has given the own team points, there is no
    // leader to look for.
    ASSERT_GT(own->Score.Value(), 0);
    int leaders = 0;
    for (const DM_Team_StatisticDisplay* team : teams) {
        leaders += team->IsLeading() ? 1 : 0;
        if (team->IsLeading())
            EXPECT_EQ(team->CounterText(), std::to_string(own->Score.Value()));
    }
    // Counting the leaders catches both wrong ends, no team marked and both marked. The loop has
    // already tied the marked one to the own team's score.
    EXPECT_EQ(leaders, 1);
}

TEST_F(FightHud, TheGlowOfAHitOrAKillFallsBackToNothing) {
    Fight("battle_royale");
    HUDEffectsDisplay& effects = InLevel<HUDEffectsDisplay>();
    Body(Local()).Stats().TryApplyDamage(5, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                         DamageSourceType::Default);
    RunFrames(5);
    // The glow's width is negative while it is visible and zero at rest, so "less than zero" means
    // that it shows.
    EXPECT_LT(effects.OutlineWidth(), 0);
    // Stored while the glow is up, to be compared with the colour of the kill below.
    const Color hit = effects.OutlineColor();
    RunSeconds(2.5);
    EXPECT_EQ(effects.OutlineWidth(), 0);
    // A kill of the watched character glows in another colour.
    Kill(Enemy(0), &Local());
    RunFrames(3);
    EXPECT_LT(effects.OutlineWidth(), 0);
    EXPECT_NE(effects.OutlineColor(), hit);
    // The glow of a kill is gone within a second, while the hit above was given 2.5 s.
    RunSeconds(1);
    EXPECT_EQ(effects.OutlineWidth(), 0);
}

TEST_F(FightHud, ExperienceFromAKillShowsAsALineThatFadesAndOtherRewardsReadAsCoins) {
    Fight("battle_royale");
    InGameRewardDisplay& reward = InLevel<InGameRewardDisplay>();
    const Label& line = *reward.Object().FindChild("Text")->Find<Label>();
    EXPECT_FALSE(reward.IsShowing());
    const float before = Local().XP.Value();
    KillWith(Enemy(0), Local(), CharacterDamageTagDetector::PlayerBodyChest);
    RunFrames(10);
    // The experience is a float and the line shows whole points, so the difference is cut to an
    // integer in the same way before it is compared.
    const int earned = static_cast<int>(Local().XP.Value() - before);
    ASSERT_GT(earned, 0);
    EXPECT_TRUE(reward.IsShowing());
    EXPECT_EQ(line.Text(), fmt::format("+ {} XP", earned));
    RunSeconds(2.5);
    EXPECT_FALSE(reward.IsShowing()) << "the line fades out after about 2.3 s";

    reward.ShowRewarding("LeaguesSystem", EResourceType::Gold, 25);
    RunFrames(3);
    EXPECT_TRUE(reward.IsShowing());
    EXPECT_EQ(line.Text(), "+ 25 COINS");
    // A second reward during the display starts it afresh, so that it still stands 2 s later.
    RunSeconds(1.5);
    reward.ShowRewarding("LeaguesSystem", EResourceType::XP, 10);
    // Three seconds have passed since the gold, more than the 2.3 s a line lasts, but only 1.5 s
    // since the second reward. Without the fresh start the line would be gone by now.
    RunSeconds(1.5);
    EXPECT_TRUE(reward.IsShowing());
    EXPECT_EQ(line.Text(), "+ 10 XP");
}

TEST_F(FightHud, SpeedLinesFollowAFastDiveAndASprint) {
    Fight("battle_royale");
    HUDEffectsDisplay& effects = InLevel<HUDEffectsDisplay>();
    ICharacterHandler& me = Body(Local());
    // Each change is followed at once; the dive's own state may change the speed again in the next frame.
    for (const bool on : {!me.Skydiving().IsSpeedMode.Value(), me.Skydiving().IsSpeedMode.Value()}) {
        me.Skydiving().IsSpeedMode.Set(on);
        EXPECT_EQ(effects.IsSkydiveSpeedLinesPlaying(), on);
        me.Movement().OnSprintStateChangedEvent(on);
        EXPECT_EQ(effects.IsSprintSpeedLinesPlaying(), on);
    }
}

TEST_F(FightHud, TheScopeCoversTheViewOnlyWhileAScopedWeaponIsAimed) {
    Fight("practice");
    ScopeDisplay& scope = InLevel<ScopeDisplay>();
    CharacterHandler& me = Body(Local());
    const auto& slots = me.InventorySlots().SlotsItems();
    // The rifle is found by its scope flag and not by its id. Slots may be empty or hold something
    // other than a weapon, so both are passed over.
    const auto sniper = std::ranges::find_if(slots, [](const Ref<ItemDataInStorage>& item) {
        const auto* weapon = item && item->itemConfig ? item->itemConfig->As<WeaponConfig>() : nullptr;
        return weapon && weapon->aimAsSniperScope;
    });
    // Has to come before the index is taken: for an end iterator the subtraction below would give
    // a slot that does not exist.
    ASSERT_NE(sniper, slots.end()) << "the range hands out a sniper's rifle";
    ASSERT_TRUE(me.InventorySlots().TrySetActiveSlotOfIndex(static_cast<int>(sniper - slots.begin())));
    RunSeconds(0.8);
    // Two different states: the display is visible because the local player is being watched,
    // while the scope picture itself waits for aiming.
    EXPECT_TRUE(scope.IsVisible());
    EXPECT_FALSE(scope.IsScopeShown());

    InputInjector user;
    // The button stays down until it is released below, so the aim is held while the checks run.
    user.SetMouseButton(MouseButton::Right, true);
    ASSERT_TRUE(RunUntil([&] { return me.Aiming().CurrentAimPose() == AimPose::Targeted; }, 2));
    RunFrames(2);
    EXPECT_TRUE(scope.IsScopeShown());
    const DynamicCrosshairDisplay* crosshair =
        UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<DynamicCrosshairDisplay>(Inactive::Include);
    ASSERT_NE(crosshair, nullptr);
    // The scope brings its own sight, so the centre of the normal crosshair must be off while it
    // shows and back once the aim ends.
    EXPECT_FALSE(crosshair->Object().FindChild("Root/Center")->IsActiveSelf());

    user.SetMouseButton(MouseButton::Right, false);
    ASSERT_TRUE(RunUntil([&] { return me.Aiming().CurrentAimPose() != AimPose::Targeted; }, 2));
    RunFrames(2);
    EXPECT_FALSE(scope.IsScopeShown());
    EXPECT_TRUE(crosshair->Object().FindChild("Root/Center")->IsActiveSelf());
}

TEST_F(FightHud, TheBarsMakeWayForTheWeaponPickerAndComeBackAsTheyWere) {
    Fight("battle_royale");
    const UIHidderInRespawn& hider = InLevel<UIHidderInRespawn>();
    const CanvasGroup& group = *hider.Object().Find<CanvasGroup>();
    IRespawnScreen* respawn = UI().Get<IRespawnScreen>();
    ASSERT_NE(respawn, nullptr);
    // The bars answer within Set, without a frame. They also stop taking input, because a group
    // that is merely transparent could still catch clicks meant for the picker.
    respawn->InWeaponsMode.Set(true);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(group.IsInteractable());
    respawn->InWeaponsMode.Set(false);
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.IsInteractable());
}

TEST_F(FightHud, TheFrameRateIsCountedOverItsIntervalAndFollowsTheSetting) {
    Fight("practice");
    FPSDisplay& fps = InLevel<FPSDisplay>();
    Settings& settings = Game::CoreHandle().Session().Settings;
    settings.DisplayFps.Set(true);
    ASSERT_TRUE(fps.Object().IsActiveSelf());
    // Stepped by hand from here.
    fps.SetEnabled(false);
    // 59 frames that make up a second.
    for (int frame = 0; frame < 58; ++frame)
        fps.CountFrame(1.0f / 59);
    // 58 frames of 1/59 s and one longer by 0.0001 s. The extra bit carries the sum just past a
    // second, which rounding in the float additions could otherwise leave short.
    fps.CountFrame(1.0f / 59 + 1e-4f);
    EXPECT_EQ(fps.Text(), "59");
    // The counter's own updating is still disabled here, yet the setting must go on switching its
    // object.
    settings.DisplayFps.Set(false);
    EXPECT_FALSE(fps.Object().IsActiveSelf());
    settings.DisplayFps.Set(true);
    EXPECT_TRUE(fps.Object().IsActiveSelf());
    const PingDisplay& ping = InLevel<PingDisplay>();
    RunSeconds(1.2);
    EXPECT_NE(ping.Text(), "-");
    EXPECT_FALSE(ping.Text().empty());
}

TEST_F(FightHud, TheFeedMarksEachKillByItsWeaponAndNamesOnlyTheLivingWhoLeave) {
    Fight("battle_royale");
    KillsInfoDisplay& feed = InLevel<KillsInfoDisplay>();
    // Gives null for an unknown id, so a missing weapon is reported by the assertion in the loop
    // together with its name.
    const auto weapon = [](std::string_view id) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(id);
        return item ? item->As<WeaponConfig>() : nullptr;
    };
    // Goes by the place on screen: once a line has been reused, the last entry of ActiveMessages
    // need not be the newest.
    const auto newest = [&]() -> KillInfoDisplay& {
        for (const Ref<KillInfoDisplay>& line : feed.ActiveMessages())
            if (line->Object().SiblingIndex() == 0)
                return *line;
        throw std::runtime_error("no line stands first");
    };
    struct Case {
        const char* weaponId;
        bool headshot;
        bool killMark;
    };
    // A head shot shows its own mark whatever the weapon. For a body hit the mallet gets the plain
    // kill mark, and the rifle shows just its weapon icon.
    for (const Case& kill : {Case{"rifle", true, false}, Case{"rifle", false, false}, Case{"mallet", false, true},
                             Case{"mallet", true, false}}) {
        const WeaponConfig* used = weapon(kill.weaponId);
        ASSERT_TRUE(used && used->spriteKillIcon) << kill.weaponId;
        // Only the feed is told. Enemy(0) does not really die and can serve as the victim in every
        // case.
        feed.OnKilledActorByActor(Enemy(0), Local(),
                                  kill.headshot ? CharacterDamageTagDetector::PlayerBodyHead
                                                : CharacterDamageTagDetector::PlayerBodyChest,
                                  used);
        const KillInfoDisplay& line = newest();
        const std::string what = fmt::format("{} headshot={}", kill.weaponId, kill.headshot);
        EXPECT_EQ(IsShown(&Child(line, "Icons/Kill")), kill.killMark) << what;
        EXPECT_EQ(IsShown(&Child(line, "Icons/Headshot")), kill.headshot) << what;
        const GameObject& icon = Child(line, "Icons/Weapon");
        EXPECT_TRUE(IsShown(&icon)) << what;
        EXPECT_EQ(icon.Find<Image>()->GetSprite(), used->spriteKillIcon) << what;
        // Either name may be the player's own, and is drawn alike.
        EXPECT_EQ(Child(line, "Killer").Find<Label>()->GetColor(), line.GetColorNicknameOfCharacter(Local()));
    }
    // The roles are swapped, so the player's name now stands in the "Killed" label and must have
    // the same colour there.
    feed.OnKilledActorByActor(Local(), Enemy(0), CharacterDamageTagDetector::PlayerBodyChest, nullptr);
    EXPECT_EQ(Child(newest(), "Killed").Find<Label>()->GetColor(), newest().GetColorNicknameOfCharacter(Local()));

    // One who leaves alive is named; one already out is not named twice. A fresh feed, so that no line is reused.
    feed.Object().SetActive(false);
    feed.Object().SetActive(true);
    CharacterData& leaver = Enemy(1);
    Gameplay().OnLeftRoomCharacterHandlerEvent(leaver);
    EXPECT_EQ(Child(newest(), "Killer").Find<Label>()->Text(),
              Translate(Translation::PlayerLeftFromMatch, leaver.nickName));
    EXPECT_FALSE(IsShown(&Child(newest(), "Killed")));
    CharacterData& fallen = Enemy(2);
    Kill(fallen, nullptr);
    RunFrames(1);
    const KillInfoDisplay* died = &newest();
    // Taken after the death has been listed, so the number and the newest line can be compared
    // once the same character leaves.
    const std::size_t lines = feed.ActiveMessages().size();
    Gameplay().OnLeftRoomCharacterHandlerEvent(fallen);
    EXPECT_EQ(feed.ActiveMessages().size(), lines);
    // Checks the object as well as the number of lines, since a reused line would leave the number
    // unchanged.
    EXPECT_EQ(&newest(), died);
    EXPECT_EQ(Child(*died, "Killer").Find<Label>()->Text(), Translate(Translation::IsDied, fallen.nickName));
}

TEST_F(FightHud, TheTutorialShowsNoCountdownNoFeedAndNoStreak) {
    Fight("tutorial");
    const CountdownTimerNetwork* clock = RunningMode()->TryGetGameModeTimer();
    // Proves that there is a running clock to show. Without it the hidden timer below would prove
    // nothing.
    ASSERT_TRUE(clock && clock->IsOn()) << "the tutorial has a clock of its own";
    const EveryLevelRootUI& root = InLevel<EveryLevelRootUI>();
    ASSERT_TRUE(root.IsActiveAndEnabled());
    RunSeconds(1.5);
    EXPECT_FALSE(Child(root, "Timer").IsActiveSelf());
    EXPECT_FALSE(Child(root, "Preparing").IsActiveSelf());

    KillsInfoDisplay& feed = InLevel<KillsInfoDisplay>();
    MessageOfKillDisplay& streak = InLevel<MessageOfKillDisplay>();
    // The three ways into the feed, a kill, a death and a leaving, are called directly; each has
    // to be refused in this mode.
    feed.OnKilledActorByActor(Local(), Local(), CharacterDamageTagDetector::PlayerBodyHead, nullptr);
    feed.OnDiedActor(Local(), CharacterDamageTagDetector::PlayerBodyChest);
    feed.OnLeftRoomCharacterHandler(Local());
    EXPECT_TRUE(feed.ActiveMessages().empty());
    // Real kills by the player this time, so the streak is silenced on the path that would
    // otherwise count it.
    for (CharacterData* one : Gameplay().CharactersData())
        if (!one->isLocalUser && !one->isDead)
            Kill(*one, &Local());
    RunSeconds(0.5);
    EXPECT_EQ(streak.KillsCounterCombo(), 0);
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);
    EXPECT_FALSE(streak.IsBannerShown());
}

TEST_F(FightHud, CountersAndTheScopeFollowWhomTheCameraWatches) {
    Fight("team_royale");
    LivePlayersStatisticDisplay& live = InLevel<LivePlayersStatisticDisplay>();
    ASSERT_TRUE(live.IsActiveAndEnabled());
    // Teams count both sides: green the own living, red the enemies'.
    const GameplayData& gameplay = Gameplay();
    // There may be more than one enemy team, so the living of all of them are added up for the red
    // number.
    int enemies = 0;
    for (const Team team : Local().enemyTeams)
        enemies += gameplay.GetCountLiveCharactersInTeam(team);
    EXPECT_EQ(live.LiveText(), fmt::format("<color=#45FD99>{}</color>/<color=#F21449>{}</color>",
                                           gameplay.GetCountLiveCharactersInTeam(Local().team), enemies));

    CharacterData* mate = nullptr;
    for (CharacterData* one : gameplay.CharactersData())
        if (!one->isLocalUser && one->team == Local().team)
            mate = one;
    ASSERT_NE(mate, nullptr) << "teams are pairs";
    CharacterData& foe = Enemy(0);
    // Two different numbers, so the text alone tells whose kills are being shown.
    mate->Kills.Set(3);
    foe.Kills.Set(5);
    ScopeDisplay& scope = InLevel<ScopeDisplay>();
    EXPECT_TRUE(scope.IsVisible());

    ILocalCamera& camera = *Body(Local()).LocalCamera();
    ASSERT_TRUE(camera.TrySwitchCameraToCharacter(*mate));
    // Read right after the switch, so the counter has to take over the new character's kills
    // within the call and not wait for their next change.
    EXPECT_EQ(live.KillsText(), "3");
    EXPECT_FALSE(scope.IsVisible()) << "nothing of the scope while another is watched";
    ASSERT_TRUE(camera.TrySwitchCameraToCharacter(foe));
    EXPECT_EQ(live.KillsText(), "5");
    // Only the one watched last is heard.
    mate->Kills.Set(4);
    // A subscription left on the character watched before would put 4 here.
    EXPECT_EQ(live.KillsText(), "5");
    foe.Kills.Set(6);
    EXPECT_EQ(live.KillsText(), "6");

    camera.ReturnCameraToLocalCharacter();
    EXPECT_EQ(live.KillsText(), std::to_string(Local().Kills.Value()));
    EXPECT_TRUE(scope.IsVisible());
    // The same check for the way back: the foe is no longer watched, so its new kill must not
    // reach the text.
    foe.Kills.Set(7);
    EXPECT_EQ(live.KillsText(), std::to_string(Local().Kills.Value()));
}

TEST_F(FightHud, ADeathmatchStreakEndsWithTheOwnDeathAndNothingIsAnnouncedOnceTheClockHasRunOut) {
    Fight("team_deathmatch");
    MessageOfKillDisplay& streak = InLevel<MessageOfKillDisplay>();
    Kill(Enemy(0), &Local());
    Kill(Enemy(1), &Local());
    // Both kills count at once, although no banner has come up yet.
    EXPECT_EQ(streak.KillsCounterCombo(), 2);
    EXPECT_TRUE(Service<HudBanners>().isKillMessageDisplaying);
    Kill(Local(), &Enemy(2));
    // The own death ends everything together: the streak, the queue, a visible banner and the hold
    // on the match. A flag left up would keep the match waiting for a banner that never comes.
    EXPECT_EQ(streak.KillsCounterCombo(), 0);
    EXPECT_EQ(streak.QueuedCount(), 0u);
    EXPECT_FALSE(streak.IsBannerShown());
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);

    // A banner whose turn comes after the clock has stopped is dropped, and the end of the match waits no longer.
    streak.OnKilledActorByActor(Enemy(3), Local(), CharacterDamageTagDetector::PlayerBodyHead, nullptr);
    // The banner is queued and already holds the match; the clock is stopped next, before its turn
    // comes.
    EXPECT_TRUE(Service<HudBanners>().isKillMessageDisplaying);
    RunFrames(2);
    RunningMode()->TryGetGameModeTimer()->Stop();
    RunSeconds(0.4);
    EXPECT_FALSE(streak.IsBannerShown());
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);
    EXPECT_EQ(streak.QueuedCount(), 0u);
    // Nor is a later kill or task announced.
    const int counted = streak.KillsCounterCombo();
    streak.OnKilledActorByActor(Enemy(3), Local(), CharacterDamageTagDetector::PlayerBodyHead, nullptr);
    streak.OnCompletedDailyTask(TaskConfig{.taskDescriptionKey = "quest_banner_title", .type = TypeTask::DailyHard});
    EXPECT_EQ(streak.KillsCounterCombo(), counted);
    EXPECT_EQ(streak.QueuedCount(), 0u);
    EXPECT_FALSE(Service<HudBanners>().isKillMessageDisplaying);
}

} // namespace
} // namespace game
