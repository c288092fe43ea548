/*
 * Checks the bookkeeping of the weapon slots without a match: which index is in hand, which was in
 * hand before it, and which firearm was last active. The fixture binds three weapon slots and owns
 * the items, while the slots only point at them. Most tests begin with FillThree, which leaves the
 * mallet at 0, the rifle at 1, the shotgun at 2 and slot 2 in hand.
 */
#include "game/character/core/api/character_settings_config.h"
#include "game/character/core/inventory/character_inventory_slots.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "support/world_test.h"

namespace game {
namespace {

using testing::ElementsAre;

/// Slots of a character that no client is told about, holding weapons and a kit made here.
class SlotsTest : public WorldTest {
protected:
    SlotsTest() {
        // Three slots, all for weapons: a fourth weapon finds no room, and a med kit finds no slot
        // of its category.
        m_layout.slotsForCategoryItems = {EEntityCategory::Weapon, EEntityCategory::Weapon, EEntityCategory::Weapon};
        m_slots.Bind(m_layout);
        m_kitConfig.entityCategory = EEntityCategory::MedKit;
    }

    // The slots keep the address of the item, so each one is allocated on its own and stays put
    // when the vector grows.
    ItemDataInStorage& Held(const ItemConfig& config) {
        auto& item = *m_items.emplace_back(std::make_unique<ItemDataInStorage>());
        item.itemConfig = &config;
        return item;
    }

    /// Fills the slots with a melee weapon and two firearms, in hand as they come.
    void FillThree() {
        // The list type is spelled out because the addresses have different types, from which none
        // could be deduced.
        for (const ItemConfig* config : std::initializer_list<const ItemConfig*>{&m_mallet, &m_rifle, &m_shotgun})
            ASSERT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(*config), true),
                      EventPushItemToEmptySlotResult::true_Successfull);
    }

    int Current() const { return m_slots.IndexOfCurrentActiveSlot.Value(); }

    CharacterInventorySlotsConfig m_layout;
    CharacterInventorySlots m_slots;
    MeleeWeaponConfig m_mallet;
    RaycastWeaponConfig m_rifle;
    RaycastWeaponConfig m_shotgun;
    RaycastWeaponConfig m_sniper;
    ItemConfig m_kitConfig;
    std::vector<std::unique_ptr<ItemDataInStorage>> m_items;
};

TEST_F(SlotsTest, APushFillsTheNextSlotOfItsCategoryAndTakesItInHandWhenAsked) {
    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(m_kitConfig), true),
              EventPushItemToEmptySlotResult::false_NoValidItemCategory);
    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(m_rifle), false),
              EventPushItemToEmptySlotResult::true_Successfull);
    EXPECT_EQ(Current(), k_noSlot);
    // The rifle counts as the latest firearm as soon as it is in a slot, even though it was not
    // taken in hand.
    EXPECT_EQ(m_slots.IndexOfLatestRaycastWeaponActiveSlot(), 0);

    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(m_shotgun), true),
              EventPushItemToEmptySlotResult::true_Successfull);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(m_slots.IndexOfLatestActiveSlot(), 1) << "from empty hands the latest slot is the new one";

    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(m_mallet), true),
              EventPushItemToEmptySlotResult::true_Successfull);
    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(&Held(m_sniper), true),
              EventPushItemToEmptySlotResult::false_NotEmptySlots);
    // A null item is the only one of the refusals here that logs an error; a wrong category and
    // full slots are normal answers, so just one error is expected.
    EXPECT_EQ(m_slots.TryPushItemToAnyEmptySlot(nullptr, true), EventPushItemToEmptySlotResult::false_BadItemObject);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("TryPushItemToAnyEmptySlot")));
}

TEST_F(SlotsTest, RemovingAWeaponShiftsTheLaterSlotsAndSettlesOnTheOneBefore) {
    FillThree();
    ItemDataInStorage& shotgun = *m_slots.SlotsItems()[2];
    // The slot settled on is the removed index less one: removing 2 leaves 1 in hand, and removing
    // 0 below gives -1, empty hands, although the rifle remains and moves down to 0.
    ASSERT_EQ(m_slots.TryPopItemFromSlotOfItem(&shotgun), EventPopItemFromSlotResult::true_Successfull);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(m_slots.SlotsItems().size(), 2u);

    ItemDataInStorage& mallet = *m_slots.SlotsItems()[0];
    ASSERT_EQ(m_slots.TryPopItemFromSlotOfItem(&mallet), EventPopItemFromSlotResult::true_Successfull);
    EXPECT_EQ(Current(), k_noSlot) << "removing slot 0 leaves empty hands";
    EXPECT_EQ(m_slots.SlotsItems()[0]->itemConfig, &m_rifle);
    EXPECT_EQ(m_slots.TryPopItemFromSlotOfItem(&mallet), EventPopItemFromSlotResult::false_NotExistItemInSlots);
}

TEST_F(SlotsTest, AChoiceOfSlotIsTrueOnlyForAFilledOne) {
    EXPECT_FALSE(m_slots.TrySetActiveSlotOfIndex(k_noSlot)) << "accepted, but nothing is in hand";
    EXPECT_EQ(Current(), k_noSlot);
    FillThree();
    // With three filled slots the last index is 2, so 3 is just past the end, and -2 lies below
    // the -1 that means empty hands.
    EXPECT_FALSE(m_slots.TrySetActiveSlotOfIndex(3));
    EXPECT_FALSE(m_slots.TrySetActiveSlotOfIndex(-2));
    EXPECT_EQ(Current(), 2) << "a refused index changes nothing";

    EXPECT_TRUE(m_slots.TrySetActiveSlotOfIndex(1));
    // The latest slot is the one held before the change, here 2, while the latest firearm slot
    // follows the new choice at once.
    EXPECT_EQ(m_slots.IndexOfLatestActiveSlot(), 2);
    EXPECT_EQ(m_slots.IndexOfLatestRaycastWeaponActiveSlot(), 1);
    EXPECT_TRUE(m_slots.TrySetActiveSlotOfIndex(1));
    EXPECT_EQ(m_slots.IndexOfLatestActiveSlot(), 1) << "the same slot again becomes the latest one too";

    EXPECT_TRUE(m_slots.TrySetActiveSlotOfIndex(0));
    EXPECT_EQ(m_slots.IndexOfLatestRaycastWeaponActiveSlot(), 1) << "a melee weapon is not a firearm";
    EXPECT_TRUE(m_slots.IsCurrentSlotMeleeWeapon());
}

TEST_F(SlotsTest, NextAndPreviousWrapOverTheFilledSlotsAndDoNothingWithoutOne) {
    // With no slot filled there is nothing to wrap around, so both calls must leave the hands
    // empty.
    m_slots.SetActiveNextSlot();
    m_slots.SetActivePrevSlot();
    EXPECT_EQ(Current(), k_noSlot);

    FillThree();
    m_slots.TrySetActiveSlotOfIndex(k_noSlot);
    m_slots.SetActivePrevSlot();
    EXPECT_EQ(Current(), 1) << "from empty hands the previous slot is n - 2";
    // Steps from 1 to 2 and then wraps to 0, which leaves 2 as the latest slot.
    m_slots.SetActiveNextSlot();
    m_slots.SetActiveNextSlot();
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(m_slots.IndexOfLatestActiveSlot(), 2);
}

TEST_F(SlotsTest, AReplacedWeaponKeepsItsSlot) {
    FillThree();
    m_slots.TrySetActiveSlotOfIndex(0);
    // The sniper takes index 1 without shifting its neighbours. As it is also taken in hand, slot
    // 0, held until then, becomes the latest.
    EXPECT_EQ(m_slots.TryReplaceItemInSlot(1, &Held(m_sniper), true), EventReplaceItemInSlotResult::true_Successfull);
    EXPECT_EQ(m_slots.SlotsItems()[1]->itemConfig, &m_sniper);
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(m_slots.IndexOfLatestActiveSlot(), 0);

    // Only filled slots can be replaced. Both refusals, past the end and below zero, log an error,
    // hence two.
    EXPECT_EQ(m_slots.TryReplaceItemInSlot(3, &Held(m_sniper), true), EventReplaceItemInSlotResult::false_NotExistSlot);
    EXPECT_EQ(m_slots.TryReplaceItemInSlot(k_noSlot, &Held(m_sniper), true),
              EventReplaceItemInSlotResult::false_LessZeroIndexSlot);
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(SlotsTest, TheFirearmWithRoundsIsSoughtFromTheLastSlot) {
    FillThree();
    // New firearms start without rounds, so nothing is found at first.
    EXPECT_FALSE(m_slots.TryGetSlotFirearmWeaponWithExistsAmmo(true));
    m_slots.SlotsItems()[1]->itemCounter.AdditionalItemCounter.Set(5);
    EXPECT_EQ(m_slots.TryGetSlotFirearmWeaponWithExistsAmmo(true), 1);
    // One round in slot 2 beats five in slot 1: the position decides, not the number of rounds.
    m_slots.SlotsItems()[2]->itemCounter.AdditionalItemCounter.Set(1);
    EXPECT_EQ(m_slots.TryGetSlotFirearmWeaponWithExistsAmmo(true), 2);
}

} // namespace
} // namespace game
