/*
 * Places pieces in running matches and follows them through their life: choosing a kind, testing a
 * preview, settling duplicates, losing support and being cleared by the match rules. Build creates
 * a piece over the network with the data its setup needs, Standing counts the pieces still in the
 * world, and PreviewAt gives the placement test of a preview. Duplicates, collapses and placement
 * tests take effect over frames or half-second delays, so the tests let time pass between an
 * action and its count.
 */
#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/build_system_config.h"
#include "game/world/api/built_pieces.h"
#include "game/world/building/building_system_manager.h"
#include "game/world/building/place_detector_connection.h"
#include "game/world/environment/environment_object_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rooms/network.h"

namespace game {
namespace {

/// A piece as the local player's client places it: `age` milliseconds ago, standing on the level or held by its
/// neighbours.
PlaceInstantiatedHandle& Build(std::string_view piece, Vector3 at, bool onEnvironment, int32_t age = 0) {
    using namespace HashtableKeys;
    const CharacterData& builder = *Gameplay().LocalUserCharacterData();
    // These entries travel with the piece, so its setup can judge its age, builder and footing at
    // once. Age is taken off the server time: 5000 gives an earlier moment than 100, which makes
    // that piece the older one.
    const NetworkTable table{{k_BuildingSystem_RotationChild, Quaternion::Identity()},
                             {k_BuildingSystem_PlacedOnEnvironment, onEnvironment},
                             {k_BuildingSystem_InstantiateServerTime, Net().ServerTime() - age},
                             {k_BuildingSystem_SenderNetworkViewId, builder.networkView->Id()}};
    GameObject* object = Net().Instantiate(piece, at, {}, NetworkArray{table});
    if (!object)
        throw std::runtime_error("the piece was not made");
    return object->Require<PlaceInstantiatedHandle>();
}

// Pieces that went back to the pool are not counted, although their objects still exist.
std::size_t Standing() {
    return World::Get().FindAll<PlaceInstantiatedHandle>().size();
}

/// Pieces on the range, and previews tested where they stand.
class BuildingInMatch : public MatchFlow {
protected:
    BuildingInMatch() { Play("practice"); }

    static BuildingSystemManager& Builder() {
        return dynamic_cast<BuildingSystemManager&>(*Body(Local()).BuildingSystemManager());
    }

    /// The placement test of a preview of that kind standing there.
    PlaceDetectorConnection& PreviewAt(std::string_view preview, Vector3 at) {
        // The frame lets the new preview's placement test meet its surroundings before a test asks
        // for the result. The preview stays in the level afterwards, so further previews in the
        // same test need places of their own.
        GameObject& object = Instantiate(RequireAsset<Template>(preview), {.position = at});
        RunFrame();
        return *object.FindInDescendants<PlaceDetectorConnection>();
    }
};

TEST_F(BuildingInMatch, ChoosingAPieceEntersBuildingAndChoosingItAgainLeaves) {
    BuildingSystemManager& builder = Builder();
    ASSERT_TRUE(builder.BuildingSystemEnabled.Value()) << "the range has no countdown to wait for";
    // Choosing the current index while the mode is on works as a switch. It returns true both when
    // it turns the mode on and when it turns it off, so the result means that the choice was
    // accepted and not that building is on.
    EXPECT_TRUE(builder.TrySetPreviewPlaceIndexAndSwitchBuldingMode(1));
    EXPECT_TRUE(builder.BuildingModeEnabled.Value());
    EXPECT_TRUE(Body(Local()).BuildingMode.Value()) << "the character mirrors the mode";
    EXPECT_EQ(builder.CurrentPreviewPlaceId.Value(), 1);

    EXPECT_TRUE(builder.TrySetPreviewPlaceIndexAndSwitchBuldingMode(1));
    EXPECT_FALSE(builder.BuildingModeEnabled.Value());
    EXPECT_FALSE(Body(Local()).BuildingMode.Value());

    builder.TrySetPreviewPlaceIndexAndSwitchBuldingMode(0);
    // False steps back and true steps forward. Going from 0 to 3 and back to 0 shows four kinds,
    // numbered 0 to 3.
    builder.GotoBuildingByStep(false);
    EXPECT_EQ(builder.CurrentPreviewPlaceId.Value(), 3) << "stepping back from the first goes round to the last";
    builder.GotoBuildingByStep(true);
    EXPECT_EQ(builder.CurrentPreviewPlaceId.Value(), 0);

    // An index past the last is refused with one logged error and leaves the current choice alone.
    // The mode is still on from choosing 0, so the first attempt to switch it off succeeds.
    EXPECT_FALSE(builder.TrySetPreviewPlaceIndexAndSwitchBuldingMode(4));
    EXPECT_EQ(builder.CurrentPreviewPlaceId.Value(), 0);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(builder.TryEnableBuildingMode(false));
    EXPECT_FALSE(builder.TryEnableBuildingMode(false)) << "already off";
}

TEST_F(BuildingInMatch, OfTwoPiecesOfAKindInOneCellTheOlderStays) {
    // The two ages are far apart, so the few frames between the calls cannot change which piece is
    // the older.
    PlaceInstantiatedHandle& older = Build("PlacedFloor", {8, 0, 8}, true, 5000);
    Build("PlacedFloor", {8, 0, 8}, true, 100);
    RunFrames(3);
    EXPECT_EQ(Standing(), 1u);
    EXPECT_TRUE(older.IsActiveAndEnabled());

    // An equal age removes the one being set up.
    Build("PlacedFloor", {8, 0, 8}, true, 5000);
    RunFrames(3);
    EXPECT_EQ(Standing(), 1u);
    EXPECT_TRUE(older.IsActiveAndEnabled());

    // A wall and a floor share a cell; a wall and a window wall do not.
    Build("PlacedWall", {8, 0, 8}, true, 3000);
    RunFrames(3);
    EXPECT_EQ(Standing(), 2u);
    Build("PlacedWindowWall", {8, 0, 8}, true, 10);
    // The window wall is 10 ms old against the wall's 3000, so it is the one to go, and the floor
    // and the first wall remain.
    RunFrames(3);
    EXPECT_EQ(Standing(), 2u);
}

TEST_F(BuildingInMatch, ADuplicateGoesQuietlyAndComesBackFromThePoolWithItsEffectsAndTeam) {
    Build("PlacedFloor", {8, 0, 8}, true, 5000);
    PlaceInstantiatedHandle& duplicate = Build("PlacedFloor", {8, 0, 8}, true, 100);
    // Read before any frame has run, so the duplicate must have been recognised while it was being
    // set up. The reference stays usable because the object is pooled and not freed.
    EXPECT_FALSE(duplicate.HealthComponent()->AllowVFX) << "removed without the debris of a destroyed piece";
    RunFrames(3);
    ASSERT_EQ(Standing(), 1u);

    PlaceInstantiatedHandle& again = Build("PlacedFloor", {-8, 0, 8}, true);
    RunFrames(3);
    EXPECT_EQ(&again, &duplicate) << "the pool hands the same piece out again";
    // Removing the duplicate cleared this flag, so reuse has to set it again; otherwise the piece
    // would later be destroyed without its debris.
    EXPECT_TRUE(again.HealthComponent()->AllowVFX);
    EXPECT_EQ(again.CreatorTeam(), Local().team);
    EXPECT_EQ(Standing(), 2u);
}

TEST_F(BuildingInMatch, ShootingOutTheBottomWallBringsDownWhatOnlyItHeld) {
    // The two upper pieces are built as not standing on the level, so they depend on their
    // neighbours. The floor at x -8 stands apart on the ground and is the one left at the end.
    PlaceInstantiatedHandle& bottom = Build("PlacedWall", {8, 0, 8}, true);
    Build("PlacedWall", {8, 3.4f, 8}, false);
    Build("PlacedFloor", {8, 3.4f, 8}, false);
    Build("PlacedFloor", {-8, 0, 8}, true);
    RunFrames(3);
    ASSERT_EQ(Standing(), 4u);

    bottom.HealthComponent()->TryApplyDamage(1000, DamageSourceType::Default);
    RunSeconds(0.2);
    EXPECT_EQ(Standing(), 3u) << "the wall itself goes at once";
    // The checks fall at about 0.2, 0.75 and 1.75 s, between the steps of the collapse at 0, 0.5
    // and 1 s. Moving them close to a multiple of half a second would make the counts depend on
    // frame timing.
    RunSeconds(0.55);
    EXPECT_EQ(Standing(), 2u) << "what it held waits half a second";
    RunSeconds(1);
    EXPECT_EQ(Standing(), 1u) << "and what that held, half a second later";
}

TEST_F(BuildingInMatch, AWallHeldBySupportedNeighboursStays) {
    PlaceInstantiatedHandle& left = Build("PlacedWall", {8, 0, 8}, true);
    // Once the left bottom wall is gone, this one still has a way to the ground: through the upper
    // wall beside it and down the right bottom wall. Two seconds leave room for several
    // half-second checks, so it would have fallen by then.
    Build("PlacedWall", {8, 3.4f, 8}, false);
    Build("PlacedWall", {12, 0, 8}, true);
    Build("PlacedWall", {12, 3.4f, 8}, false);
    RunFrames(3);
    left.HealthComponent()->TryApplyDamage(1000, DamageSourceType::Default);
    RunSeconds(2);
    EXPECT_EQ(Standing(), 3u);
}

TEST_F(BuildingInMatch, ARingOfPiecesInTheAirComesDownWithoutEndlessSearching) {
    PlaceInstantiatedHandle& first = Build("PlacedFloor", {8, 6.8f, 8}, false);
    Build("PlacedFloor", {12, 6.8f, 8}, false);
    Build("PlacedFloor", {12, 6.8f, 12}, false);
    Build("PlacedFloor", {8, 6.8f, 12}, false);
    RunFrames(3);
    // Each floor touches two others, so following neighbours leads back to the start. The search
    // has to remember where it has been, and it must not take the ring's own pieces as support for
    // each other.
    EXPECT_FALSE(first.HasGroundSupport(first));
    // Something has to start the collapse, which then passes on from piece to piece. Three seconds
    // cover four steps of half a second with time to spare.
    first.TryDestroyAfterDelay();
    RunSeconds(3);
    EXPECT_EQ(Standing(), 0u);
}

TEST_F(BuildingInMatch, APieceOnPropsComesDownWithTheLastOfThemUnlessSolidGroundHoldsItToo) {
    // A floor in the air whose near edge rests on two hay bales, and one whose edge also touches a rock.
    const auto bale = [](Vector3 at) -> EnvironmentObjectHealth& {
        // The box reaches from the object's position to 1.6 above it. Placed 1.55 below the
        // floor's height, its top is 0.05 above that height, so the bale touches the floor. Moving
        // either number could leave a gap and take the support away.
        return InstantiateYaml(
                   "{layer: Destructible, NetworkView: {}, BoxCollider: {size: [1.5, 1.6, 1.5], center: [0, .8, 0]},"
                   " EnvironmentObjectHealth: {autoDestruct: true, objectData: {massiveness: Medium}}}",
                   {.position = at})
            .Require<EnvironmentObjectHealth>();
    };
    const auto breakIt = [this](EnvironmentObjectHealth& prop) {
        prop.TryApplyDamage(1000, DamageSourceType::Default);
        RunFrames(2);
    };
    constexpr float k_height = 8;
    // The floor centred on x 8 and z 8 has its near edge at z 6. The bales there cover x 6.35 to
    // 7.85 and 8.15 to 9.65, so they do not touch each other and each holds the floor by itself.
    EnvironmentObjectHealth& first = bale({7.1f, k_height - 1.55f, 6});
    EnvironmentObjectHealth& second = bale({8.9f, k_height - 1.55f, 6});
    EnvironmentObjectHealth& alongRock = bale({-8, k_height - 1.55f, 6});
    InstantiateYaml("{layer: Ground, BoxCollider: {size: [1, 1, 1]}}", {.position = Vector3{-9.5f, k_height, 6}});
    RunFrame();
    PlaceInstantiatedHandle& onBales = Build("PlacedFloor", {8, k_height, 8}, true);
    PlaceInstantiatedHandle& onRockToo = Build("PlacedFloor", {-8, k_height, 8}, true);
    RunFrames(3);
    ASSERT_EQ(Standing(), 2u);

    breakIt(first);
    // Longer than the half-second wait before a piece looks again, so the floor has had its chance
    // to fall and found the second bale.
    RunSeconds(1);
    EXPECT_TRUE(onBales.IsActiveAndEnabled()) << "one bale still holds it";

    breakIt(second);
    RunSeconds(0.3);
    EXPECT_TRUE(onBales.IsActiveAndEnabled()) << "it looks again half a second later";
    RunSeconds(0.5);
    EXPECT_FALSE(onBales.IsActiveAndEnabled());

    breakIt(alongRock);
    RunSeconds(1.5);
    EXPECT_TRUE(onRockToo.IsActiveAndEnabled());
    EXPECT_EQ(Standing(), 1u);
}

TEST_F(BuildingInMatch, EachHitCountsOnceOnThePiece) {
    PlaceInstantiatedHandle& floor = Build("PlacedFloor", {8, 0, 8}, true);
    RunFrame();
    EnvironmentObjectHealth& health = *floor.HealthComponent();
    const float full = health.Health();
    // The call goes to everyone, the sender included. If the sender also applied the damage
    // locally, the piece would lose 60 instead of 30.
    floor.PV().Call("TryApplyDamageRPC", To::All, 30.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(health.Health(), full - 30);
    EXPECT_EQ(health.ObjectData()->category, EGameObjectCategory::BuildingSystemPieceFloor);
}

TEST_F(BuildingInMatch, APreviewNeedsGroundOrANeighbourAndNoPieceOfItsKind) {
    PlaceDetectorConnection& onGround = PreviewAt("PreviewFloor", {8, 0, 8});
    EXPECT_TRUE(onGround.CheckExistsAnyAllowConnection());
    EXPECT_TRUE(onGround.AllowConnectionToEnvironment());

    // Two storeys above the ground with nothing beside it, so neither the level nor a piece can
    // hold it.
    PlaceDetectorConnection& inTheAir = PreviewAt("PreviewFloor", {8, 6.8f, 8});
    EXPECT_FALSE(inTheAir.CheckExistsAnyAllowConnection());

    Build("PlacedFloor", {-8, 6.8f, 8}, false);
    // One cell of 4 m from the piece at x -8 and at the same height, so the two floors share an
    // edge. The two getters tell which sort of support was found.
    PlaceDetectorConnection& besideAPiece = PreviewAt("PreviewFloor", {-4, 6.8f, 8});
    EXPECT_TRUE(besideAPiece.CheckExistsAnyAllowConnection());
    EXPECT_TRUE(besideAPiece.AllowConnectionToPlaces());
    EXPECT_FALSE(besideAPiece.AllowConnectionToEnvironment());

    PlaceDetectorConnection& onThatPiece = PreviewAt("PreviewFloor", {-8, 6.8f, 8});
    // The two answers are independent: a placement can be refused while the overlap flag stays
    // false. Code that reads only the flag would take this spot as free.
    EXPECT_FALSE(onThatPiece.CheckExistsAnyAllowConnection());
    EXPECT_FALSE(onThatPiece.PieceIsOverlapedOtherPiece()) << "refused for its kind, shown red rather than hidden";
}

TEST_F(BuildingInMatch, APreviewOnASlopeRestsOnTheGroundAtItsEdges) {
    // A hillside that rises 1.4 m across the cell, passing well away from the cell's centre.
    InstantiateYaml(R"({tag: Grass, layer: Ground, position: [-16, .9, 16], rotation: [0, 0, 20],
                        BoxCollider: {size: [8, .2, 8]}})");
    // The slope's top is about 1 m above the preview at the centre of the cell. At the lower edge,
    // 2 m away, it is 2 × tan 20° = 0.73 m less, so only about 0.28 m above. A test made at the
    // centre alone would miss the ground.
    PlaceDetectorConnection& preview = PreviewAt("PreviewFloor", {-16, 0, 16});
    EXPECT_TRUE(preview.CheckExistsAnyAllowConnection());
    EXPECT_TRUE(preview.AllowConnectionToEnvironment());
}

class BuildingOnTheIsland : public MatchFlow {
protected:
    BuildingOnTheIsland() { Play("battle_royale"); }
};

TEST_F(BuildingOnTheIsland, OnItsHillsAWallAimedAtTheGroundStandsInIt) {
    const BuildSystemConfig& config = *TryGetBuildSystemConfig();
    const BuildSystemLevelConfig& grid = *BuildSystemConfig::CurrentLevelBuildSystemConfig();
    const MeshCollider* area = Gameplay().allowedAreaForBuildingCollider.Get();
    // Without an area the grid counts every point as inside, so a missing collider would let the
    // loop below take in places where building is not allowed.
    ASSERT_NE(area, nullptr);
    int aimed = 0;
    int standing = 0;
    // A lattice over the island, off the grid's own lines, of the ground that the view ray would meet.
    for (float x = -88; x <= 88; x += 11.3f)
        for (float z = -88; z <= 88; z += 10.7f) {
            const std::optional<RaycastHit> ground = Service<Physics>().Raycast(
                {{x, 200, z}, Vector3::Down()}, 400, {config.PieceDetectorCollision(), Triggers::Ignore});
            // The ray stops at the first thing it meets, which may be a roof or a rock; only hits
            // on terrain are judged here.
            if (!ground || !grid.IsTerrainTag(ground->collider->Object().Tag()))
                continue;
            CellIndex cell;
            bool outside = false;
            const Vector3 place =
                grid.GetNearestWorldPositionInGrid(ground->point, config.SizeCell(), area, cell, outside);
            if (outside)
                continue;
            SCOPED_TRACE(
                fmt::format("ground at {:.2f} {:.2f} {:.2f}", ground->point.x, ground->point.y, ground->point.z));
            ++aimed;
            // A wall must start at or below the ground it is aimed at, but by no more than one
            // storey. With storeys of 3.4 m counted from 0, ground at 5 gives a wall at 3.4, which
            // is 1.6 below.
            EXPECT_LE(place.y, ground->point.y + 1e-3f) << "the piece would hang above the ground";
            EXPECT_LE(ground->point.y - place.y, config.SizeCell().y + 1e-3f) << "the piece would be buried";
            GameObject& wall = Instantiate(RequireAsset<Template>("PreviewWall"), {.position = place});
            RunFrame();
            // The answer is a bool and adds 0 or 1. The preview is destroyed right after, so that
            // previews do not pile up over the lattice.
            standing += wall.FindInDescendants<PlaceDetectorConnection>()->CheckExistsAnyAllowConnection();
            wall.Destroy();
        }
    // The lattice has 16 by 17 points, 272 in all. If nearly all were filtered out, the share
    // checked below would prove little.
    ASSERT_GT(aimed, 150);
    // Houses, rocks and trees stand in the way of a few.
    EXPECT_GT(standing, aimed * 9 / 10);
}

TEST_F(BuildingInMatch, ObstaclesBlockButSmallPropsGiveWay) {
    struct Case {
        std::string_view obstacle;
        bool blocks;
    };
    float x = -20;
    // The name decides first: an ObstacleBuilding name on the object or its parent blocks, and the
    // Boulder without one does not. Massiveness then lifts the block for a Small prop but not for
    // a Big one.
    for (const auto& [obstacle, blocks] : {
             Case{"{children: {ObstacleBuildingHut: {BoxCollider: {size: [3, 3, 3]}}}}", true},
             // Named by its parent, as a yard of crates would be; small, so the piece breaks it instead.
             Case{"{children: {ObstacleBuildingYard: {children: {Crate: {layer: Destructible, NetworkView: {},"
                  " BoxCollider: {size: [3, 3, 3]}, EnvironmentObjectHealth: {objectData: {massiveness: Small}}}}}}}",
                  false},
             Case{"{children: {ObstacleBuildingRock: {layer: Destructible, NetworkView: {}, BoxCollider: {size: [3, 3, "
                  "3]},"
                  " EnvironmentObjectHealth: {objectData: {massiveness: Big}}}}}",
                  true},
             Case{"{children: {Boulder: {BoxCollider: {size: [3, 3, 3]}}}}", false},
         }) {
        SCOPED_TRACE(obstacle);
        // The obstacles stand at x -12, -4, 4 and 12. They are 3 m wide, so none reaches into the
        // cell of the next case.
        x += 8;
        InstantiateYaml(obstacle, {.position = Vector3{x, 0, -12}});
        PlaceDetectorConnection& preview = PreviewAt("PreviewFloor", {x, 0, -12});
        EXPECT_EQ(preview.CheckExistsAnyAllowConnection(), !blocks);
        // An obstacle refuses the placement without setting the overlap flag, as a piece of the
        // same kind does.
        EXPECT_FALSE(preview.PieceIsOverlapedOtherPiece());
    }
}

using BuildingByMatchRules = MatchFlow;

TEST_F(BuildingByMatchRules, InADeathmatchTheBuildersPiecesGoWhenTheBuilderDies) {
    Play("team_deathmatch");
    // A wall and a floor may share a cell, so both survive the duplicate check and the count of 2
    // holds.
    PlaceInstantiatedHandle& wall = Build("PlacedWall", {0, 0, 0}, true);
    Build("PlacedFloor", {0, 0, 0}, true);
    RunFrames(3);
    ASSERT_EQ(Standing(), 2u);
    ASSERT_TRUE(RunningMode()->IsGameModeIsDM());
    ASSERT_EQ(wall.Creator(), &Local());
    // There is no killer, so the builder's death alone has to clear the pieces, the wall and the
    // floor alike.
    Kill(Local(), nullptr);
    RunSeconds(1);
    EXPECT_EQ(Standing(), 0u);
}

TEST_F(BuildingByMatchRules, InARoundsMatchEveryPieceGoesWhenTheRoundChanges) {
    Play("team_rounds");
    QuietBots();
    ASSERT_TRUE(RunningMode()->IsGameModeIsRounds());
    Build("PlacedWall", {0, 0, 0}, true);
    Build("PlacedFloor", {0, 0, 0}, true);
    RunFrames(3);
    ASSERT_EQ(Standing(), 2u);
    // The round ends with the deaths of the enemies and not of the builder, so the pieces go
    // because the round changes.
    KillEnemies();
    WaitForNextRound();
    EXPECT_EQ(Standing(), 0u);
}

} // namespace
} // namespace game
