/*
 * Checks that the main parts of a building come down, one after another, once the pieces that hold
 * them are gone. Build makes a tower with two main parts on three legs from YAML and keeps its
 * parts by name, so that the tests can break one and ask whether another is down. Parts fall in
 * the order of their list, with half a second before each.
 */
#include "game/world/environment/building_destruction_controller.h"
#include "game/world/environment/environment_object_health.h"
#include "game/world/world_fixture.h"

namespace game {
namespace {

class CollapsingTower : public WorldPiecesTest {
protected:
    void Build(bool fallsAtFirstBinding) {
        // Each part is a child whose name is the one used in mainPartGOs, bindingsGOs and the
        // parts map, so a name has to change in all of them together.
        const auto piece = [](std::string_view name) {
            return fmt::format("{}: {{NetworkView: {{}}, MeshRenderer: {{}}, EnvironmentObjectHealth: {{}}}}\n", name);
        };
        GameObject& tower = InstantiateYaml(fmt::format(R"(
            BuildingDestructionController:
              timingOfDestroy: .5
              destructionParts:
                - {{mainPartGOs: [Deck, Roof], bindingsGOs: [Leg1, Leg2, Leg3], destroyMainPartIfOneMissingBinding: {}}}
            children:
              {}              {}              {}              {}              {})",
                                                        fallsAtFirstBinding, piece("Leg1"), piece("Leg2"),
                                                        piece("Leg3"), piece("Deck"), piece("Roof")));
        for (EnvironmentObjectHealth* part : tower.FindAllInDescendants<EnvironmentObjectHealth>())
            parts[std::string(part->Object().Name())] = part;
        RunFrame();
    }

    void Break(const std::string& name) { parts.at(name)->TryApplyDamageNetwork(1000); }
    bool IsDown(const std::string& name) { return parts.at(name)->IsDead(); }

    std::map<std::string, EnvironmentObjectHealth*> parts;
};

TEST_F(CollapsingTower, FallsPieceByPieceHalfASecondAfterItsLastBinding) {
    Build(false);
    Break("Leg1");
    // Two of the three legs are gone and two seconds pass, so a standing Deck shows that one leg
    // is enough.
    Break("Leg2");
    RunSeconds(2);
    EXPECT_FALSE(IsDown("Deck"));

    Break("Leg3");
    RunSeconds(0.4);
    EXPECT_FALSE(IsDown("Deck"));
    // Now 0.6 s after the last leg: Deck fell at 0.5 and Roof is due at 1.0. The next check comes
    // at 1.1.
    RunSeconds(0.2);
    EXPECT_TRUE(IsDown("Deck"));
    EXPECT_FALSE(IsDown("Roof"));
    RunSeconds(0.5);
    EXPECT_TRUE(IsDown("Roof"));
}

TEST_F(CollapsingTower, WithTheFlagItFallsAtTheFirstBinding) {
    Build(true);
    Break("Leg2");
    RunSeconds(0.6);
    EXPECT_TRUE(IsDown("Deck"));
    EXPECT_FALSE(IsDown("Leg1"));
}

TEST_F(CollapsingTower, APieceShotDownBeforehandIsSkippedWithoutAWait) {
    Build(false);
    // With Deck already down, Roof takes the first turn and falls at 0.5 s. If the dead part still
    // cost a wait, Roof would stand until 1.0 and the check at 0.6 would fail.
    Break("Deck");
    for (const char* leg : {"Leg1", "Leg2", "Leg3"})
        Break(leg);
    RunSeconds(0.6);
    EXPECT_TRUE(IsDown("Roof"));
}

} // namespace
} // namespace game
