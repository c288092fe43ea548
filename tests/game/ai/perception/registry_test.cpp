/*
 * Checks the shared lists of what bots can see, the choice of the nearest point of a marker, and
 * the difficulty values that shape a bot. The registry tests start a duel, change live objects and
 * run frames where joining or leaving a list takes effect over time. Being listed and being
 * available are checked apart, since a dead character or a disabled piece keeps its place in the
 * list while IsValid rejects it. The difficulty tests need no match and work on a config of their
 * own.
 */
#include "game/ai/api/ai_configs.h"
#include "game/ai/perception/bots_in_the_air.h"
#include "game/world/api/built_pieces.h"

namespace game {
namespace {

class SightRegistry : public BotsInTheAir {
protected:
    void SetUp() override { Start("duel"); }

    // Both accessors dereference the registry's pointer, so they may be used only while a match is
    // running.
    static SightEntitiesStorage::List& Enemies() { return *SightEntitiesStorage::GetEnemiesList(); }
    static SightEntitiesStorage::List& Pieces() { return *SightEntitiesStorage::GetBuildingModulesList(); }
    static bool Lists(const SightEntitiesStorage::List& list, const VisualDetectableEntity& entity) {
        // Compares addresses, so an entity counts as listed only if it is that very object.
        return std::ranges::find(list, &entity, &Ref<VisualDetectableEntity>::Get) != list.end();
    }
};

TEST_F(SightRegistry, EveryCharacterIsListedOnceAndAnotherRegistryStandsAside) {
    ASSERT_NE(SightEntitiesStorage::GetEnemiesList(), nullptr);
    EXPECT_EQ(Enemies().size(), Gameplay().CharactersData().size());
    auto& marker = *m_me->Object().Find<EnemyDetectableEntity>();
    // The marker is already listed from the start of the match, so registering it again must leave
    // a single entry.
    SightEntitiesStorage::RegisterEntity(&marker);
    EXPECT_EQ(std::ranges::count(Enemies(), &marker, &Ref<VisualDetectableEntity>::Get), 1);

    GameObject& second = GameObject::Create("SecondRegistry");
    second.Add<SightEntitiesStorage>();
    RunFrames(1);
    // Within one frame the second registry component has left its object, and the first one's list
    // still holds the marker.
    EXPECT_EQ(second.Find<SightEntitiesStorage>(), nullptr);
    EXPECT_TRUE(Lists(Enemies(), marker));

    // A dead character stays listed, but reads as unavailable; a disabled marker of a live one does not.
    marker.SetEnabled(false);
    EXPECT_TRUE(VisualDetectableEntity::IsValid(&marker));
    // Enabled again before the kill, so that only the death can make it unavailable.
    marker.SetEnabled(true);
    Kill(Local(), nullptr);
    EXPECT_TRUE(Lists(Enemies(), marker));
    EXPECT_FALSE(VisualDetectableEntity::IsValid(&marker));
}

TEST_F(SightRegistry, APieceIsListedAFrameAfterItStartsAndOnlyWithItsPlace) {
    GameObject& piece = GameObject::Create("Piece");
    piece.Add<PlaceInstantiatedHandle>();
    auto& marker = piece.Add<BuildingModuleDetectableEntity>();
    GameObject& loose = GameObject::Create("Loose");
    auto& stray = loose.Add<BuildingModuleDetectableEntity>();
    RunFrames(1);
    EXPECT_FALSE(Lists(Pieces(), marker));
    RunFrames(1);
    EXPECT_TRUE(Lists(Pieces(), marker));
    // The marked piece needed two frames to be listed; the stray gets five in all, so its absence
    // is no mere delay.
    RunFrames(3);
    EXPECT_FALSE(Lists(Pieces(), stray));
    // The component without a place stays on its object; it is only left out of the list.
    EXPECT_NE(loose.Find<BuildingModuleDetectableEntity>(), nullptr);

    // A disabled piece stays listed, unavailable; a destroyed one leaves.
    marker.SetEnabled(false);
    EXPECT_TRUE(Lists(Pieces(), marker));
    EXPECT_FALSE(VisualDetectableEntity::IsValid(&marker));
    piece.Destroy();
    RunFrames(1);
    EXPECT_EQ(Pieces().size(), 0u);
}

TEST_F(SightRegistry, TheNearestPointIsTheFirstOfTheNearestAndTheMarkerWithoutPoints) {
    auto& marker = *m_me->Object().Find<EnemyDetectableEntity>();
    const Vector3 from = marker.GetTransform().Position() + Vector3{0, 0, 10};
    EXPECT_EQ(&marker.GetNearestNavPoint(from), &marker.GetTransform());
    EXPECT_NE(&marker.GetTransform(), &marker.GetComponentTransform());

    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    GameObject& c = GameObject::Create("C");
    a.SetPosition(from + Vector3{1, 0, 0});
    b.SetPosition(from + Vector3{-1, 0, 0});
    c.SetPosition(from + Vector3{0, 3, 0});
    // The null entry is skipped. C is 3 m away, A and B are both 1 m away, and A wins because it
    // comes first.
    const std::vector<Ref<Transform>> points{nullptr, &c, &a, &b};
    EXPECT_EQ(&marker.GetNearestPoint(from, points), &a);
    // With nothing but null to choose from, the marker's own sight transform is the answer, as it
    // is without points.
    EXPECT_EQ(&marker.GetNearestPoint(from, {nullptr}), &marker.GetTransform());
}

TEST(BotDifficulty, TheFactorGrowsWithBattlesBetweenTheBounds) {
    const AiDifficultyConfig config;
    struct Case {
        int battles, lower, upper;
        float factor;
    };
    // Between the bounds the factor is (battles - lower) / (upper - lower), so 10 battles in 5 to
    // 15 give 5 / 10 = 0.5. An upper bound of 0 gives 0 even after 100 battles, and one of -1
    // gives 1 even before the first.
    for (const auto [battles, lower, upper, factor] : {
             Case{100, 5, 0, 0},
             Case{0, 5, -1, 1},
             Case{5, 5, 15, 0},
             Case{10, 5, 15, 0.5f},
             Case{15, 5, 15, 1},
             Case{40, 5, 15, 1},
             // A lower bound below one counts as one.
             Case{6, 0, 11, 0.5f},
             Case{6, 1, 11, 0.5f},
             // An empty range always gives the beginner's bots.
             Case{50, 8, 8, 0},
         })
        EXPECT_FLOAT_EQ(config.GetDifficultyFactor(battles, lower, upper), factor)
            << battles << " " << lower << " " << upper;
}

TEST(BotDifficulty, APresetBetweenTheTwoIsBlendedFieldByField) {
    AiDifficultyConfig config;
    config.noob = {1, 2, 20, 0.5f};
    config.normal = {3, 6, 10, 1.5f};
    const AiDifficultyPresset half = config.GetDifficultyPresset(0.5f);
    EXPECT_FLOAT_EQ(half.NormalSightSpeedMultiplier, 2);
    EXPECT_FLOAT_EQ(half.CombatSightSpeedMultiplier, 4);
    EXPECT_FLOAT_EQ(half.MaxPermissibleAngleToTargetForFire, 15);
    EXPECT_FLOAT_EQ(half.QueueFireDurationMultiplier, 1);
    // Factors outside 0 to 1 are clamped: -1 gives the noob value 2 and 7 the normal value 6. Lerp
    // clamps by itself too, so 2 gives 3 rather than 5.
    EXPECT_FLOAT_EQ(config.GetDifficultyPresset(-1).CombatSightSpeedMultiplier, 2);
    EXPECT_FLOAT_EQ(config.GetDifficultyPresset(7).CombatSightSpeedMultiplier, 6);
    EXPECT_FLOAT_EQ(AiDifficultyPresset::Lerp(config.noob, config.normal, 2).NormalSightSpeedMultiplier, 3);
}

} // namespace
} // namespace game
