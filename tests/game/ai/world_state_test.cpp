/*
 * Checks PropertyStorage on its own, with neither a bot nor a planner. The tests build storages
 * from short lists of facts and read them back by value, as text, by comparison and by hash. The
 * order in which facts were added matters throughout, since both the text and the hash depend on
 * it.
 */
#include "game/ai/planner/world_state.h"
#include "support/world_test.h"

namespace game {
namespace {

using enum EWorldProperties;
using testing::ElementsAre;
using testing::HasSubstr;

class WorldStateTest : public WorldTest {};

PropertyStorage Facts(std::initializer_list<Property> facts) {
    PropertyStorage storage;
    for (const Property& fact : facts)
        storage.Add(fact.Id, fact.Value);
    return storage;
}

TEST_F(WorldStateTest, MisuseLogsAndKeepsWhatWasThere) {
    PropertyStorage storage = Facts({{HasEnemy, true}});
    storage.Add(HasEnemy, false);
    EXPECT_TRUE(storage.GetValue(HasEnemy));
    // A missing fact reads as false, just like a stored false; only the logged error tells them
    // apart.
    EXPECT_FALSE(storage.GetValue(Danger));
    EXPECT_EQ(storage.Get(Danger), nullptr);
    EXPECT_FALSE(storage.Contains(Danger));
    // Contains asks about the same missing fact without logging, so there are three entries, in
    // call order.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already added property -> id[HasEnemy]"),
                                          HasSubstr("GetValue:: not found property -> id[Danger]"),
                                          HasSubstr("Get:: not found property -> id[Danger]")));
}

TEST_F(WorldStateTest, ApplyingOverwritesInPlaceAndAppendsTheNew) {
    PropertyStorage state = Facts({{HasEnemy, false}, {Danger, true}});
    state.Apply(PropertyStorage{});
    EXPECT_EQ(state.ToString(), "[HasEnemy, HasEnemy:False]\n[Danger, Danger:True]\n");
    // HasEnemy comes second in the applied facts but keeps its first place in the state; only
    // NeedRest, which is new, goes to the end.
    state.Apply(Facts({{NeedRest, true}, {HasEnemy, true}}));
    EXPECT_EQ(state.ToString(), "[HasEnemy, HasEnemy:True]\n[Danger, Danger:True]\n[NeedRest, NeedRest:True]\n");
    state.Remove(Danger);
    EXPECT_EQ(state.ToString(), "[HasEnemy, HasEnemy:True]\n[NeedRest, NeedRest:True]\n");
    EXPECT_TRUE(state.GetValue(NeedRest)) << "the facts after a removed one are still found";
    EXPECT_EQ(PropertyStorage{}.ToString(), "");
}

TEST_F(WorldStateTest, EqualityAsksOnlyForTheFactsOfTheLeftSide) {
    const PropertyStorage small = Facts({{HasEnemy, true}});
    const PropertyStorage large = Facts({{HasEnemy, true}, {Danger, false}});
    EXPECT_TRUE(small.IsEqual(large));
    // The larger set asks for Danger, which the smaller one lacks, so swapping the sides changes
    // the answer.
    EXPECT_FALSE(large.IsEqual(small));
    EXPECT_FALSE(Facts({{HasEnemy, false}}).IsEqual(large));
    EXPECT_TRUE(PropertyStorage{}.IsEqual(small));
}

TEST_F(WorldStateTest, TheHashFollowsTheFactsAndTheirOrder) {
    EXPECT_EQ(PropertyStorage{}.GetPropertiesHashCode(), 17);
    const PropertyStorage forward = Facts({{HasEnemy, true}, {Danger, false}});
    const PropertyStorage backward = Facts({{Danger, false}, {HasEnemy, true}});
    // The same two facts with the same values hash differently when added in another order, so
    // unequal hashes don't prove that the facts differ.
    EXPECT_NE(forward.GetPropertiesHashCode(), backward.GetPropertiesHashCode());
    EXPECT_NE(forward.GetPropertiesHashCode(), Facts({{HasEnemy, true}, {Danger, true}}).GetPropertiesHashCode());
    PropertyStorage copy;
    copy.CopyFrom(forward);
    EXPECT_EQ(copy.GetPropertiesHashCode(), forward.GetPropertiesHashCode());
    copy.Clear();
    EXPECT_EQ(copy.GetPropertiesHashCode(), 17);
}

} // namespace
} // namespace game
