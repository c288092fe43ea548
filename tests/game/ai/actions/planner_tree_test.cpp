/*
 * Checks which action each planner of a bot's tree picks in worlds described as sets of true
 * facts. A mirror planner copies the goal, preconditions, effects and costs of a live planner,
 * reads its facts from a map in the fixture and is searched again for each row of a table. Actions
 * are named by their place in the planner's list, counted from 1, so reordering a list changes the
 * numbers that the tables expect. The later tests run the real bot instead, for its patrol and
 * rest, its claims on loot boxes and its allocations once warm.
 */
#include <map>
#include <set>

#include "game/ai/actions/item_handling_actions.h"
#include "game/ai/actions/planners.h"
#include "game/ai/actions/travel_actions.h"
#include "game/ai/bot_fixture.h"
#include "game/world/loot/loot_box.h"

namespace game {
namespace {

using enum EWorldProperties;

/// An action with the declaration of one of the tree's, and nothing to do.
class Copy final : public ActionBase {
    void ExecuteInternal(float) override {}
    void OnExitToActionInternal(IActionBase*) override {}
};

/// A planner with the very goal, actions and costs of one planner of a bot's tree, in its order, over facts that the
/// test sets: its searches answer what the tree chooses in a world the test describes.
class Mirror final : public ActionPlanner {
public:
    // Keeps references to both arguments: the original planner and the map must outlive the
    // mirror.
    Mirror(const ProblemSolver& original, std::map<EWorldProperties, bool>& facts)
        : m_original(original), m_facts(facts) {}

    void SetUp(BotAI& bot) {
        SetTargetState(m_original.Target());
        ProblemSolver::Setup(bot, m_state);
    }

    /// The number of the tree's action that the search picks, from 1, or 0 for no plan.
    int Choose(std::initializer_list<EWorldProperties> trueFacts) {
        // Clears what earlier rows set, since the map is shared by all rows and mirrors of a test.
        // A row may name a fact that this planner does not use; it gets an entry in the map but no
        // evaluator, and so has no say in the search.
        for (auto& [id, value] : m_facts)
            value = false;
        for (EWorldProperties id : trueFacts)
            m_facts[id] = true;
        Resolve();
        // Finds the chosen action by address, so two actions with equal declarations are still
        // told apart. If the third entry is the one picked, i is 2 and the result is 3; without a
        // plan no entry matches and the loop falls through to 0.
        for (std::size_t i = 0; i < Actions().size(); ++i)
            if (Actions()[i].get() == FirstActionFromPlan())
                return static_cast<int>(i) + 1;
        return 0;
    }

private:
    void AddEvaluators() override {
        // A set, because the same fact usually stands in several actions and in the goal, and one
        // evaluator for each is enough.
        std::set<EWorldProperties> ids;
        for (const Property& goal : m_original.Target().Properties())
            ids.insert(goal.Id);
        for (const auto& action : m_original.Actions()) {
            for (const Property& fact : action->Preconditions().Properties())
                ids.insert(fact.Id);
            for (const Property& fact : action->Effects().Properties())
                ids.insert(fact.Id);
        }
        // Indexing the map creates a missing fact as false. Flag keeps a reference to that value,
        // which stays valid because a std::map does not move its entries when others are added;
        // Choose can therefore change the facts without setting the planner up again.
        for (EWorldProperties id : ids)
            AddEvaluator(id, std::make_unique<Flag>(m_facts[id]));
    }

    void AddActions() override {
        // Keeps the original's order, on which the numbers returned by Choose depend.
        for (const auto& original : m_original.Actions()) {
            IActionBase& action = AddAction(std::make_unique<Copy>());
            action.SetCost(original->Cost());
            for (const Property& fact : original->Preconditions().Properties())
                action.AddPrecondition(fact.Id, fact.Value);
            for (const Property& fact : original->Effects().Properties())
                action.AddEffect(fact.Id, fact.Value);
        }
    }

    const ProblemSolver& m_original;
    std::map<EWorldProperties, bool>& m_facts;
    PropertyStorage m_state;
};

class PlannerTreeTest : public BotFixture {
protected:
    // Planners are themselves actions of the planner above them, so a nested one is reached by
    // casting an entry of its parent's list. The number counts from 1, as in the tables.
    template <typename T>
    static T& Nested(const ProblemSolver& parent, int number) {
        T* planner = dynamic_cast<T*>(parent.Actions()[number - 1].get());
        EXPECT_NE(planner, nullptr) << typeid(T).name() << " at " << number;
        return *planner;
    }

    static SkydivingActionPlanner& Skydiving() { return Nested<SkydivingActionPlanner>(Bot().Brain(), 1); }
    static DefaultActionPlanner& Default() { return Nested<DefaultActionPlanner>(Bot().Brain(), 2); }
    static TravelingActionPlanner& Traveling() { return Nested<TravelingActionPlanner>(Default(), 1); }

    std::unique_ptr<Mirror> MirrorOf(const ProblemSolver& original) {
        auto mirror = std::make_unique<Mirror>(original, m_facts);
        mirror->SetUp(Bot());
        return mirror;
    }

    // One row of a table: facts not listed are false, the text is shown when the row fails, and a
    // chosen number of 0 expects that no plan is found.
    struct Case {
        const char* world;
        std::initializer_list<EWorldProperties> trueFacts;
        int chosen;
    };

    void ExpectChoices(const ProblemSolver& original, std::initializer_list<Case> cases) {
        auto mirror = MirrorOf(original);
        for (const Case& row : cases)
            EXPECT_EQ(mirror->Choose(row.trueFacts), row.chosen) << row.world;
    }

    std::map<EWorldProperties, bool> m_facts;
    WarningLog m_warnings;
};

TEST_F(PlannerTreeTest, TheBrainSkydivesFirstAndThenLivesByTheDefaultPlanner) {
    ExpectChoices(Bot().Brain(), {
                                     {"in the air", {}, 1},
                                     {"landed", {SkydiveCompletedStage}, 2},
                                 });
    ExpectChoices(Skydiving(), {
                                   {"on the platform", {SkydiveWaitStage}, 1},
                                   {"jumped", {SkydiveActiveStage}, 2},
                               });
}

// Rows that differ by one fact show what outranks what. Danger alone picks 2, but with an enemy
// and a gun the choice is 7; adding an item to that enemy and gun moves it to 5, while an item
// alone stays with travelling, 1.
TEST_F(PlannerTreeTest, TheDefaultPlannerGathersBeforeItFightsAndFightsBeforeItTravels) {
    ExpectChoices(
        Default(),
        {
            {"nothing about", {}, 1},
            {"danger heard", {Danger}, 2},
            {"a piece seen, gun in hand", {HasDetectedBuildingModule, IH_CurrentWeaponIsFirearm}, 3},
            {"a piece seen, mallet in hand", {HasDetectedBuildingModule, IH_CurrentWeaponIsMelee}, 4},
            {"an enemy and an item", {HasEnemy, IH_CurrentWeaponIsFirearm, DetectedItemToGather}, 5},
            {"a box just opened", {CaseAfterOpenLootBoxWaiting, HasEnemy, IH_CurrentWeaponIsFirearm}, 6},
            {"an enemy, gun in hand", {HasEnemy, IH_CurrentWeaponIsFirearm}, 7},
            {"an enemy, mallet in hand", {HasEnemy, IH_CurrentWeaponIsMelee}, 8},
            {"the nearest enemy, mallet in hand", {HasEnemy, HasNearestEnemy, IH_CurrentWeaponIsMelee}, 9},
            {"an enemy and danger, gun in hand", {HasEnemy, Danger, IH_CurrentWeaponIsFirearm}, 7},
            {"a piece and an enemy, gun in hand", {HasDetectedBuildingModule, HasEnemy, IH_CurrentWeaponIsFirearm}, 7},
            {"an item alone is gathered on the way", {DetectedItemToGather}, 1},
            {"a kit due, an item and an enemy",
             {IH_CaseStartedDelayBeforeUseKit, DetectedItemToGather, HasEnemy, IH_CurrentWeaponIsFirearm},
             10},
            {"a kit in use, an item and an enemy",
             {IH_ActiveProcessKit, DetectedItemToGather, HasEnemy, IH_CurrentWeaponIsFirearm},
             11},
            {"an enemy and nothing to fight with", {HasEnemy}, 0},
        });
}

TEST_F(PlannerTreeTest, TravelRestsAfterAPatrolAndGathersOrInspectsFirst) {
    ExpectChoices(Traveling(), {
                                   {"nothing about", {}, 2},
                                   {"tired", {NeedRest}, 1},
                                   {"an item while tired", {NeedRest, DetectedItemToGather}, 3},
                                   {"a box just opened", {CaseAfterOpenLootBoxWaiting, DetectedItemToGather}, 4},
                                   {"an enemy seen lately", {HasLatestDetectedEnemy, NeedRest}, 5},
                               });
    ExpectChoices(Nested<DangerActionPlanner>(Default(), 2),
                  {
                      {"heard and hit", {Danger, DangerBySound, DangerByDamage}, 1},
                      {"hit", {Danger, DangerByDamage}, 2},
                  });
}

// The gathering planner stands in the tree twice, as number 5 of the default planner and number 3
// of the travelling one. Both must choose alike, and differ in their FreeTravelingState.
TEST_F(PlannerTreeTest, ASeenItemComesBeforeASeenBoxAndASeenBoxBeforeAHeardOne) {
    for (const ProblemSolver* gather : {static_cast<ProblemSolver*>(&Nested<GatherItemActionPlanner>(Default(), 5)),
                                        static_cast<ProblemSolver*>(&Nested<GatherItemActionPlanner>(Traveling(), 3))})
        ExpectChoices(
            *gather,
            {
                {"ammo and a box", {DetectedItemToGather, HasDetectedAmmo, HasDetectedLootBoxVisual}, 2},
                {"a kit", {DetectedItemToGather, HasDetectedArmorKit}, 4},
                {"a box seen and heard", {DetectedItemToGather, HasDetectedLootBoxVisual, HasDetectedLootBoxSound}, 5},
                {"a box heard", {DetectedItemToGather, HasDetectedLootBoxSound}, 6},
            });
    EXPECT_FALSE(Nested<GatherItemActionPlanner>(Default(), 5).FreeTravelingState());
    EXPECT_TRUE(Nested<GatherItemActionPlanner>(Traveling(), 3).FreeTravelingState());
}

TEST_F(PlannerTreeTest, ABotOnTheGroundRunsTheDefaultPlannerAndFightsOnlyWhatItSees) {
    RunSeconds(1);
    EXPECT_EQ(Bot().Brain().FirstActionFromPlan(), &Default());
    const IActionBase* chosen = Default().FirstActionFromPlan();
    // Whether the bot has noticed the player after a second is not fixed by the test, so the
    // expectation follows what its memory holds.
    if (!Bot().Memory().ExistsDetectedEnemy() && !Bot().Memory().ExistsDetectedDanger())
        EXPECT_EQ(chosen, &Traveling());
    else
        EXPECT_NE(chosen, &Traveling()) << "the duel's player is in sight or heard";
}

TEST_F(PlannerTreeTest, APatrolOfOneToThreePointsEndsInARestOfOneToTwoSeconds) {
    // The duel's player goes far off, out of the bot's sight and hearing.
    Body(Local()).Teleport(Bot().Root().Position() + Vector3{0, 0, -150}, {});
    // Asks again on each call, because the current action changes while RunUntil runs frames.
    const auto current = [] { return Traveling().CurrentAction(); };
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<PatrolAction*>(current()) != nullptr; }, 20));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<WaitAction*>(current()) != nullptr; }, 60))
        << "the patrol used up its points";
    EXPECT_TRUE(Bot().Memory().NeedRest);
    const double restStart = Time::UnscaledNow();
    ASSERT_TRUE(RunUntil([] { return !Bot().Memory().NeedRest; }, 3));
    // The bounds leave some room around one to two seconds, as the start and end of the rest are
    // noticed between frames. The limit of 3 seconds above lies beyond them, so a rest slightly
    // too long fails here with its measured length.
    EXPECT_THAT(Time::UnscaledNow() - restStart, testing::AllOf(testing::Ge(0.9), testing::Le(2.3)));
}

TEST_F(PlannerTreeTest, ReleasingABoxEndsOnlyTheBotsOwnClaim) {
    LootBox* box = &InstantiateYaml("{template: LootBox, position: [0, 0, 6]}").Require<LootBox>();
    RunSeconds(0.2);
    LootBoxReservation first;
    LootBoxReservation second;
    first.Setup(Body(BotRecord()));
    second.Setup(Body(Local()));

    // The order matters: the first to reserve gets the claim, and the second then holds the box
    // beside it. Releasing the second must leave the claim in place, and releasing the first must
    // free the box.
    first.Reserve(box);
    second.Reserve(box);
    EXPECT_EQ(second.Held(), box) << "the second holds the box without a claim of its own";
    EXPECT_FALSE(Gameplay().LootBoxIsNotReservedByOthers(box, Body(Local())));
    second.Release();
    EXPECT_FALSE(Gameplay().LootBoxIsNotReservedByOthers(box, Body(Local()))) << "the first bot's claim stays";
    first.Release();
    EXPECT_TRUE(Gameplay().LootBoxIsNotReservedByOthers(box, Body(Local())));
    EXPECT_EQ(first.Held(), nullptr);
}

TEST_F(PlannerTreeTest, WarmPlannersAndActionsAllocateNothing) {
    RunSeconds(3);
    BotAI& bot = Bot();
    // Two seconds of thinking at 60 steps a second, with a planner update requested on every third
    // step, 40 in all. It drives the brains directly, so no frame of the world runs and adds
    // allocations of its own.
    const auto think = [&bot] {
        for (int i = 0; i < 120; ++i) {
            bot.SetPlannersUpdatePending(i % 3 == 0);
            bot.Brain().Update(1.0f / 60);
            bot.ItemHandlingBrain().Update(1.0f / 60);
        }
    };
    // An uncounted first round lets buffers grow to the size they need; the same round is then
    // counted.
    think();
    EXPECT_EQ(CountAllocations(think), 0u);
    EXPECT_NE(Default().CurrentAction(), nullptr) << "an action ran throughout";
}

} // namespace
} // namespace game
