/*
 * Lays pickups and loot boxes on a floor in the sky and checks which of them a bot's sensors
 * report. New objects first have to enter the shared lists of SightEntitiesStorage, which takes a
 * frame or more; a scan then picks from those lists what suits its kind, lies in view and is near
 * enough. Boxes are also found by sound, where a scan fills the sensor and a tick of the
 * perception chooses one. Scans are called directly, so the tests don't wait for the bot's turn.
 */
#include "game/ai/perception/bots_in_the_air.h"
#include "game/ai/perception/perception.h"
#include "game/app/api/config.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/item_config.h"
#include "game/data/api/items_storage.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/item_pickup.h"
#include "game/world/loot/loot_box.h"

namespace game {
namespace {

/// A duel whose bot looks at items and boxes laid out before it.
class BotFinds : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("duel");
        // A walkable floor in the sky, so that what lies on it can be reached.
        InstantiateYaml("{NavMeshSurface: {childrenOnly: true, size: [200, 200]}, children: {Floor: {layer: Ground, "
                        "position: [0, -0.5, 0], BoxCollider: {size: [200, 1, 200]}}}}",
                        {.position = k_spot});
        // Behind the bot, which looks along +z, and still on the floor, which reaches 100 m to
        // each side.
        Place(*m_me, {0, 0, -30});
        Place(*m_bot, {});
        RunFrames(1);
    }

    /// A pickup of the match world that far ahead of the bot, listed a frame after its item is known.
    static ItemPickup& Lay(std::string_view id, float ahead, float aside = 0) {
        // The item travels as its id byte in the network table. An item without one makes value()
        // throw, which fails the test here rather than later.
        const NetworkTable table{{HashtableKeys::k_ItemPickup_ItemConfigIdByte,
                                  Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(&Item(id)).value()}};
        GameObject* object = InstantiateItemPickup(k_spot + Vector3{aside, 0, ahead}, table);
        if (!object)
            throw std::runtime_error("no pickup");
        return object->Require<ItemPickup>();
    }

    /// A box of the match world, that far ahead.
    static LootBox& Box(float ahead, float aside = 0) {
        GameObject* object = Net().InstantiateRoomObject("LootBox", k_spot + Vector3{aside, 0, ahead}, {}, {});
        if (!object)
            throw std::runtime_error("no box");
        return object->Require<LootBox>();
    }

    static const ItemConfig& Item(std::string_view id) { return RequireAsset<ItemConfig>(id); }

    // Puts the bot back first, as it may have moved while frames ran, then scans at once and
    // counts what this scan found.
    int Seen(VisualEntitySensor& sensor) {
        Place(*m_bot, {});
        sensor.Scan(false);
        return static_cast<int>(sensor.DetectedEntities().size());
    }
    SightSensor& Eyes() const { return *m_bot->SightSensor(); }
    static SightEntitiesStorage::List& Items() { return *SightEntitiesStorage::GetItemsList(); }
    // Compares by identity: two pickups of the same item are different entries.
    static bool Lists(const SightEntitiesStorage::List& list, const VisualDetectableEntity& entity) {
        return std::ranges::find(list, &entity, &Ref<VisualDetectableEntity>::Get) != list.end();
    }
};

TEST_F(BotFinds, APickupIsListedOnceItsItemIsKnownAndSeenWhileItCanBeTaken) {
    ItemPickup& pickup = Lay("med_kit", 6);
    auto& marker = pickup.Object().Require<ItemDetectableEntity>();
    ASSERT_TRUE(RunUntil([&] { return Lists(Items(), marker); }, 1));
    EXPECT_NE(pickup.ItemConfig(), nullptr);
    EXPECT_TRUE(VisualDetectableEntity::IsValid(&marker));
    EXPECT_EQ(Seen(*Eyes().MedKitsSensor()), 1);

    // Disabled, it stays listed but is no longer worth a look.
    marker.SetEnabled(false);
    // Listing and seeing are separate: a disabled marker keeps its place in the list, so enabling
    // it needs no new registration.
    EXPECT_TRUE(Lists(Items(), marker));
    EXPECT_EQ(Seen(*Eyes().MedKitsSensor()), 0);
    marker.SetEnabled(true);
    pickup.Object().Destroy();
    RunFrames(1);
    EXPECT_TRUE(Items().empty());
}

TEST_F(BotFinds, EachKindTakesTheNearestFiveOfItsOwn) {
    for (int index = 0; index < 30; ++index)
        Lay(index % 2 ? "med_kit" : "ammo_bullets", 4 + static_cast<float>(index), index % 3 - 1.0f);
    Lay("armor_kit", 15);
    Lay("armor_kit", 20);
    RunFrames(3);
    // Thirty in the two alternating kinds and two armor kits.
    ASSERT_EQ(Items().size(), 32u);
    // No weapon lies here: this sensor counts ammunition too.
    EXPECT_EQ(Seen(*Eyes().WeaponsSensor()), 5);
    // Fewer than five of a kind are reported as they are.
    EXPECT_EQ(Seen(*Eyes().ArmorKitsSensor()), 2);
    ASSERT_EQ(Seen(*Eyes().MedKitsSensor()), 5);
    float last = 0;
    for (const auto& record : Eyes().MedKitsSensor()->DetectedEntities()) {
        const auto& marker = dynamic_cast<ItemDetectableEntity&>(*record->entity);
        EXPECT_EQ(marker.ItemPickup()->ItemConfig()->entityId, "med_kit");
        // Strictly growing, so the records come nearest first and none appears twice.
        EXPECT_GT(record->sqrDistance, last);
        last = record->sqrDistance;
    }
    // The nearest five med kits lie 5, 7, 9, 11 and 13 m ahead.
    EXPECT_LT(last, Square(14));
}

TEST_F(BotFinds, KindsScannedInOneStepSeeWhatTheirOwnScansSeeUpToTheViewsReach) {
    // A bot that holds enough of this ammunition would not look for it, and the ammunition sensor
    // would find nothing.
    m_bot->ClearInventory(false);
    // Laid far to near, so that the list starts out of order; the view reaches 25 m.
    for (const float ahead : {60.0f, 30.0f, 25.3f, 24.7f, 12.0f, -3.0f}) {
        Lay("ammo_bullets", ahead, -1);
        Lay("med_kit", ahead);
        Lay("armor_kit", ahead, 1);
    }
    RunFrames(3);
    ASSERT_EQ(Items().size(), 18u);
    const std::array<VisualEntitySensor*, 4> kinds{Eyes().WeaponsSensor(), Eyes().AmmoSensor(), Eyes().MedKitsSensor(),
                                                   Eyes().ArmorKitsSensor()};
    std::vector<int> alone;
    for (VisualEntitySensor* kind : kinds)
        alone.push_back(Seen(*kind));
    // Two of each of the three kinds are in view. The weapons sensor takes in all three, so it has
    // six to choose from and stops at five.
    EXPECT_EQ(alone, (std::vector<int>{5, 2, 2, 2})) << "those 12 m and 24.7 m ahead, and the nearest five of them";

    // The list and each kind's keys as scans from a spot far behind leave them.
    Place(*m_bot, {0, 0, -40});
    // From there the nearest item is 37 m away, beyond the view, so these scans leave neither
    // results nor distances that fit the next place.
    for (VisualEntitySensor* kind : kinds)
        kind->Scan(false);
    // Placed by hand, as Seen would scan each kind by itself and hide a fault in the shared step.
    Place(*m_bot, {});
    Eyes().ScanNonRoutine(false);
    std::vector<int> together;
    for (VisualEntitySensor* kind : kinds)
        together.push_back(static_cast<int>(kind->DetectedEntities().size()));
    EXPECT_EQ(together, alone);
    for (const auto& record : Eyes().ArmorKitsSensor()->DetectedEntities())
        EXPECT_LT(record->sqrDistance, Square(25)) << "nothing beyond the view's reach";
}

TEST_F(BotFinds, AmmunitionDrawsTheBotOnlyUntilItHoldsFivePickupsOfIt) {
    const ItemConfig& bullets = Item("ammo_bullets");
    m_bot->ClearInventory(false);
    // A null counter means none held, so the amounts below start from zero.
    ASSERT_EQ(m_bot->ItemsStorage().TryGetCounterOfItem(&bullets), nullptr);
    Lay("ammo_bullets", 6);
    RunFrames(3);
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 1);
    const int amount = bullets.TryGetPickabilitySettings()->pickupAmount;
    // One short of five pickups: if a pickup gave 30, that would be 149, and the ammunition is
    // still wanted; the next single round makes 150 and ends it.
    ASSERT_TRUE(m_bot->ItemsStorage().TryPushItem(&bullets, 5 * amount - 1, 0));
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 1);
    ASSERT_TRUE(m_bot->ItemsStorage().TryPushItem(&bullets, 1, 0));
    EXPECT_EQ(Seen(*Eyes().AmmoSensor()), 0);
    // The limit belongs to the ammunition sensor; the weapons sensor still reports the same
    // pickup.
    EXPECT_EQ(Seen(*Eyes().WeaponsSensor()), 1);
}

TEST_F(BotFinds, AnOpenedBoxLeavesTheListsAndTheHeardBoxGoesToTheNext) {
    LootBox& near = Box(5);
    LootBox& far = Box(12);
    RunFrames(3);
    ASSERT_EQ(SightEntitiesStorage::GetLootBoxesList()->size(), 2u);
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 2);

    LootBoxSoundSensor& ear = *m_bot->LootBoxSoundSensor();
    LootBoxSoundPerception heard(Eyes().MetricsAnchor(), ear);
    // The scan has to come first: the tick only chooses among the boxes the ear has gathered.
    ear.Scan();
    heard.OnTick();
    LootBoxSoundDetectedSource* source = nullptr;
    ASSERT_TRUE(heard.TryGetDetectedLootBoxSound(source));
    EXPECT_EQ(source->lootBox.Get(), &near);

    near.OpenLootBoxByActor(*m_me);
    RunFrames(1);
    EXPECT_EQ(SightEntitiesStorage::GetLootBoxesList()->size(), 1u);
    // The box itself remains; it has lost the marker by which it was listed.
    EXPECT_EQ(near.Object().Find<LootBoxDetectableEntity>(), nullptr);
    // Before the next scan, the next heard box takes its place.
    heard.OnTick();
    ASSERT_TRUE(heard.TryGetDetectedLootBoxSound(source));
    EXPECT_EQ(source->lootBox.Get(), &far);
    far.OpenLootBoxByActor(*m_me);
    // Neither a frame nor a scan lies between the opening and this tick, so the perception must
    // notice the opened box itself.
    heard.OnTick();
    EXPECT_FALSE(heard.DetectedLootBoxBySound());
}

TEST_F(BotFinds, ABoxWhoseOpeningSpotIsAtTheBotsFeetIsSeenWhicheverWayItFaces) {
    // Behind the bot, its front towards the bot: the spot where it is opened lies just behind the bot's heels.
    Box(-2);
    RunFrames(3);
    // The box is behind the bot and out of its view; the nearness of the opening spot is what
    // counts.
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 1) << "a bot that walked up to a box it heard stands on that spot";
    Lay("med_kit", -1.5f);
    RunFrames(2);
    EXPECT_EQ(Seen(*Eyes().MedKitsSensor()), 0) << "only boxes are seen by their feet";
}

TEST_F(BotFinds, ABoxBehindTheBotOutsideItsReachIsNotSeen) {
    // Faces the same way as the box above, but its opening spot is still metres behind the bot.
    Box(-8);
    RunFrames(3);
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 0);
}

TEST_F(BotFinds, ABoxTakenByAnotherBotIsPassedOverAndAtMostTwentyAreHeard) {
    // In two rows, all within the bots' view.
    for (int index = 0; index < 25; ++index)
        Box(4 + static_cast<float>(index / 2) * 1.6f, index % 2 ? 1.5f : -1.5f);
    RunFrames(3);
    LootBoxSoundSensor& ear = *m_bot->LootBoxSoundSensor();
    ear.Scan();
    // The boxes run from 4 m to 4 + 12 * 1.6 = 23.2 m ahead, so the limit of twenty and not the
    // distance leaves five out.
    EXPECT_EQ(ear.DetectedLootBoxes().size(), 20u);
    // Refers to the box and not to the sensor's record, which the next scan may replace.
    LootBox& nearest = *ear.DetectedLootBoxes().front()->lootBox;

    Gameplay().ReserveLootBox(&nearest, *m_me);
    ear.Scan();
    EXPECT_NE(ear.DetectedLootBoxes().front()->lootBox.Get(), &nearest);
    // Of the 24 boxes left to it, the bot sees twenty, the same limit as for hearing.
    EXPECT_EQ(Seen(*Eyes().LootBoxSensor()), 20);
    EXPECT_TRUE(std::ranges::none_of(Eyes().LootBoxSensor()->DetectedEntities(), [&](const auto& record) {
        // A cast to a reference throws on an entity that is no box, so a foreign record could not
        // pass unnoticed.
        return dynamic_cast<LootBoxDetectableEntity&>(*record->entity).LootBox() == &nearest;
    }));
    // Its own reservation does not keep the bot off.
    Gameplay().ReleaseLootBox(&nearest, *m_me);
    // My reservation is released first, so that the bot's own is the one in force during the scan.
    Gameplay().ReserveLootBox(&nearest, *m_bot);
    ear.Scan();
    EXPECT_EQ(ear.DetectedLootBoxes().front()->lootBox.Get(), &nearest);
}

} // namespace
} // namespace game
