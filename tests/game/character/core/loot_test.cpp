/*
 * Loot detection is driven by hand: the tests push fake pickups into a character's detector, pop
 * them again and read the entry and exit calls the fakes have counted. An item that fits is
 * confirmed as it is pushed and stays off the list, while the others wait in the list and the
 * nearest available one is offered as frames run. The last test links two characters' lists
 * through one shared pickup and follows them through its deactivation and a death.
 */
#include "game/character/core/loot/loot_detector.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/world/api/item_pickup.h"

namespace game {
namespace {

/// A pickup that notes what the detectors ask of it.
class FakePickup final : public ItemPickup {
public:
    const game::ItemConfig* item = nullptr;
    bool available = true;
    int entered = 0;
    int exited = 0;

    const game::ItemConfig* ItemConfig() const override { return item; }
    const ItemPickupSettings* PickabilitySettings() const override { return nullptr; }
    bool AvailableForPickup() const override { return available; }
    int OverrideItemCount() const override { return 1; }
    Transform* PickupTransform() const override { return &Object(); }
    void ConfirmOnTriggerEnterEvent(ICharacterHandler&) override { ++entered; }
    void ConfirmOnTriggerExitEvent(ICharacterHandler&) override { ++exited; }
};

class LootOnRange : public MatchFlow {
protected:
    LootOnRange() {
        Play("practice");
        RunSeconds(1);
    }

    static CharacterHandler& Me() { return Body(Local()); }
    // The cast to a reference throws if the character carries another kind of detector, so a test
    // cannot go on with the wrong one.
    static LootDetector& Detector(CharacterHandler& body) { return dynamic_cast<LootDetector&>(*body.LootDetector()); }

    /// One that does not fit, unless it is given an item, that far in front of the player.
    FakePickup& Drop(float distance, std::string_view item = {}) {
        // The object is built from an empty description and declares no collider, so the tests
        // hand it to a detector themselves. The offset is in the player's own axes, so the
        // distance runs the way the player faces.
        GameObject& object = InstantiateYaml("{}", {.position = Me().Root().TransformPoint({0, 0, distance})});
        FakePickup& pickup = object.Add<FakePickup>();
        if (!item.empty())
            pickup.item = Game::Config().entityLibary->TryGetItemConfigById(item);
        return pickup;
    }

    static int Listed(CharacterHandler& body) { return static_cast<int>(Detector(body).DetectedPickups().size()); }
};

TEST_F(LootOnRange, WhatFitsIsTakenOnEntryAndTheRestIsListed) {
    FakePickup& kit = Drop(1, "med_kit");
    FakePickup& misfit = Drop(1);
    EXPECT_TRUE(Detector(Me()).TryPushDetectedItemPickup(kit));
    EXPECT_EQ(kit.entered, 1);
    EXPECT_TRUE(Detector(Me()).TryPushDetectedItemPickup(misfit));
    EXPECT_FALSE(Detector(Me()).TryPushDetectedItemPickup(misfit)) << "never listed twice";
    EXPECT_EQ(misfit.entered, 0);
    EXPECT_EQ(Listed(Me()), 1);

    // The kit was taken on entry and never listed, so there is nothing to pop and no exit is
    // reported.
    EXPECT_FALSE(Detector(Me()).TryPopDetectedItemPickup(kit));
    EXPECT_EQ(kit.exited, 0);
    EXPECT_TRUE(Detector(Me()).TryPopDetectedItemPickup(misfit));
    EXPECT_EQ(misfit.exited, 1);
    EXPECT_EQ(Listed(Me()), 0);
}

TEST_F(LootOnRange, EachPhysicsStepOffersTheNearestAvailableOne) {
    FakePickup& far = Drop(1.5f);
    FakePickup& near = Drop(0.5f);
    FakePickup& waiting = Drop(0.2f);
    waiting.available = false;
    for (FakePickup* pickup : {&far, &near, &waiting})
        Detector(Me()).TryPushDetectedItemPickup(*pickup);
    RunFrames(3);
    EXPECT_EQ(far.entered, 0);
    EXPECT_GT(near.entered, 0);
    EXPECT_EQ(waiting.entered, 0) << "not before it may be taken";

    waiting.available = true;
    // At 0.2 the pickup now available beats the one at 0.5, whose count must stand still from here
    // on.
    const int before = near.entered;
    RunFrames(3);
    EXPECT_GT(waiting.entered, 0);
    EXPECT_EQ(near.entered, before);
}

TEST_F(LootOnRange, OfTwoAtOneDistanceTheLaterArrivalIsOffered) {
    FakePickup& first = Drop(1);
    FakePickup& second = Drop(1);
    Detector(Me()).TryPushDetectedItemPickup(first);
    Detector(Me()).TryPushDetectedItemPickup(second);
    RunFrames(3);
    EXPECT_EQ(first.entered, 0);
    EXPECT_GT(second.entered, 0);
}

TEST_F(LootOnRange, ADeathEmptiesTheListAndADisabledPickupLeavesEveryList) {
    CharacterHandler& dummy = Body(*Gameplay().Characters().back()->CharacterData());
    FakePickup& shared = Drop(1);
    FakePickup& mine = Drop(2);
    Detector(Me()).TryPushDetectedItemPickup(shared);
    Detector(dummy).TryPushDetectedItemPickup(shared);
    Detector(dummy).TryPushDetectedItemPickup(mine);

    shared.Object().SetActive(false);
    EXPECT_EQ(Listed(Me()), 0);
    EXPECT_EQ(Listed(dummy), 1);
    // One exit for each of the two lists that held it; the dummy keeps only its own pickup.
    EXPECT_EQ(shared.exited, 2);

    Kill(*dummy.CharacterData(), &Local());
    RunFrames(1);
    EXPECT_EQ(Listed(dummy), 0);
    EXPECT_EQ(mine.exited, 1);
}

} // namespace
} // namespace game
