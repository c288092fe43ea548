/*
 * Checks a bot's mind inside running matches: which minds are registered and think, how kits are
 * chosen, what death and replanning do, and when the senses run. Tests on the duel fixture change
 * the bot's stats and items directly, let frames pass so that the mind notices, and then read the
 * first action of its plan. The other two fixtures choose their own mode, for a wall that blocks a
 * bot's way, for skydiving and for the registry's start and stop. Without frames in between, a
 * changed fact need not have reached the plan yet.
 */
#include "game/ai/actions/planners.h"
#include "game/ai/bot_fixture.h"
#include "game/data/api/entity_libary_config.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/built_pieces.h"

namespace game {
namespace {

class BotAITest : public BotFixture {
protected:
    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }

    static void Give(std::string_view id) {
        ASSERT_TRUE(Body(BotRecord()).ItemsStorage().TryPushItem(Item(id), 1, 0)) << id;
    }

    // Hits for at most 10 at a time, and for the exact rest at the end, so health is not asked to
    // fall below the target: from 25 to 10 the hits are 10 and 5. The loop reads the stat again
    // after each hit instead of counting hits.
    static void HurtTo(float health) {
        ICharacterStats& stats = Body(BotRecord()).Stats();
        while (stats.Health() > health)
            stats.TryApplyDamage(std::min(10.0f, stats.Health() - health), nullptr,
                                 CharacterDamageTagDetector::PlayerBodyChest, nullptr, DamageSourceType::Default);
    }

    static void LowerArmorTo(float armor) {
        ICharacterStats& stats = Body(BotRecord()).Stats();
        while (stats.Armor() > armor)
            stats.TryApplyDamage(std::min(5.0f, stats.Armor() - armor), nullptr,
                                 CharacterDamageTagDetector::PlayerBodyChest, nullptr, DamageSourceType::Default);
    }

    static IActionBase* ItemPlan() { return Bot().ItemHandlingBrain().FirstActionFromPlan(); }
    // Counts from 1 in the order of the item brain's list, so the numbers used in these tests
    // depend on that order.
    static IActionBase* ItemAction(int number) { return Bot().ItemHandlingBrain().Actions()[number - 1].get(); }

    /// The plan is that action, or, where the bot chose to use the kit at once, the wait while that kit is in use.
    static bool Chose(int action, std::string_view kit) {
        // The kit's id is compared too, so that waiting on a different kit does not pass for the
        // expected choice.
        const KitUsingData* inUse = Body(BotRecord()).KitsManager().CurrentUsingKitData();
        return ItemPlan() == ItemAction(action) ||
               (ItemPlan() == ItemAction(5) && inUse && inUse->kitConfig && inUse->kitConfig->entityId == kit);
    }
};

TEST_F(BotAITest, EveryCharacterHasAMindButOnlyTheLocalBotThinks) {
    AIUpdate& update = Runner().AIUpdate();
    EXPECT_EQ(update.Count(), Gameplay().CharactersData().size()) << "players too are registered";
    // Registering a bot twice, or passing null to either call, must leave the count as it was.
    update.RegisterBot(&Bot());
    update.RegisterBot(nullptr);
    update.UnregisterBot(nullptr);
    EXPECT_EQ(update.Count(), Gameplay().CharactersData().size());

    RunSeconds(1);
    EXPECT_NE(dynamic_cast<DefaultActionPlanner*>(Bot().Brain().FirstActionFromPlan()), nullptr)
        << "a bot on the ground runs the default planner";
    // The player's mind is registered as well, but a second of frames must leave both of its
    // brains without a plan.
    BotAI& players = *Body(Local()).BotAI();
    EXPECT_EQ(players.Brain().FirstActionFromPlan(), nullptr);
    EXPECT_EQ(players.ItemHandlingBrain().FirstActionFromPlan(), nullptr);
}

TEST_F(BotAITest, TheItemBrainUsesKitsBeforeItWaitsAndTheMedKitFirst) {
    RunSeconds(1);
    EXPECT_EQ(ItemPlan(), ItemAction(1)) << "nothing to do";

    // The duel starts without armour: with it made full, the kit is not needed.
    ASSERT_TRUE(Body(BotRecord()).Stats().TryAddArmor(100, true, false));
    RunSeconds(0.5);
    EXPECT_EQ(ItemPlan(), ItemAction(1)) << "nothing to do";

    Give("armor_kit");
    RunSeconds(0.5);
    EXPECT_EQ(ItemPlan(), ItemAction(1)) << "full armour needs no kit";
    // 5 lies below 12, the lowest threshold for low armour that the next test allows, so the kit
    // is needed whatever the bot's threshold is. HurtTo(10) below relies on the same bound for
    // health.
    LowerArmorTo(5);
    RunSeconds(0.5);
    EXPECT_TRUE(Chose(3, "armor_kit"));

    // The armour kit is put back, so that both kits are needed at once.
    IKitsManager& kits = Body(BotRecord()).KitsManager();
    if (kits.CurrentUsingKitData())
        kits.ForceStopUsingCurrentKit(false);
    RunSeconds(0.2);
    // The kit may have been used up in the meantime, so another is given if none is left.
    if (!Body(BotRecord()).ItemsStorage().ExistItemInStorage(Item("armor_kit")))
        Give("armor_kit");
    // No frame runs between here and the last damage, so the bot first thinks again when both kits
    // are in its storage and both are needed.
    LowerArmorTo(5);
    Give("med_kit");
    HurtTo(10);
    RunSeconds(0.5);
    EXPECT_TRUE(Chose(2, "med_kit")) << "of two kits needed, the med kit comes first";
}

TEST_F(BotAITest, ThresholdsOfLowHealthAndArmourStayWithinTheirRange) {
    for (int i = 0; i < 12; ++i) {
        const BotMemory& memory = Bot().Memory();
        EXPECT_THAT(memory.GetLowHealthValue(), testing::AllOf(testing::Ge(12), testing::Le(62)));
        EXPECT_THAT(memory.GetLowArmorValue(), testing::AllOf(testing::Ge(12), testing::Le(62)));
        // Each round checks before it counts, so the thresholds are tried after none to eleven
        // further uses of each kit.
        Bot().Memory().IncrementUsedMedKitCounter();
        Bot().Memory().IncrementUsedArmorKitCounter();
    }
}

TEST_F(BotAITest, DeathDropsThePlansAndTheBotStandsStill) {
    RunSeconds(1);
    ASSERT_NE(Bot().Brain().FirstActionFromPlan(), nullptr);
    Kill(BotRecord(), &Local());
    // Checked before any frame runs: the death itself must drop the plans. The half second that
    // follows then shows that no new ones are made.
    EXPECT_EQ(Bot().Brain().FirstActionFromPlan(), nullptr);
    EXPECT_EQ(ItemPlan(), nullptr);
    RunSeconds(0.5);
    EXPECT_EQ(Bot().Brain().FirstActionFromPlan(), nullptr) << "a dead bot does not tick";
}

TEST_F(BotAITest, AWarmBotPlansAndTicksWithoutAllocating) {
    RunSeconds(1);
    BotAI& bot = Bot();
    // Resetting both brains and requesting an update makes each call plan from nothing, instead of
    // carrying on with an action already chosen.
    const auto replan = [&bot] {
        bot.Brain().Reset();
        bot.ItemHandlingBrain().Reset();
        bot.SetPlannersUpdatePending(true);
        bot.OnPreInputUpdate(1.0f / 60);
    };
    // One uncounted call warms the bot up; the ten that follow must allocate nothing.
    replan();
    EXPECT_EQ(CountAllocations([&] {
                  for (int i = 0; i < 10; ++i)
                      replan();
              }),
              0u);
    // Guards the count above, which would also be zero if the bot had planned nothing.
    EXPECT_NE(bot.Brain().FirstActionFromPlan(), nullptr);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(BotAITest, ATurnSensesOnlyForALocalDynamicBotAndAtMostEveryFifthOfASecond) {
    RunSeconds(1);
    BotAIUpdater updater(Bot());
    BotAIUpdater players(*Body(Local()).BotAI());
    EXPECT_TRUE(updater.IsValid());
    EXPECT_FALSE(players.IsValid()) << "the player's own character is not a bot";

    // Clears the request for a planner update, takes one turn and reads the request again: a turn
    // that sensed has set it.
    const auto senses = [&](BotAIUpdater& turn, bool force) {
        turn.BotAI()->SetPlannersUpdatePending(false);
        turn.ProcessingNonRoutine(force);
        return turn.BotAI()->PlannersUpdatePending();
    };
    // No frame runs between these four calls, so the clock stands still and the second comes too
    // soon. The 0.25 seconds further down exceed the interval of 0.2.
    EXPECT_TRUE(senses(updater, false));
    EXPECT_FALSE(senses(updater, false)) << "too soon";
    EXPECT_TRUE(senses(updater, true)) << "unless forced";
    EXPECT_FALSE(senses(players, true));
    RunSeconds(0.25);
    EXPECT_TRUE(senses(updater, false));
}

TEST_F(BotAITest, AStillBotLeavesItsSnapshotAsTheFrameBeganIt) {
    // Its own mind would walk it, now that its actions act.
    Runner().AIUpdate().UnregisterBot(&Bot());
    RunSeconds(1);
    // On its way back to its path, the look waits a second before it gives any input.
    Bot().Sight().SetPosMode({});
    Bot().Sight().SetDefaultMode(false);
    Bot().Sight().OnTick(0.01f);
    InputSnapshot& snapshot = Bot().ControlDump().Snapshot();
    // Both paths must lead to the same object, or the values written below would not be those that
    // the character's input reads.
    EXPECT_EQ(&snapshot, &Body(BotRecord()).InputManager().BotSnapshot());
    snapshot.look = {0.3f, -0.2f};
    snapshot.moveDirection = {0.5f, 0.5f};
    snapshot.isRequiredMovement = true;
    // The tick must clear the request to move, yet keep the look and the direction that were
    // already there.
    Bot().ControlDump().OnTick();
    EXPECT_FALSE(snapshot.isRequiredMovement);
    EXPECT_EQ(snapshot.look, (Vector2{0.3f, -0.2f}));
    EXPECT_EQ(snapshot.moveDirection, (Vector2{0.5f, 0.5f}));
}

} // namespace
} // namespace game

namespace game {
namespace {

// Derives from MatchFlow directly, because BotFixture starts a duel in its constructor and these
// tests choose their mode.
class SkydivingBotsTest : public MatchFlow {};

class TeamBotsTest : public MatchFlow {};

TEST_F(TeamBotsTest, ABotShootsDownAnEnemysPieceInItsWay) {
    Play("team_deathmatch");
    CharacterHandler& bot = Body(*Enemies()[0]);
    // Everyone else stands still far away, out of sight.
    for (CharacterData* other : Gameplay().CharactersData()) {
        if (other->characterHandler.Get() == &bot)
            continue;
        // Without its mind a bot stays where it is put, so it can neither walk back into sight nor
        // shoot the wall itself.
        if (BotAI* mind = Body(*other).BotAI())
            Runner().AIUpdate().UnregisterBot(mind);
        Body(*other).Teleport({0, 40, 60}, {});
    }
    RunSeconds(1);

    // A wall of the player's across the way, a few metres before the bot: its middle lies below the bot's eye.
    using namespace HashtableKeys;
    // The sender is the local player's view, which makes the wall a piece of the bot's enemy.
    const NetworkTable table{{k_BuildingSystem_RotationChild, Quaternion::Identity()},
                             {k_BuildingSystem_PlacedOnEnvironment, true},
                             {k_BuildingSystem_InstantiateServerTime, Net().ServerTime()},
                             {k_BuildingSystem_SenderNetworkViewId, Local().networkView->Id()}};
    const Transform& root = bot.Root();
    ASSERT_NE(
        Net().Instantiate("PlacedWall", root.Position() + root.Forward() * 6, root.Rotation(), NetworkArray{table}),
        nullptr);
    const auto standing = [] { return World::Get().FindAll<PlaceInstantiatedHandle>().size(); };
    RunFrames(1);
    // The wall must be the one piece standing, so that a count of zero later means that it fell.
    ASSERT_EQ(standing(), 1u);
    // In short bursts with pauses between them, which take a while to bring a wall down.
    EXPECT_TRUE(RunUntil([&] { return standing() == 0; }, 30)) << "the bot shoots the wall down";
}

TEST_F(SkydivingBotsTest, BotsOnThePlatformPlanTheirSkydive) {
    Play("battle_royale");
    RunSeconds(1);
    int bots = 0;
    for (const CharacterData* record : Enemies()) {
        // Counts just the dynamic bots that are simulated locally.
        if (record->characterHandler->BotMode() != BotMode::Dynamic || !record->characterHandler->IsLocalActor())
            continue;
        ++bots;
        BotAI& bot = *Body(*record).BotAI();
        ASSERT_FALSE(record->characterHandler->Skydiving().SkydiveCompleted());
        EXPECT_NE(dynamic_cast<SkydivingActionPlanner*>(bot.Brain().FirstActionFromPlan()), nullptr);
    }
    // Without this, a match whose characters were all skipped by the loop would pass.
    EXPECT_GT(bots, 1);
}

TEST_F(SkydivingBotsTest, EveryMatchStartsWithAnEmptyRegistryAndEndsWithOne) {
    Play("duel");
    AIUpdate& update = Runner().AIUpdate();
    EXPECT_TRUE(update.IsProcessing());
    EXPECT_EQ(update.Count(), Gameplay().CharactersData().size());
    // Stopping must also empty the registry, so that no mind of this match is left in it.
    update.StopProcess();
    EXPECT_FALSE(update.IsProcessing());
    EXPECT_EQ(update.Count(), 0u);
}

} // namespace
} // namespace game
