/*
 * Plays an online deathmatch against a scripted peer that is the master and owns the other
 * character. What the peer sends through m_master.Call acts on this client's copies, and what this
 * client sends is read back from m_master.calls. Both directions take time, so tests run a
 * fraction of a second between an action and its check. Tests that look at what was heard clear
 * the list first, because it keeps everything since the match began.
 */
#include "game/match/online_deathmatch.h"

namespace game {
namespace {

/// The calls that reach this client's copy of the master's character, and those that the master has no right to.
class RemoteCallsTest : public OnlineDeathmatch {
protected:
    // m_view is the view of the master's character, the one that the master may speak for. Calls
    // on the local character's view are the ones to be refused.
    RemoteCallsTest() : m_view(BeginWithoutBots()) {}

    static CharacterData& Other() { return *Enemies()[0]; }

    // Dereferences the packed id unchecked, so the item must exist in the library and have a byte.
    static uint8_t ByteOf(std::string_view itemId) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(itemId);
        return *Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item);
    }

    // Hands one item to the master's character in its owner's name, then waits for the call to
    // arrive here.
    void Push(std::string_view itemId) {
        m_master.Call(m_view, "TryPushItemRPC", {ByteOf(itemId), uint8_t{1}, uint8_t{0}});
        RunSeconds(0.2);
    }

    static int SlotOf(const CharacterData& character) {
        return Body(character).InventorySlots().IndexOfCurrentActiveSlot.Value();
    }

    static void Hurt(const CharacterData& character, float damage) {
        Body(character).Stats().TryApplyDamage(damage, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                               DamageSourceType::Default);
    }

    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }

    /// The item and count of each pickup that this client asked the master for.
    std::vector<std::pair<uint8_t, uint8_t>> HeardPickups() const {
        // Arguments 0 and 1 carry the item and its count. The result keeps the order of the calls
        // and covers all heard since the last clear().
        std::vector<std::pair<uint8_t, uint8_t>> pickups;
        for (const ScriptedPeer::HeardCall& call : m_master.calls)
            if (call.name == "SpawnPickupOfDroppedItemRPC")
                pickups.emplace_back(*call.arguments[0].As<uint8_t>(), *call.arguments[1].As<uint8_t>());
        return pickups;
    }

    ViewId m_view;
};

TEST_F(RemoteCallsTest, TheOwnersChoiceOfSlotReachesItsCopy) {
    Push("rifle");
    Push("smg");
    EXPECT_EQ(Body(Other()).InventorySlots().SlotsItems().size(), 2u);
    // A pushed weapon is taken in hand, so after two pushes the second one, at index 1, is held.
    EXPECT_EQ(SlotOf(Other()), 1);

    // Empty hands are slot -1, which as an unsigned byte is 255.
    m_master.Call(m_view, "TrySetActiveSlotOfIndexRPC", {uint8_t{255}});
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), k_noSlot);
    // From empty hands the previous slot is n - 2, so with two weapons it is 0; the next call then
    // moves on to 1.
    m_master.Call(m_view, "SetActivePrevSlotRPC");
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), 0);
    m_master.Call(m_view, "SetActiveNextSlotRPC");
    RunSeconds(0.2);
    EXPECT_EQ(SlotOf(Other()), 1);
}

TEST_F(RemoteCallsTest, HealingFromTheOwnerCountsOnlyWhenItIsARealAmount) {
    // Health and armor are added up, so the test does not depend on how damage is split between
    // them.
    const float whole = Body(Other()).Stats().Health() + Body(Other()).Stats().Armor();
    m_master.Call(m_view, "TryApplyDamagePlayerRPC", {30.0f, uint8_t{0}});
    RunSeconds(0.2);
    const float hurt = Body(Other()).Stats().Health() + Body(Other()).Stats().Armor();
    ASSERT_EQ(hurt, whole - 30) << "the owner's fall reaches us";
    // NaN is false in every ordered comparison, so a test for negative amounts alone would let it
    // through and spoil the health for good. A negative amount would turn healing into damage.
    for (const float amount : {std::numeric_limits<float>::quiet_NaN(), -50.0f})
        m_master.Call(m_view, "AddHealthRPC", {amount});
    RunSeconds(0.2);
    EXPECT_EQ(Body(Other()).Stats().Health() + Body(Other()).Stats().Armor(), hurt);
    m_master.Call(m_view, "AddArmorRPC", {10.0f});
    RunSeconds(0.2);
    EXPECT_EQ(Body(Other()).Stats().Health() + Body(Other()).Stats().Armor(), hurt + 10);
}

TEST_F(RemoteCallsTest, AClientCannotSpeakForACharacterThatItDoesNotControl) {
    // This view belongs to the local character, which this client controls. The calls below are
    // well formed and differ from accepted ones only in who sends them.
    const ViewId mine = Body(Local()).NetworkView().Id();
    Hurt(Local(), 20);
    RunSeconds(0.2);
    const float health = Body(Local()).Stats().Health();
    const int slot = SlotOf(Local());
    const auto myNumber = static_cast<uint8_t>(Local().id);

    m_master.Call(mine, "TrySetActiveSlotOfIndexRPC", {uint8_t{255}});
    m_master.Call(mine, "AddHealthRPC", {20.0f});
    m_master.Call(mine, "OnDeathCharacterRPC", {myNumber, uint8_t{255}, uint8_t{1}, uint8_t{0}});
    m_master.Call(mine, "OnReviveRPC", {true});
    m_master.Call(mine, "TryApplyDamagePlayerRPC", {30.0f, uint8_t{0}});
    // One wait serves all five calls; afterwards the slot, the health and the living state must be
    // those read before.
    RunSeconds(0.3);
    EXPECT_EQ(SlotOf(Local()), slot);
    EXPECT_EQ(Body(Local()).Stats().Health(), health);
    EXPECT_FALSE(Body(Local()).Stats().IsDead());
}

TEST_F(RemoteCallsTest, WhatADeathDropsGoesToTheMasterInPickupsOfAByteEach) {
    const auto item = &Item;
    ItemsStorage& storage = Body(Local()).ItemsStorage();
    // The player chose the rifle, and picks up a shotgun and a med kit on the way.
    ASSERT_TRUE(storage.ExistItemInStorage(item("rifle")));
    ASSERT_TRUE(storage.TryPushItem(item("shotgun"), 1, 2));
    ASSERT_TRUE(storage.TryPushItem(item("ammo_buckshot"), 20, 0));
    ASSERT_TRUE(storage.TryPushItem(item("med_kit"), 1, 0));
    const int bullets = storage.TryGetCounterOfItem(item("ammo_bullets"))->Count.Value();
    // Tops the rounds up to exactly 300, whatever the player started with. A pickup counts in a
    // byte, so the rounds fall as 255 + 45.
    ASSERT_TRUE(storage.TryPushItem(item("ammo_bullets"), 300 - bullets, 0));
    const auto& slots = Body(Local()).InventorySlots().SlotsItems();
    const auto rifle =
        std::ranges::find(slots, item("rifle"), [](const ItemDataInStorage* one) { return one->itemConfig; });
    // The slot is searched for because the shotgun may have been taken in hand. If the rifle were
    // missing, the index would be one past the end and the choice would be refused, failing the
    // assertion.
    ASSERT_TRUE(Body(Local()).InventorySlots().TrySetActiveSlotOfIndex(static_cast<int>(rifle - slots.begin())));
    // The weapon reaches the hand only after a while, and what falls at death depends on the
    // weapon held then.
    RunSeconds(1);
    ASSERT_EQ(Body(Local()).WeaponManager().CurrentWeaponConfig(), item("rifle"));
    m_master.calls.clear();

    Kill(Local(), nullptr);
    RunSeconds(0.3);
    for (const ScriptedPeer::HeardCall& call : m_master.calls)
        if (call.name == "SpawnPickupOfDroppedItemRPC")
            EXPECT_EQ(call.arguments[6].As<uint8_t>(), static_cast<uint8_t>(DropMode::DeathMatch));
    // Only the firearm in hand and its own rounds fall, in a mode where each player chose a weapon; the med kit too.
    EXPECT_THAT(HeardPickups(), testing::UnorderedElementsAre(std::pair(ByteOf("rifle"), uint8_t{1}),
                                                              std::pair(ByteOf("ammo_bullets"), uint8_t{255}),
                                                              std::pair(ByteOf("ammo_bullets"), uint8_t{45}),
                                                              std::pair(ByteOf("med_kit"), uint8_t{1})));
    // The shotgun is gone from the storage too, although no pickup was made for it.
    EXPECT_EQ(storage.GetFirearmWeaponsAmount(), 0);
}

TEST_F(RemoteCallsTest, ACountPastAByteReachesTheCopiesAsTheMostAByteHolds) {
    ItemsStorage& storage = Body(Local()).ItemsStorage();
    const ItemConfig* bullets = Item("ammo_bullets");
    const int held = storage.TryGetCounterOfItem(bullets)->Count.Value();
    RunSeconds(0.2);
    m_master.calls.clear();
    // Fills up to 256 so that the pop can take them all in one call. Cut to a byte, 256 would
    // arrive as 0 and 300 as 44; both must arrive as 255 instead. The first push is below the
    // limit and goes out exactly.
    ASSERT_TRUE(storage.TryPushItem(bullets, 256 - held, 0));
    ASSERT_TRUE(storage.TryPopItem(bullets, 256));
    ASSERT_TRUE(storage.TryPushItem(bullets, 300, 0));
    RunSeconds(0.2);

    using Count = std::pair<std::string, uint8_t>;
    std::vector<Count> counts;
    for (const ScriptedPeer::HeardCall& call : m_master.calls)
        if ((call.name == "TryPushItemRPC" || call.name == "TryPopItemRPC") &&
            call.arguments[0].As<uint8_t>() == ByteOf("ammo_bullets"))
            counts.emplace_back(call.name, *call.arguments[1].As<uint8_t>());
    EXPECT_THAT(counts, testing::ElementsAre(Count("TryPushItemRPC", 256 - held), Count("TryPopItemRPC", 255),
                                             Count("TryPushItemRPC", 255)));
}

TEST_F(RemoteCallsTest, AThrownOrReplacedItemFallsAsThePickupsOfWhatItWas) {
    ItemsStorage& storage = Body(Local()).ItemsStorage();
    ASSERT_TRUE(storage.TryPushItem(Item("med_kit"), 2, 0));
    // Read back rather than taken to be 2, since the character may have held kits already.
    const int kits = storage.TryGetCounterOfItem(Item("med_kit"))->Count.Value();
    m_master.calls.clear();
    Body(Local()).Inventory().ManualDropItem(*storage.TryGetItemDataInStorage(Item("med_kit")));
    RunSeconds(0.2);
    // The whole stack falls at once, yet as one pickup for each kit instead of a single pickup
    // with a count.
    EXPECT_EQ(HeardPickups(), std::vector(kits, std::pair(ByteOf("med_kit"), uint8_t{1})));
    EXPECT_FALSE(storage.ExistItemInStorage(Item("med_kit")));

    m_master.calls.clear();
    // The weapon that is replaced falls, not the one that comes in, so the master hears of the
    // rifle here.
    ASSERT_TRUE(storage.TryReplaceItem(Item("rifle"), Item("smg_neon"), 1, 5));
    RunSeconds(0.2);
    ASSERT_EQ(HeardPickups().size(), 1u);
    EXPECT_EQ(HeardPickups()[0].first, ByteOf("rifle"));

    m_master.calls.clear();
    ASSERT_TRUE(storage.TryReplaceItem(Item("smg_neon"), Item("rifle"), 1, 5));
    RunSeconds(0.2);
    ASSERT_EQ(HeardPickups().size(), 1u);
    EXPECT_EQ(HeardPickups()[0].first, ByteOf("smg")) << "a skin falls as its weapon";
}

TEST_F(RemoteCallsTest, ADeathWithoutAKillerEndsTheBodyOnEveryCopy) {
    std::vector<CharacterData*> deaths;
    Runner().OnDiedActorEvent.Add(this,
                                  [&](CharacterData& died, CharacterDamageTagDetector) { deaths.push_back(&died); });
    KillMastersCharacter(m_view);
    RunSeconds(0.2);
    EXPECT_TRUE(Body(Other()).Stats().IsDead());
    EXPECT_TRUE(RunUntil([&] { return Body(Other()).DeadBodyIsHidden.Value(); }, 4)) << "once the body has dissolved";
    // Checked after the body has dissolved, so a second announcement during that time would show
    // up as well.
    EXPECT_THAT(deaths, testing::ElementsAre(&Other()));
}

TEST_F(RemoteCallsTest, ACharacterWhoseOwnerIsLostIsHandedToABotOnce) {
    std::vector<BotMode> changes;
    Body(Other()).OnBotModeChangedEvent.Add(this, [&](ICharacterHandler&, BotMode mode) { changes.push_back(mode); });
    Server().SetReachable(false);
    // Long enough for this client to notice the loss and take the character over, with time left
    // in which a repeated handover would be caught.
    RunSeconds(12);
    EXPECT_THAT(changes, testing::ElementsAre(BotMode::Dynamic));
    // The bot now runs on this client, so the character counts as local here.
    EXPECT_TRUE(Body(Other()).IsLocalActor());
}

} // namespace
} // namespace game
