#include "game/ai/perception/bots_in_the_air.h"
#include "game/ai/perception/perception.h"
#include "game/data/api/item_config.h"
#include "game/data/api/items_storage.h"
#include "game/pending/api/item_pickup.h"
#include "game/pending/api/loot_box.h"

namespace game {
namespace {

/// An item on the ground, as bots see it.
class GroundItem final : public ItemPickup {
public:
    const game::ItemConfig* item = nullptr;
    bool available = true;

    const game::ItemConfig* ItemConfig() const override { return item; }
    bool AvailableForPickup() const override { return available; }
};

/// A box that the test opens.
class TestBox final : public LootBox {
public:
    void Open() {
        m_isOpened = true;
        OnOpenEvent();
    }
};

/// A duel whose bot looks at items and boxes laid out before it.
class BotFinds : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("duel");
        Place(*m_me, {0, 0, -30});
        Place(*m_bot, {});
    }

    /// An item that far ahead of the bot, at its eye's height, listed a frame after it starts.
    GroundItem& Lay(std::string_view id, float ahead, float aside = 0) {
        GameObject& object = GameObject::Create("Item");
        object.SetPosition(k_spot + Vector3{aside, 1.5f, ahead});
        GroundItem& pickup = object.Add<GroundItem>();
        pickup.item = &RequireAsset<ItemConfig>(id);
        object.Add<ItemDetectableEntity>();
        return pickup;
    }

    TestBox& Box(float ahead, float aside = 0) {
        GameObject& object = GameObject::Create("Box");
        object.SetPosition(k_spot + Vector3{aside, 1, ahead});
        TestBox& box = object.Add<TestBox>();
        object.Add<LootBoxDetectableEntity>();
        Gameplay().RegisterLootBox(&box);
        return box;
    }

    int Seen(VisualEntitySensor& sensor) {
        Place(*m_bot, {});
        sensor.Scan(false);
        return static_cast<int>(sensor.DetectedEntities().size());
    }
    SightSensor& Eyes() const { return *m_bot->SightSensor(); }
    static SightEntitiesStorage::List& Items() { return *SightEntitiesStorage::GetItemsList(); }
};

TEST_F(BotFinds, AnItemIsListedAFrameAfterItsKindIsKnown) {
    GameObject& object = GameObject::Create("Item");
    GroundItem& pickup = object.Add<GroundItem>();
    auto& marker = object.Add<ItemDetectableEntity>();
    RunFrames(4);
    EXPECT_EQ(std::ranges::count(Items(), &marker, &Ref<VisualDetectableEntity>::Get), 0);
    pickup.item = &RequireAsset<ItemConfig>("med_kit");
    RunFrames(1);
    EXPECT_EQ(std::ranges::count(Items(), &marker, &Ref<VisualDetectableEntity>::Get), 0);
    RunFrames(1);
    EXPECT_EQ(std::ranges::count(Items(), &marker, &Ref<VisualDetectableEntity>::Get), 1);

    // Disabled, it stays listed but is no longer worth a look; so is one not yet to be picked up.
    marker.SetEnabled(false);
    EXPECT_FALSE(VisualDetectableEntity::IsValid(&marker));
    marker.SetEnabled(true);
    pickup.available = false;
    EXPECT_FALSE(VisualDetectableEntity::IsValid(&marker));
    pickup.available = true;
    EXPECT_TRUE(VisualDetectableEntity::IsValid(&marker));
}

TEST_F(BotFinds, EachKindTakesTheNearestFiveOfItsOwn) {
    for (int index = 0; index < 30; ++index)
        Lay(index % 2 ? "med_kit" : "ammo_bullets", 4 + static_cast<float>(index), index % 3 - 1.0f);
    Lay("armor_kit", 20);
    Lay("armor_kit", 25);
    RunFrames(2);
    EXPECT_EQ(Seen(*Eyes().WeaponsSensor()), 5);
    EXPECT_EQ(Seen(*Eyes().ArmorKitsSensor()), 2);
    ASSERT_EQ(Seen(*Eyes().MedKitsSensor()), 5);
    float last = 0;
    for (const auto& record : Eyes().MedKitsSensor()->DetectedEntities()) {
        const auto& marker = dynamic_cast<ItemDetectableEntity&>(*record->entity);
        EXPECT_EQ(marker.ItemPickup()->ItemConfig()->entityId, "med_kit");
        EXPECT_GT(record->sqrDistance, last);
        last = record->sqrDistance;
    }
    // The nearest five med kits lie 5, 7, 9, 11 and 13 m ahead.
    EXPECT_LT(last, Square(14));
}

TEST_F(BotFinds, AmmunitionDrawsTheBotOnlyUntilItHoldsFivePickupsOfIt) {
    const ItemConfig& bullets = RequireAsset<ItemConfig>("ammo_bullets");
    m_bot->ClearInventory(false);
    ASSERT_EQ(m_bot->ItemsStorage().TryGetCounterOfItem(&bullets), nullptr);
    Lay("ammo_bullets", 6);
    RunFrames(2);
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 1);
    const int amount = bullets.TryGetPickabilitySettings()->pickupAmount;
    ASSERT_TRUE(m_bot->ItemsStorage().TryPushItem(&bullets, 5 * amount - 1, 0));
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 1);
    ASSERT_TRUE(m_bot->ItemsStorage().TryPushItem(&bullets, 1, 0));
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 0);
    EXPECT_EQ(Seen(*Eyes().WeaponsSensor()), 1);
}

TEST_F(BotFinds, AnOpenedBoxLeavesTheListsAndTheHeardBoxGoesToTheNext) {
    TestBox& near = Box(5);
    TestBox& far = Box(12);
    RunFrames(2);
    ASSERT_EQ(SightEntitiesStorage::GetLootBoxesList()->size(), 2u);
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 2);

    LootBoxSoundSensor& ear = *m_bot->LootBoxSoundSensor();
    LootBoxSoundPerception heard(Eyes().MetricsAnchor(), ear);
    ear.Scan();
    heard.OnTick();
    LootBoxSoundDetectedSource* source = nullptr;
    ASSERT_TRUE(heard.TryGetDetectedLootBoxSound(source));
    EXPECT_EQ(source->lootBox.Get(), &near);

    near.Open();
    RunFrames(1);
    EXPECT_EQ(SightEntitiesStorage::GetLootBoxesList()->size(), 1u);
    EXPECT_EQ(near.Object().Find<LootBoxDetectableEntity>(), nullptr);
    // Before the next scan, the next heard box takes its place.
    heard.OnTick();
    ASSERT_TRUE(heard.TryGetDetectedLootBoxSound(source));
    EXPECT_EQ(source->lootBox.Get(), &far);
    far.Open();
    heard.OnTick();
    EXPECT_FALSE(heard.DetectedLootBoxBySound());
}

TEST_F(BotFinds, ABoxTakenByAnotherBotIsPassedOverAndAtMostTwentyAreHeard) {
    for (int index = 0; index < 25; ++index)
        Box(4 + static_cast<float>(index) * 2);
    RunFrames(2);
    LootBoxSoundSensor& ear = *m_bot->LootBoxSoundSensor();
    ear.Scan();
    EXPECT_EQ(ear.DetectedLootBoxes().size(), 20u);
    LootBox& nearest = *ear.DetectedLootBoxes().front()->lootBox;

    Gameplay().ReserveLootBox(&nearest, *m_me);
    ear.Scan();
    EXPECT_NE(ear.DetectedLootBoxes().front()->lootBox.Get(), &nearest);
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 20);
    EXPECT_TRUE(std::ranges::none_of(Eyes().LootBoxSensor()->DetectedEntities(), [&](const auto& record) {
        return dynamic_cast<LootBoxDetectableEntity&>(*record->entity).LootBox() == &nearest;
    }));
    // Its own reservation does not keep the bot off.
    Gameplay().ReserveLootBox(&nearest, *m_bot);
    ear.Scan();
    EXPECT_EQ(ear.DetectedLootBoxes().front()->lootBox.Get(), &nearest);
}

} // namespace
} // namespace game
