#include "game/ai/api/nav_mesh_updater.h"
#include "game/ai/brain/ai_update.h"
#include "game/ai/brain/bot_ai.h"
#include "game/ai/navigation/nav_mesh_utils.h"
#include "game/ai/navigation/navigation_helper.h"
#include "game/ai/support/bot_driver.h"

#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/built_pieces.h"
#include "platform/navigation/navigation.h"
#include <fmt/format.h>

namespace game {
namespace {

/// A bot of a running team deathmatch whose input its path follower writes; nothing else moves it.
class AINavigationTest : public MatchFlow {
protected:
    AINavigationTest() {
        Play("team_deathmatch");
        m_bot = &Body(*Enemies()[0]);
        m_driver = std::make_unique<BotDriver>(*m_bot);
        // The others stand aside, out of the way.
        for (CharacterData* other : Gameplay().CharactersData())
            if (other->characterHandler.Get() != m_bot)
                Body(*other).Teleport({0, 40, 60}, {});
        RunFrames(2);
    }

    Vector3 Position() const { return m_bot->Root().Position(); }

    /// The patrol point farthest from the bot, which lies across the level.
    Vector3 FarthestPatrolPoint() const {
        Vector3 farthest = Position();
        for (const auto& point : NavigationHelper::Instance()->DefaultPoints())
            if (SqrDistance(point->Object().Position(), Position()) > SqrDistance(farthest, Position()))
                farthest = point->Object().Position();
        return farthest;
    }

    /// One frame in which the bot edges towards its corner, as one pushing against a wall does: far slower than half a
    /// metre a second.
    void Creep() {
        RunFrame();
        AINavigation& follower = m_driver->Follower();
        ASSERT_TRUE(follower.IsFollowingPath());
        const Vector3 corner = follower.Corners()[static_cast<std::size_t>(follower.TargetCorner())];
        const Vector3 way = Vector3{corner.x, Position().y, corner.z} - Position();
        m_bot->Teleport(Position() + way.Normalized() * 0.003f, m_bot->Root().Rotation());
    }

    CharacterHandler* m_bot = nullptr;
    std::unique_ptr<BotDriver> m_driver;
};

TEST_F(AINavigationTest, ABotWalksItsPathCornerByCornerToTheFarSideOfTheLevel) {
    const Vector3 destination = FarthestPatrolPoint();
    ASSERT_GT(Distance(destination, Position()), 20);
    AINavigation& follower = m_driver->Follower();
    ASSERT_TRUE(follower.SetDestination(destination, 0.3f, false));
    ASSERT_GE(follower.Corners().size(), 2u);
    const std::size_t corners = follower.Corners().size();

    int highestCorner = 0;
    const bool arrived = RunUntil(
        [&] {
            highestCorner = std::max(highestCorner, follower.TargetCorner());
            return !follower.IsFollowingPath();
        },
        30);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(highestCorner, static_cast<int>(corners) - 1) << "every corner is taken in turn";
    EXPECT_LT(Distance(Flat(Position()), Flat(follower.Destination())), 0.8f);
    EXPECT_LT(Distance(Flat(Position()), Flat(destination)), 1.5f);

    // Standing at its destination, the bot is given no more input.
    RunFrames(5);
    EXPECT_EQ(follower.CalculatedInputMove(), Vector2());
}

TEST_F(AINavigationTest, FollowingAndReplanningAllocateNothingOnceWarm) {
    AINavigation& follower = m_driver->Follower();
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint(), 0.3f, false));
    RunSeconds(1);
    m_driver->allocations = 0;
    m_driver->frames = 0;
    RunSeconds(2);
    ASSERT_GT(m_driver->frames, 100);
    EXPECT_TRUE(follower.IsFollowingPath());
    EXPECT_EQ(m_driver->allocations, 0u);

    const Vector3 elsewhere = NavigationHelper::GetRandomPointOfInterest(Position());
    EXPECT_EQ(CountAllocations([&] { follower.SetDestination(elsewhere, 0.3f, true); }), 0u);
}

TEST_F(AINavigationTest, AnUnreachableDestinationIsRefusedAndTheWalkGoesOn) {
    AINavigation& follower = m_driver->Follower();
    const Vector3 destination = FarthestPatrolPoint();
    ASSERT_TRUE(follower.SetDestination(destination, 0.3f, false));
    const Vector3 planned = follower.Destination();
    RunSeconds(0.5);

    EXPECT_FALSE(follower.SetDestination({900, 0, 900}, 0.3f, false)) << "far from any mesh";
    EXPECT_TRUE(follower.IsFollowingPath());
    EXPECT_EQ(follower.Destination(), planned);
    EXPECT_TRUE(RunUntil([&] { return !follower.IsFollowingPath(); }, 30));
    EXPECT_LT(Distance(Flat(Position()), Flat(destination)), 1.5f);
}

TEST_F(AINavigationTest, ADestinationOffTheMeshIsSnappedOntoIt) {
    AINavigation& follower = m_driver->Follower();
    const Vector3 ground = FarthestPatrolPoint();
    ASSERT_TRUE(follower.SetDestination(ground + Vector3{0, 12, 0}, 0.3f, false));
    EXPECT_LT(Distance(follower.Destination(), ground), 0.6f);
    EXPECT_TRUE(Service<Navigation>().NearestPoint(follower.Destination(), 0.1f).has_value());
}

TEST_F(AINavigationTest, ABotWaitsForItsLookAtMostHalfASecondBeforeItWalks) {
    AINavigation& follower = m_driver->Follower();
    m_driver->lookIsAligned = false;
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint(), 0.3f, true));
    const Vector3 start = Position();
    RunSeconds(0.4);
    EXPECT_LT(Distance(Position(), start), 0.05f);
    RunSeconds(0.4);
    EXPECT_GT(Distance(Position(), start), 0.5f);

    // A look that has come round ends the wait at once.
    m_driver->lookIsAligned = true;
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint() + Vector3{1, 0, 0}, 0.3f, true));
    RunFrames(2);
    EXPECT_NE(follower.CalculatedInputMove(), Vector2());
}

TEST_F(AINavigationTest, ABotThatMakesNoHeadwayIsSentBackwards) {
    AINavigation& follower = m_driver->Follower();
    const Vector3 destination = FarthestPatrolPoint();
    ASSERT_TRUE(follower.SetDestination(destination, 0.3f, false));
    m_driver->drive = false;
    const auto creep = [&](double seconds) {
        for (double left = seconds; left > 0; left -= k_frameSeconds)
            Creep();
    };
    creep(0.9);
    EXPECT_EQ(follower.Destination(), Service<Navigation>().NearestPoint(destination, 50).value());

    const Vector3 behind = Position() - m_bot->Root().Forward() * 8;
    creep(0.3);
    EXPECT_LT(Distance(Flat(follower.Destination()), Flat(behind)), 4.5f) << "within the search around 8 m behind";
}

TEST_F(AINavigationTest, ABotStuckOnSomethingOffTheMeshWalksBackOntoItAndThenStops) {
    // A crate the surface does not know of yet, with the bot on top of it.
    const Vector3 ground = Position();
    InstantiateYaml(fmt::format("{{position: [{}, 0.5, {}], BoxCollider: {{size: [3, 1, 3]}}}}", ground.x, ground.z));
    // Facing the wall behind its spawn area, so that the way back leads into the level.
    const Vector3 awayFromMiddle{ground.x, 0, ground.z};
    m_bot->Teleport(ground + Vector3{0, 1.05f, 0}, Quaternion::LookRotation(awayFromMiddle));
    RunFrames(5);
    ASSERT_FALSE(Service<Navigation>().NearestPoint(Position(), 0.1f).has_value());

    AINavigation& follower = m_driver->Follower();
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint(), 0.3f, false));
    m_driver->drive = false;
    // The first check compares with where the bot stood before it was lifted, so the second finds it stuck.
    for (double left = 2.3; left > 0 && !follower.IsFixingStuckByHeight(); left -= k_frameSeconds)
        Creep();
    ASSERT_TRUE(follower.IsFixingStuckByHeight());
    const Vector3 behind = Position() - m_bot->Root().Forward() * 8;
    EXPECT_LT(Distance(Flat(follower.Corners().front()), Flat(behind)), 1.5f) << "first back down onto the mesh";

    // Once back on the mesh the fix is over.
    m_bot->Teleport(behind, m_bot->Root().Rotation());
    EXPECT_TRUE(RunUntil([&] { return !follower.IsFollowingPath(); }, 0.5));
    EXPECT_FALSE(follower.IsFixingStuckByHeight());
}

TEST_F(AINavigationTest, ABotOnAPieceOfSurfaceThatLeadsNowhereWalksOverItsEdge) {
    // A ledge with a surface of its own high above the level, and the bot on a crate beside it, off every surface.
    const Vector3 ledge{0, 60, 0};
    InstantiateYaml("{NavMeshSurface: {childrenOnly: true, size: [20, 20]}, children: {Floor: {layer: Ground, "
                    "position: [0, -0.5, 0], BoxCollider: {size: [4, 1, 4]}}}}",
                    {.position = ledge});
    InstantiateYaml("{layer: Ground, BoxCollider: {size: [2, 1, 2]}}", {.position = ledge + Vector3{3.5f, 0.5f, 0}});
    RunSeconds(1);
    const Vector3 destination = FarthestPatrolPoint();
    NavPath path;
    ASSERT_FALSE(NavMeshUtils::IsPathPossible(ledge, destination, path)) << "the ledge leads nowhere";
    AINavigation& follower = m_driver->Follower();

    m_bot->Teleport(ledge + Vector3{3.5f, 1.05f, 0}, {});
    RunFrames(2);
    ASSERT_FALSE(Service<Navigation>().NearestPoint(Position(), 0.1f).has_value());
    ASSERT_TRUE(follower.SetDestination(destination, 0.3f, false));
    ASSERT_GE(follower.Corners().size(), 2u);
    EXPECT_LT(Distance(Flat(follower.Corners().front()), Flat(ledge)), 2.5f) << "first onto the ledge";
    const Vector3 over = follower.Corners().back();
    EXPECT_GT(Distance(Flat(over), Flat(ledge)), 2.5f) << "then on, past its edge";
    EXPECT_LT(Distance(Flat(over), Flat(destination)), Distance(Flat(ledge), Flat(destination)))
        << "towards the destination";

    // Standing on the ledge itself it goes over the edge at once.
    m_bot->Teleport(ledge, {});
    RunFrames(2);
    ASSERT_TRUE(follower.SetDestination(destination, 0.3f, false));
    EXPECT_GT(Distance(Flat(follower.Corners().back()), Flat(ledge)), 2.5f);
}

/// The follower lets a corner go once the bot stops closing on it, so a bot that is held still walks through its
/// corners without moving and ends its path; the task that sent it chooses anew.
TEST_F(AINavigationTest, ABotHeldStillLetsItsCornersGo) {
    AINavigation& follower = m_driver->Follower();
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint(), 0.3f, false));
    m_driver->drive = false;
    const Vector3 start = Position();
    EXPECT_TRUE(RunUntil([&] { return !follower.IsFollowingPath(); }, 0.5));
    EXPECT_LT(Distance(Position(), start), 0.05f);
}

TEST_F(AINavigationTest, LeavingTheZoneSendsTheBotToAPointOfInterest) {
    AINavigation& follower = m_driver->Follower();
    m_bot->InsideBlueArea.Set(true);
    EXPECT_FALSE(follower.IsFollowingPath());
    m_bot->InsideBlueArea.Set(false);
    ASSERT_TRUE(follower.IsFollowingPath());
    const auto& points = NavigationHelper::Instance()->DefaultPoints();
    EXPECT_TRUE(std::ranges::any_of(points, [&](const Ref<PointOfInterest>& point) {
        return Distance(Flat(point->Object().Position()), Flat(follower.Destination())) <=
               point->RandomOffsetRange() + 0.5f;
    }));
}

TEST_F(AINavigationTest, ARebuiltSurfaceStopsThePathUnderWay) {
    AINavigation& follower = m_driver->Follower();
    ASSERT_TRUE(follower.SetDestination(FarthestPatrolPoint(), 0.3f, false));
    INavMeshUpdater::RequireUpdateSurface();
    EXPECT_TRUE(RunUntil([&] { return !follower.IsFollowingPath(); }, 0.5));
    EXPECT_GT(Distance(Flat(Position()), Flat(FarthestPatrolPoint())), 5);

    // A follower that is gone is no longer called.
    m_driver.reset();
    INavMeshUpdater::RequireUpdateSurface();
    RunSeconds(1.5);
}

TEST_F(AINavigationTest, ABotsOwnMindWalksItWhereItsNavigationIsSent) {
    m_driver.reset();
    BotAI& mind = *m_bot->BotAI();
    // Without sensing turns and with its plan dropped, the mind ticks but plans no walk of its own.
    Runner().AIUpdate().UnregisterBot(&mind);
    mind.Brain().Reset();
    RunFrames(1);
    const Vector3 destination = FarthestPatrolPoint();
    mind.NavigationInterface().SetMoveLocation(destination, 0.3f, false);
    ASSERT_TRUE(mind.NavigationInterface().IsFollowingPath());
    EXPECT_TRUE(RunUntil([&] { return !mind.NavigationInterface().IsFollowingPath(); }, 30));
    EXPECT_LT(Distance(Flat(Position()), Flat(destination)), 1.5f);
}

float LengthOf(const NavPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.Corners().size(); ++i)
        length += Distance(path.Corners()[i - 1], path.Corners()[i]);
    return length;
}

TEST_F(AINavigationTest, AWallBuiltAcrossTheWayChangesThePath) {
    const Vector3 from = Position();
    const Vector3 to = Service<Navigation>().NearestPoint(from + Vector3{0, 0, 10}, 1).value();
    NavPath path;
    ASSERT_TRUE(NavMeshUtils::IsPathPossible(from, to, path));
    const float straight = LengthOf(path);
    ASSERT_LT(straight, 11);

    // Three walls side by side, as the local player builds them, across the middle of the way.
    using namespace HashtableKeys;
    const NetworkTable table{{k_BuildingSystem_RotationChild, Quaternion::Identity()},
                             {k_BuildingSystem_PlacedOnEnvironment, true},
                             {k_BuildingSystem_InstantiateServerTime, Net().ServerTime()},
                             {k_BuildingSystem_SenderNetworkViewId, Local().networkView->Id()}};
    for (const float across : {-4.0f, 0.0f, 4.0f})
        ASSERT_NE(
            Net().Instantiate("PlacedWall", Lerp(from, to, 0.5f) + Vector3{across, 0, 2}, {}, NetworkArray{table}),
            nullptr);
    RunSeconds(1.5);
    ASSERT_TRUE(NavMeshUtils::IsPathPossible(from, to, path));
    EXPECT_GT(LengthOf(path), straight + 2) << "round the walls";
}

TEST_F(AINavigationTest, AClientThatBecomesTheMasterRebuildsTheSurfaceOnce) {
    int rebuilds = 0;
    INavMeshUpdater::Instance()->SurfaceChangedEvent().Add(this, [&] { ++rebuilds; });
    RunSeconds(1.5);
    ASSERT_EQ(rebuilds, 0);
    NetEvents().OnMasterClientSwitchedEvent(Net().LocalPlayer());
    RunSeconds(1.5);
    EXPECT_EQ(rebuilds, 1);
}

} // namespace
} // namespace game
