/*
 * Plays real matches and checks the way of loot from box or pad to the player's storage. A box
 * opens by damage or by hand and throws out pickups, a pickup is taken, offered as a replacement
 * or left to expire, and a pad waits for its pickup to go. Most steps are driven directly, by RPC
 * calls on a box's view or by trigger events on a pickup, and frames are run in between so that
 * the world can catch up. The tests start from the practice range or from the battle royale
 * island, whose rules for dropped items differ.
 */
#include "game/app/api/config.h"
#include "game/core/extensions/extension_array.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/match_flow.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/world/api/loot_spawner_listener.h"
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "game/world/loot/loot_box_spawner.h"
#include "game/world/loot/loot_spawner.h"

namespace game {
namespace {

class LootInMatch : public MatchFlow {
protected:
    static std::vector<NetworkItemPickup*> Pickups() { return World::Get().FindAll<NetworkItemPickup>(); }

    // Throws when the level has no box, so a test stops with a clear message instead of going on
    // with a null pointer.
    static LootBox& RangeBox() {
        LootBox* box = World::Get().Find<LootBox>();
        if (!box)
            throw std::runtime_error("the range has no loot box");
        return *box;
    }

    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }

    // The hit point is derived from the range's box, 0.4 above its position, so this helper suits
    // no other target.
    static WeaponHit HitBy(CharacterData& shooter, float damage) {
        return {.damage = damage,
                .source = &shooter,
                .point = RangeBox().Position() + Vector3{0, 0.4f, 0},
                .normal = {0, 0, 1},
                .colliderTagHashCode = StringStableHash::ComputeStableHash("Metal")};
    }

    /// The box's three items, once they are out.
    std::vector<NetworkItemPickup*> AwaitItems() {
        // The condition counts the pickups of the whole world, so it would be met too early if
        // others already lay about. Callers check for exactly three afterwards.
        RunUntil([] { return Pickups().size() >= 3; }, 3);
        return Pickups();
    }

    // The table carries what sets one pickup apart from another: its item and, if given, its pad
    // and the rounds loaded in it. Fields left out must fall back to their defaults, also on a
    // reused object.
    static NetworkItemPickup& MakePickup(const NetworkTable& table) {
        GameObject* object = InstantiateItemPickup({0, 1, 3}, table);
        if (!object)
            throw std::runtime_error("no pickup");
        return object->Require<NetworkItemPickup>();
    }

    /// What a pickup shows, less the point that bots see it by.
    static std::vector<GameObject*> Models(const NetworkItemPickup& pickup) {
        std::vector<GameObject*> models;
        for (GameObject* child : pickup.Object().Children())
            if (child->Name() != "SightPoint")
                models.push_back(child);
        return models;
    }

    // An item travels as a one-byte id rather than by name, so the config is packed here. An item
    // without such an id makes value() throw.
    static NetworkTable ItemTable(std::string_view id) {
        return {{HashtableKeys::k_ItemPickup_ItemConfigIdByte,
                 Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(Item(id)).value()}};
    }

    int opened = 0;
};

TEST_F(LootInMatch, ShotsWearABoxDownAndTheLastOpensItOnceAndThrowsOutItsThreeItems) {
    Play("practice");
    LootBox& box = RangeBox();
    box.OnOpenEvent.Add(this, [this] { ++opened; });
    EXPECT_TRUE(ExtensionArray::Contains(Gameplay().ActualLootBoxes(), &box));
    EXPECT_EQ(box.Health(), 255);

    EXPECT_TRUE(box.TryApplyDamage(HitBy(Local(), 100)));
    // 255 less 100 leaves 155, which is also all that the next hit of 300 can take.
    EXPECT_EQ(box.Health(), 155);
    EXPECT_FALSE(box.IsOpened());

    // The overkill counts only as much as was left.
    EXPECT_TRUE(box.TryApplyDamage(HitBy(Local(), 300)));
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(box.LatestDamage(), 155);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Local().CounterLootBoxOpen.Value(), 1);
    // The box leaves the list of boxes still worth going to as soon as it opens, without a frame
    // in between.
    EXPECT_FALSE(ExtensionArray::Contains(Gameplay().ActualLootBoxes(), &box));
    EXPECT_FALSE(box.TryApplyDamage(HitBy(Local(), 10)));
    EXPECT_TRUE(Pickups().empty()) << "not before the lid is up";

    const std::vector<NetworkItemPickup*> items = AwaitItems();
    ASSERT_EQ(items.size(), 3u);
    // The items come out some time after the opening, and their arrival must not raise the event
    // again.
    EXPECT_EQ(opened, 1);
    // Keyed by category, so the checks below do not depend on the order in which the world lists
    // the pickups.
    std::map<EEntityCategory, const NetworkItemPickup*> byCategory;
    for (const NetworkItemPickup* item : items) {
        ASSERT_TRUE(item->ItemConfig());
        EXPECT_TRUE(item->HasVisual()) << item->ItemConfig()->entityId;
        byCategory[item->ItemConfig()->entityCategory] = item;
    }
    ASSERT_TRUE(byCategory.contains(EEntityCategory::Weapon));
    ASSERT_TRUE(byCategory.contains(EEntityCategory::Ammo));
    const NetworkItemPickup& weapon = *byCategory[EEntityCategory::Weapon];
    // A firearm comes loaded, with its own ammunition beside it.
    if (const auto* firearm = weapon.ItemConfig()->As<RaycastWeaponConfig>()) {
        EXPECT_EQ(weapon.AdditiveItemCount(), firearm->reloadConfig->clipSize);
        EXPECT_EQ(byCategory[EEntityCategory::Ammo]->ItemConfig(), firearm->reloadConfig->ammo);
    }
    // They fly out of the box and land around it.
    RunSeconds(2);
    for (const NetworkItemPickup* item : items) {
        // The lower bound shows that the item left the box, the upper one that it did not fly off.
        // A scale of about 1 shows that it has reached full size by then.
        EXPECT_GT(Distance(item->Object().Position(), box.Position()), 0.3f);
        EXPECT_LT(Distance(item->Object().Position(), box.Position()), 4.0f);
        EXPECT_NEAR(item->Object().LocalScale().x, 1, 0.01);
    }
}

TEST_F(LootInMatch, OpeningByHandOpensAtOnceAndCountsForTheOpener) {
    Play("practice");
    LootBox& box = RangeBox();
    box.OnOpenEvent.Add(this, [this] { ++opened; });
    // Opening by hand raises the event itself and also deals the box its full damage, which raises
    // it again. A listener of OnOpenEvent must therefore stand two calls for one opening, while
    // the opener's counter goes up by one only.
    box.OpenLootBoxByActor(Body(Local()));
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(box.Health(), 0);
    EXPECT_EQ(box.LatestDamage(), 255) << "only what was left of the full damage";
    EXPECT_EQ(opened, 2) << "once by hand, once as the damage arrives";
    EXPECT_EQ(Local().CounterLootBoxOpen.Value(), 1);

    // A box that is already open ignores the call, so neither event is repeated and no second set
    // of items appears.
    box.OpenLootBoxByActor(Body(Local()));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(AwaitItems().size(), 3u);
}

TEST_F(LootInMatch, TheBoxThePlayerStandsAtIsOfferedUntilItOpensOrThePlayerWalksOff) {
    Play("practice");
    LootBox& box = RangeBox();
    CharacterHandler& me = Body(Local());
    // Kept before the first teleport, as a place known to be away from the box.
    const Vector3 start = me.Root().Position();
    me.Teleport(box.pointDestinationForAi().Position(), me.Root().Rotation());
    // The offered box is not expected at once after a teleport; a few frames let the game notice
    // the new position.
    RunFrames(5);
    EXPECT_EQ(Gameplay().NearestNotOpenedLootBox.Value().Get(), &box);

    me.Teleport(start, me.Root().Rotation());
    RunFrames(5);
    EXPECT_FALSE(Gameplay().NearestNotOpenedLootBox.Value());

    me.Teleport(box.pointDestinationForAi().Position(), me.Root().Rotation());
    RunFrames(5);
    ASSERT_EQ(Gameplay().NearestNotOpenedLootBox.Value().Get(), &box);
    box.OpenLootBoxByActor(me);
    // No frame is run after the opening, so the offer has to be withdrawn by the opening itself
    // and not by a later look at the player's position.
    EXPECT_FALSE(Gameplay().NearestNotOpenedLootBox.Value());
}

TEST_F(LootInMatch, TheItemsOrderIsObeyedOnceAndOutOfRangeItemsAreSkipped) {
    Play("practice");
    LootBox& box = RangeBox();
    // The three bytes are positions in the box's lists of weapons, ammunition and kits. Here 200
    // lies past the end of the weapons, 0 is the first ammunition and k_noItem asks for no kit, so
    // one pickup comes out.
    box.View().Call("SpawnRandomItemsRPC", To::All, uint8_t{200}, uint8_t{0}, LootBox::k_noItem);
    RunFrames(2);
    ASSERT_EQ(Pickups().size(), 1u) << "only the ammunition is in range";
    EXPECT_EQ(Pickups().front()->ItemConfig()->entityCategory, EEntityCategory::Ammo);

    // This order is valid in all three places, and opening the box would normally bring items too.
    // Both must add nothing, since the order above has already used up the box.
    box.View().Call("SpawnRandomItemsRPC", To::All, uint8_t{0}, uint8_t{0}, uint8_t{0});
    box.OpenLootBoxByActor(Body(Local()));
    RunSeconds(1);
    EXPECT_EQ(Pickups().size(), 1u) << "a box gives its items once";
}

TEST_F(LootInMatch, ThePlayerTakesWhatFitsAndIsOfferedTheRestInPlaceOfTheWeaponInHand) {
    Play("practice");
    CharacterHandler& me = Body(Local());
    ItemsStorage& storage = me.ItemsStorage();
    // The range's four slots hold a mallet, a rifle, a shotgun and a sniper: order a submachine gun (the third weapon
    // of the box's list), bullets and a kit.
    RangeBox().View().Call("SpawnRandomItemsRPC", To::All, uint8_t{2}, uint8_t{0}, uint8_t{0});
    const std::vector<NetworkItemPickup*> items = AwaitItems();
    ASSERT_EQ(items.size(), 3u);

    // A kit or ammunition goes straight into the storage, and its pickup goes back to the network pool.
    for (NetworkItemPickup* item : items) {
        if (item->ItemConfig()->entityCategory == EEntityCategory::Weapon)
            continue;
        // Read before the pickup is taken, because the pickup goes back to the pool and its item
        // should not be asked for after that.
        const ItemConfig* config = item->ItemConfig();
        // A player who holds none of the item has no counter at all, so a missing one is taken as
        // 0.
        const int before = storage.TryGetCounterOfItem(config) ? storage.TryGetCounterOfItem(config)->Count.Value() : 0;
        // Stands for the player walking into the pickup, without having to move the character
        // there.
        item->ConfirmOnTriggerEnterEvent(me);
        ASSERT_TRUE(storage.TryGetCounterOfItem(config)) << config->entityId;
        EXPECT_GT(storage.TryGetCounterOfItem(config)->Count.Value(), before);
        RunFrames(2);
        EXPECT_FALSE(item->Object().IsActiveInHierarchy()) << config->entityId;
    }

    // Relies on the order above, which asked for a weapon, so the search has something to find.
    NetworkItemPickup& weapon = **std::ranges::find_if(items, [](const NetworkItemPickup* item) {
        return item->ItemConfig()->entityCategory == EEntityCategory::Weapon;
    });
    const ItemConfig* offered = weapon.ItemConfig();
    // Compared through Origin() and not by the pickup's own pointer, so the check holds even where
    // the offered config is a separate object based on the listed one.
    ASSERT_EQ(&offered->As<WeaponConfig>()->Origin(), Item("smg"));
    // The premise of what follows: a weapon that still fitted would be taken at once and never
    // offered.
    ASSERT_FALSE(storage.IsPossiblePushItem(offered, 1));
    weapon.ConfirmOnTriggerEnterEvent(me);
    ASSERT_TRUE(storage.SubstitutiveItemPickupData.Value().has_value());
    EXPECT_EQ(storage.SubstitutiveItemPickupData.Value()->itemPickup.Get(), &weapon);
    EXPECT_TRUE(storage.SubstitutiveItemPickupData.Value()->allowedReplace);
    // An offer takes nothing yet. The pickup stays free until the player accepts it.
    EXPECT_FALSE(weapon.IsPickedUp());

    weapon.ConfirmOnTriggerExitEvent(me);
    EXPECT_FALSE(storage.SubstitutiveItemPickupData.Value().has_value()) << "walking off withdraws the offer";

    weapon.ConfirmOnTriggerEnterEvent(me);
    // The weapon to be given up is the one in the last active firearm slot. The slot is checked
    // before it is cast to an unsigned index, where a negative value would turn into a huge one.
    const int slot = me.InventorySlots().IndexOfLatestRaycastWeaponActiveSlot();
    ASSERT_GE(slot, 0);
    // Must be read before the swap, after which the slot no longer holds the old weapon.
    const ItemConfig* replaced = me.InventorySlots().SlotsItems()[static_cast<std::size_t>(slot)]->itemConfig;
    weapon.OnApplyReplaceItem(me);
    EXPECT_TRUE(storage.ExistItemInStorage(offered));
    EXPECT_FALSE(storage.ExistItemInStorage(replaced));
    EXPECT_FALSE(storage.SubstitutiveItemPickupData.Value().has_value());
    RunFrames(2);
    EXPECT_FALSE(weapon.Object().IsActiveInHierarchy());
}

TEST_F(LootInMatch, AWeaponAlreadyHeldGivesUpOnlyTheRoundsItWasLoadedWith) {
    Play("practice");
    CharacterHandler& me = Body(Local());
    ItemsStorage& storage = me.ItemsStorage();
    // Only the first weapon of the list is ordered, so the single pickup is the rifle that the
    // player already carries, and no loose ammunition can blur the count of rounds.
    RangeBox().View().Call("SpawnRandomItemsRPC", To::All, uint8_t{0}, LootBox::k_noItem, LootBox::k_noItem);
    RunFrames(2);
    ASSERT_EQ(Pickups().size(), 1u);
    NetworkItemPickup& rifle = *Pickups().front();
    const auto* firearm = rifle.ItemConfig()->As<RaycastWeaponConfig>();
    ASSERT_TRUE(firearm && storage.ExistItemInStorage(rifle.ItemConfig()));
    const int rounds = storage.TryGetCounterOfItem(firearm->reloadConfig->ammo)->Count.Value();
    rifle.ConfirmOnTriggerEnterEvent(me);
    // The pickup adds one clip to the reserve: a player with 90 rounds and a clip of 30 would end
    // with 120.
    EXPECT_EQ(storage.TryGetCounterOfItem(firearm->reloadConfig->ammo)->Count.Value(),
              rounds + firearm->reloadConfig->clipSize);
    // A weapon already held needs no slot, so there is nothing to swap.
    EXPECT_FALSE(storage.SubstitutiveItemPickupData.Value().has_value());
    RunFrames(2);
    EXPECT_FALSE(rifle.Object().IsActiveInHierarchy());
}

TEST_F(LootInMatch, ADroppedItemWaitsASecondBeforeItCanBeTakenAndStaysOnTheRange) {
    Play("practice");
    CharacterHandler& me = Body(Local());
    ItemsStorage& storage = me.ItemsStorage();
    ItemDataInStorage* kit = storage.TryGetKitItemDataInStorage(true);
    // The test needs some kit to drop but not a second one, so it adds one only if the storage has
    // none, then looks again because the first lookup gave null.
    if (!kit) {
        storage.TryPushItem(Item("med_kit"), 1, 0);
        kit = storage.TryGetKitItemDataInStorage(true);
    }
    ASSERT_TRUE(kit);
    me.Inventory().ManualDropItem(*kit);
    RunFrames(2);
    ASSERT_EQ(Pickups().size(), 1u);
    NetworkItemPickup& dropped = *Pickups().front();
    EXPECT_EQ(dropped.ItemConfig(), Item("med_kit"));
    EXPECT_FALSE(dropped.AvailableForPickup());
    RunSeconds(1.1);
    EXPECT_TRUE(dropped.AvailableForPickup());
    // Far longer than the 31.5 seconds after which a drop is gone in a real match, so an item
    // still lying here is there by rule and not by slow timing.
    RunSeconds(40);
    EXPECT_TRUE(dropped.Object().IsActiveInHierarchy()) << "items dropped on the range never go";
}

TEST_F(LootInMatch, ADroppedItemGoesHalfAMinuteAfterItCanBeTakenInARealMatch) {
    Play("battle_royale");
    // No bot comes by to take it, nor drops anything that could reuse its pooled object.
    QuietBots();
    CharacterHandler& me = Body(Local());
    me.ItemsStorage().TryPushItem(Item("med_kit"), 1, 0);
    me.Inventory().ManualDropItem(*me.ItemsStorage().TryGetKitItemDataInStorage(true));
    RunFrames(2);
    const std::vector<NetworkItemPickup*> dropped = Pickups();
    ASSERT_EQ(dropped.size(), 1u);
    // A Ref turns empty when its object is destroyed, so it can still be tested after the item has
    // gone, unlike the raw pointer in the list.
    const Ref<NetworkItemPickup> pickup = dropped.front();
    // A second before it may be taken, thirty to lie there, and half a second to shrink away.
    RunSeconds(30.8);
    ASSERT_TRUE(pickup && pickup->Object().IsActiveInHierarchy());
    EXPECT_TRUE(pickup->AvailableForPickup());
    // Brings the clock to 31.3 seconds, between the end of its life at 31 and the end of the
    // shrinking at 31.5. The last wait reaches 31.8, past both.
    RunSeconds(0.5);
    EXPECT_FALSE(pickup->AvailableForPickup()) << "shrinking";
    RunSeconds(0.5);
    // Passes whether the object was destroyed or only switched off for reuse.
    EXPECT_FALSE(pickup && pickup->Object().IsActiveInHierarchy());
}

TEST_F(LootInMatch, HowLongADropWaitsAndLiesThereIsTheGamesConfiguration) {
    // The configuration is read-only to the game; the test sets other timings for its one match.
    struct Timings {
        // The configuration outlives this test, so the destructor puts the old values back, even
        // when a failed ASSERT leaves the test early.
        Config& config = const_cast<Config&>(Game::Config());
        // std::exchange writes the new value and hands back the old one. It goes through the
        // reference, so config has to be declared, and thus initialised, before these two members.
        float delay = std::exchange(config.interactDelayCharDrop, 2.5f);
        float life = std::exchange(config.liveDurManualDrop, 4.0f);
        ~Timings() {
            config.interactDelayCharDrop = delay;
            config.liveDurManualDrop = life;
        }
    } timings;
    // Started only after the timings are changed, so the whole match runs with them.
    Play("battle_royale");
    QuietBots();
    CharacterHandler& me = Body(Local());
    me.ItemsStorage().TryPushItem(Item("med_kit"), 1, 0);
    me.Inventory().ManualDropItem(*me.ItemsStorage().TryGetKitItemDataInStorage(true));
    RunFrames(2);
    ASSERT_EQ(Pickups().size(), 1u);
    const Ref<NetworkItemPickup> pickup = Pickups().front();
    // Just short of the 2.5 seconds of delay; the next wait takes the clock to 2.7, just past it.
    RunSeconds(2.2);
    EXPECT_TRUE(pickup && !pickup->AvailableForPickup());
    RunSeconds(0.5);
    EXPECT_TRUE(pickup && pickup->AvailableForPickup());
    // Brings the total to 7.3 seconds. The item is due to be gone at 7.0: 2.5 of delay, 4 of lying
    // there and 0.5 of shrinking.
    RunSeconds(4.6);
    EXPECT_FALSE(pickup && pickup->Object().IsActiveInHierarchy()) << "four seconds to lie there, half one to shrink";
}

TEST_F(LootInMatch, TheIslandGetsHalfAgainAsManyBoxesAsPlayersAndItsPadsStartCounting) {
    Play("battle_royale");
    const std::vector<LootBox*> boxes = World::Get().FindAll<LootBox>();
    // Half again as many as twenty players is 20 * 1.5 = 30.
    EXPECT_EQ(boxes.size(), 30u) << "twenty players";
    EXPECT_EQ(Gameplay().ActualLootBoxes().size(), 30u);
    EXPECT_TRUE(Gameplay().lootBoxSpawner->LotBoxesSpawned());
    for (const LootBox* box : boxes)
        EXPECT_LT(box->Position().y, 20) << "on the ground, not in the sky";

    const std::vector<LootSpawner*> pads = World::Get().FindAll<LootSpawner>();
    ASSERT_EQ(pads.size(), 3u);
    for (const LootSpawner* pad : pads) {
        // A launched pad without a pickup is not busy and already knows which item comes next.
        EXPECT_TRUE(pad->IsLaunched());
        EXPECT_FALSE(pad->IsBusy());
        ASSERT_TRUE(pad->NextItem());
    }
}

TEST_F(LootInMatch, APadIsBusyWhileItsPickupLiesOnItAndWaitsAgainOnceItGoes) {
    Play("practice");
    LootSpawner& pad = InstantiateYaml("{template: LootSpawnerPad}").Require<LootSpawner>();
    // The pad is looked up by its id in the listener, so it gets a frame to register first.
    RunFrame();
    ASSERT_TRUE(Gameplay().LootSpawnerListener().spawnersById.contains(pad.Id()));

    NetworkTable table = ItemTable("med_kit");
    // This entry ties the pickup to its pad. Without it the pickup reports -1 and the pad stays
    // free.
    table.Set(HashtableKeys::k_ItemPickup_LootSpawnerId, int32_t{pad.Id()});
    NetworkItemPickup& pickup = MakePickup(table);
    EXPECT_EQ(pickup.LootSpawnerId(), pad.Id());
    // No frame is run before this check, so the pad has to learn of its pickup while the pickup is
    // being created.
    EXPECT_TRUE(pad.IsBusy());

    Net().Destroy(pickup.View());
    RunFrame();
    EXPECT_FALSE(pad.IsBusy());
    ASSERT_TRUE(pad.NextItem());
    // The pickup's entry must go with it, or the listener would still tie the pad to an object
    // that no longer exists.
    EXPECT_TRUE(Gameplay().LootSpawnerListener().spawnersByPickup.empty());
}

TEST_F(LootInMatch, APooledPickupComesBackAsNew) {
    Play("practice");
    // Without the level's models each pickup loads its own.
    World::Get().Find<PickupsVisualPool>()->Object().Destroy();
    LootSpawner& pad = InstantiateYaml("{template: LootSpawnerPad}").Require<LootSpawner>();
    RunFrame();

    NetworkTable table = ItemTable("rifle");
    table.Set(HashtableKeys::k_ItemPickup_LootSpawnerId, int32_t{pad.Id()});
    table.Set(HashtableKeys::k_ItemPickup_AdditiveItemCount, uint8_t{30});
    NetworkItemPickup& first = MakePickup(table);
    EXPECT_EQ(first.LootSpawnerId(), pad.Id());
    ASSERT_EQ(Models(first).size(), 1u);
    // Held as a Ref to see whether the model itself is destroyed, and not merely hidden with the
    // pickup.
    const Ref<GameObject> model = Models(first).front();
    // The player already holds a rifle, so the pickup is used up at once for its rounds and
    // returns to the pool.
    first.ConfirmOnTriggerEnterEvent(Body(Local()));
    RunFrame();
    ASSERT_FALSE(first.Object().IsActiveInHierarchy()) << "taken for the rifle's rounds";
    EXPECT_FALSE(model) << "the model of the last item goes with it";

    NetworkItemPickup& second = MakePickup(ItemTable("med_kit"));
    // The rest of the test means something only if the same object is reused; a fresh pickup would
    // have no old state to lose.
    ASSERT_EQ(&second, &first) << "the pool's first pickup again";
    EXPECT_EQ(second.ItemConfig(), Item("med_kit"));
    EXPECT_FALSE(second.IsPickedUp());
    // The second table names neither a pad nor rounds, so a value left over from the rifle would
    // show here. -1 stands for no pad.
    EXPECT_EQ(second.LootSpawnerId(), -1);
    EXPECT_EQ(Models(second).size(), 1u) << "one model at a time";
    EXPECT_FALSE(pad.IsBusy());

    ItemsStorage& storage = Body(Local()).ItemsStorage();
    const int kits =
        storage.TryGetCounterOfItem(Item("med_kit")) ? storage.TryGetCounterOfItem(Item("med_kit"))->Count.Value() : 0;
    second.ConfirmOnTriggerEnterEvent(Body(Local()));
    ASSERT_TRUE(storage.TryGetCounterOfItem(Item("med_kit")));
    EXPECT_EQ(storage.TryGetCounterOfItem(Item("med_kit"))->Count.Value(), kits + 1) << "and it can be taken";
}

TEST_F(LootInMatch, APickupPlacedInTheLevelTakesItsOwnItemOnceTheMatchIsOn) {
    Play("practice");
    NetworkItemPickup& placed = InstantiateYaml("{template: ItemPickup, position: [0, 0, 9], NetworkItemPickup: "
                                                "{instantiatedPickupItemConfig: armor_kit, isPreSpawned: true}}")
                                    .Require<NetworkItemPickup>();
    // No table gives this pickup its item; it takes the one named in its own fields, within these
    // frames.
    RunFrames(3);
    EXPECT_EQ(placed.ItemConfig(), Item("armor_kit"));
    EXPECT_TRUE(placed.HasVisual());
    EXPECT_TRUE(placed.AvailableForPickup());
}

TEST_F(LootInMatch, APickupsOwnViewRemovesOnlyItself) {
    Play("practice");
    NetworkItemPickup& pickup = MakePickup(ItemTable("med_kit"));
    GameObject& other = InstantiateYaml("{NetworkView: {}}");
    RunFrame();
    // The message names another object's view and has to be ignored. The same message with the
    // pickup's own id, sent below, removes it, which shows that the id made the difference.
    pickup.View().Call("TryDestroyGameObjectOfNetworkViewIdRPC", To::All, other.Require<NetworkView>().Id());
    RunFrame();
    EXPECT_TRUE(other.IsActiveInHierarchy());
    pickup.View().Call("TryDestroyGameObjectOfNetworkViewIdRPC", To::All, pickup.View().Id());
    RunFrame();
    EXPECT_FALSE(pickup.Object().IsActiveInHierarchy());
}

} // namespace
} // namespace game
