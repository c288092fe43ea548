/*
 * Plays matches through MatchFlow and checks that the HUD shows the state of the game and answers
 * touches, keys and a pad. A test changes the player's state by injected input, by a call on the
 * character's managers or by raising an event by hand, lets frames or seconds run where the HUD
 * needs them, then reads active flags, alpha, text or fill. OnHud finds what lies under the HUD
 * screen, and InLevel reaches the bars and timers under EveryLevelRootUI. A check with no frame
 * run before it demands that the HUD follow within the same call, so adding a frame there would
 * loosen the test.
 */
#include "game/app/api/config.h"
#include "game/app/api/session.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_inventory_slots.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/match_flow.h"
#include "game/ui/framework/gamepad/gamepad_windows.h"
#include "game/ui/hud/building/building_buttons_manager.h"
#include "game/ui/hud/crosshair/dynamic_crosshair_display.h"
#include "game/ui/hud/feedback/hit_feedback.h"
#include "game/ui/hud/level/level_ui.h"
#include "game/ui/hud/overlays/input_hint.h"
#include "game/ui/hud/panels/item_panels.h"
#include "game/ui/hud/screen/hud_screen.h"
#include "game/ui/hud/slots/player_slots_presenter.h"
#include "game/ui/hud/slots/slot_buttons.h"
#include "game/ui/hud/stats/player_stats_presenter.h"
#include "game/world/api/building_system_manager.h"
#include "game/world/loot/item_pickup.h"
#include "game/world/loot/loot_box.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// Inactive objects are searched too, since many tests take hold of a widget while it is hidden and
// then wait for it to appear. A missing component throws, so callers get a reference that needs no
// null check.
template <typename T>
T& OnHud() {
    T* found = UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<T>(Inactive::Include);
    if (!found)
        throw std::runtime_error("the HUD lacks a component");
    return *found;
}

// Searches the whole world rather than the HUD screen's descendants, for interface parts such as
// EveryLevelRootUI that do not hang under that screen. It returns whichever match the world finds
// first, so T should be unique in the level.
template <typename T>
T& InLevel() {
    T* found = World::Get().Find<T>(Inactive::Include);
    if (!found)
        throw std::runtime_error("the level lacks a component");
    return *found;
}

// A missing child and a child without a Label both give an empty string, so a comparison with the
// expected text fails as an ordinary check and does not crash on a null pointer.
std::string TextOf(const GameObject& object, std::string_view child) {
    const GameObject* found = object.FindChild(child);
    return found && found->Find<Label>() ? std::string(found->Find<Label>()->Text()) : std::string();
}

/// The HUD in a fight on the practice range, which has a box, targets and a full set of weapons.
class Hud : public MatchFlow {
protected:
    Hud() {
        Play("practice");
        // The HUD fades in as the fight begins, and takes touches once it is there.
        RunSeconds(1);
    }

    // The body is looked up anew on each call and not kept by the fixture.
    static CharacterHandler& Me() { return Body(Local()); }
    static const ItemConfig* Item(std::string_view id) { return Game::Config().entityLibary->TryGetItemConfigById(id); }
    // Injected touches are given in screen coordinates, so the centre comes from the control's
    // screen rectangle and not from its place under its parent.
    static Vector2 CentreOf(const Component& control) {
        return RectTransform::Of(control.Object()).ScreenRect().Center();
    }

    // The press and the release fall in different frames, so the interface sees the finger down
    // before it goes up. The centre is worked out again for the release, which keeps the finger on
    // a control that moved in between. Two more frames let the tap's effects reach the widgets.
    void Tap(const Component& control) {
        m_user.TouchDown(0, CentreOf(control));
        RunFrames(1);
        m_user.TouchUp(0, CentreOf(control));
        RunFrames(2);
    }

    InputInjector m_user;
};

TEST_F(Hud, EachWeaponHasAButtonInSlotOrderWithItsRoundsAndATapTakesItInHand) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    // The bar gets frames to fill with buttons before its contents are compared with the slots.
    RunFrames(2);
    const auto& slots = Me().InventorySlots().SlotsItems();
    // The taps further down need both slot 0 and slot 1.
    ASSERT_GE(slots.size(), 2u);
    ASSERT_EQ(bar.WeaponButtons().size(), slots.size());
    for (const auto& [item, button] : bar.WeaponButtons()) {
        ASSERT_TRUE(button && button->Object().IsActiveInHierarchy());
        // A button is paired with its item, and its slot index must lead back to that same item.
        // With the equal sizes checked above, this ties the bar to the inventory in both
        // directions.
        EXPECT_EQ(slots[button->IndexSlot()].Get(), item.Get());
        // The buttons stand in the row in slot order.
        EXPECT_EQ(button->Object().SiblingIndex(), button->IndexSlot());
        // The loaded rounds are the weapon item's additional counter, while the reserve is the
        // count of a separate ammunition item in the storage.
        const int clip = item->itemCounter.AdditionalItemCounter.Value();
        const auto* firearm = item->itemConfig->As<RaycastWeaponConfig>();
        // A weapon that is not a RaycastWeaponConfig has no reload settings to take ammunition
        // from, so its button shows just the infinity sign and the reserve is not looked up.
        if (!firearm) {
            EXPECT_EQ(button->AmountText(), "<voffset=6><size=160%>∞</size>");
            continue;
        }
        // The reserve has three cases. With 30 rounds loaded, a counted reserve of 90 reads
        // "30/90", an infinite one reads "30/" and the infinity sign, and a storage without any
        // counter for that ammunition reads "30/0".
        const ItemCounter* reserve = Me().ItemsStorage().TryGetCounterOfItem(firearm->reloadConfig->ammo);
        if (reserve && !reserve->IsInfinityMode())
            EXPECT_EQ(button->AmountText(), fmt::format("{}/{}", clip, reserve->Count.Value()));
        else if (reserve)
            EXPECT_EQ(button->AmountText(), fmt::format("<voffset=4>{}/</voffset><size=160%>∞</size>", clip));
        else
            EXPECT_EQ(button->AmountText(), fmt::format("{}/0", clip));
    }

    // Finds the button by its slot index and not by its position in WeaponButtons, and searches
    // again at each call so that no button is held across a change of weapon.
    const auto pick = [&](int index) -> WeaponSlotButton& {
        for (const auto& entry : bar.WeaponButtons())
            if (entry.second->IndexSlot() == index)
                return *entry.second;
        throw std::runtime_error("no button of that slot");
    };
    // Slot 1 comes before slot 0, so the second tap is a real change of weapon whichever one was
    // in hand at the start.
    for (const int index : {1, 0}) {
        Tap(pick(index));
        // The change of weapon takes some time, and the held weapon's config is read below only
        // after it.
        RunSeconds(0.5);
        EXPECT_EQ(Me().InventorySlots().IndexOfCurrentActiveSlot.Value(), index);
        for (const auto& entry : bar.WeaponButtons())
            EXPECT_EQ(entry.second->Object().FindChild("Frame")->IsActiveSelf(), entry.second->IndexSlot() == index);
        // Aiming and reloading mean nothing to a melee weapon, and their touch buttons go while one is held.
        const WeaponConfig* held = Me().WeaponManager().CurrentWeaponConfig();
        // Empty hands count as melee here, since there is then nothing to aim or reload either.
        const bool melee = !held || held->weaponCategory == EWeaponCategory::Melee;
        EXPECT_EQ(OnHud<MobileInputUI>().btnAim->Object().IsActiveSelf(), !melee);
        EXPECT_EQ(OnHud<MobileInputUI>().btnReload->Object().IsActiveSelf(), !melee);
    }
}

TEST_F(Hud, AKitButtonCountsTheKitsAgainstTheLimitAndGoesWithTheLastOne) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    // The kits the player starts with are taken away first, and only if there are any, so the
    // counts below begin from none with any starting set.
    const bool hadMedKits = Me().ItemsStorage().TryGetKitItemDataInStorage(true) != nullptr;
    if (hadMedKits)
        ASSERT_TRUE(Me().ItemsStorage().TryPopItem(Item("med_kit"), 99));
    RunFrames(2);
    EXPECT_FALSE(bar.MedKitButton().Object().IsActiveSelf());

    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 2, 0));
    RunFrames(2);
    ASSERT_TRUE(bar.MedKitButton().Object().IsActiveSelf());
    // The limit is optional. With a limit of 5 the two kits read "2/5"; without one, the infinity
    // sign stands after the slash.
    const std::optional<int> limit =
        Me().ItemsStorage().Config().TryGetConstraintItemsAmountByCategory(EEntityCategory::MedKit);
    EXPECT_EQ(bar.MedKitButton().AmountText(),
              limit ? fmt::format("2/{}", *limit) : std::string("<voffset=4>2/</voffset><size=160%>∞</size>"));

    // Taking away exactly the two that were pushed brings the count to zero, and the button must
    // go rather than stay with a 0.
    ASSERT_TRUE(Me().ItemsStorage().TryPopItem(Item("med_kit"), 2));
    RunFrames(2);
    EXPECT_FALSE(bar.MedKitButton().Object().IsActiveSelf());
}

TEST_F(Hud, ASwipeDownOnASlotAsksToDropItsItemOnce) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    ASSERT_TRUE(RunUntil([&] { return !bar.WeaponButtons().empty(); }, 5));
    // The pointers are kept in order, so the test can check both how many requests came and which
    // item each of them named.
    std::vector<const ItemDataInStorage*> asked;
    bar.OnSwappedItemSlotEvent.Add(this, [&](ItemDataInStorage& item) { asked.push_back(&item); });
    // The item and the button's position are taken before the swipe, because the drop panel that
    // it opens empties the bar.
    const Ref<ItemDataInStorage> item = bar.WeaponButtons().front().first;
    const Vector2 start = CentreOf(*bar.WeaponButtons().front().second);
    m_user.TouchDown(0, start);
    RunFrames(1);
    // Eight moves of 30 a frame take the finger 240 down, the same point where it is lifted. The
    // finger goes on moving for several frames, so a slot that asked anew at each move would be
    // caught by the count of one.
    for (int step = 1; step <= 8; ++step) {
        m_user.TouchMove(0, start - Vector2{0, 30.0f * static_cast<float>(step)});
        RunFrames(1);
    }
    m_user.TouchUp(0, start - Vector2{0, 240});
    RunFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], item.Get());

    // The swipe opened the drop panel, which hides the bar; once it closes, a slot can be asked for by number.
    DropItemPresenter& drop = OnHud<DropItemPresenter>();
    EXPECT_TRUE(drop.IsActive());
    drop.Deactivate(true);
    ASSERT_TRUE(RunUntil([&] { return !bar.WeaponButtons().empty(); }, 5));
    // The request opens the panel again, which empties the bar: note what it should name first.
    const Ref<ItemDataInStorage> wanted = bar.WeaponButtons().front().first;
    const int index = bar.WeaponButtons().front().second->IndexSlot();
    bar.OnRequestDropItemFromSlotById(static_cast<uint8_t>(index));
    // No frame is run after the request, so it has to raise the event within the call itself.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], wanted.Get());
}

TEST_F(Hud, TheBarsShowArmourAndHealthAndArmourLostToZeroReturnsWithAnyRefill) {
    // The level's pair, not a teammate marker's from the HUD's pool.
    PlayerStatsPresenter& stats =
        *InLevel<EveryLevelRootUI>().Object().FindInDescendants<PlayerStatsPresenter>(Inactive::Include);
    ASSERT_TRUE(stats.Object().IsActiveInHierarchy());
    const GameObject& armor = *stats.Object().FindChild("Armor");
    const GameObject& health = *stats.Object().FindChild("Health");
    // The starting armour is noted so that the check below proves that the hit reached the armour.
    // Without it, a hit that changed nothing would still pass the comparisons of the numbers.
    const float startArmor = Me().Stats().Armor();
    Me().Stats().TryApplyDamage(30, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                DamageSourceType::Default);
    RunFrames(1);
    EXPECT_EQ(TextOf(armor, "Value"), fmt::format("{}", static_cast<int>(Me().Stats().Armor())));
    EXPECT_LT(Me().Stats().Armor(), startArmor);
    EXPECT_EQ(TextOf(health, "Value"), fmt::format("{}", static_cast<int>(Me().Stats().Health())));

    // The number never reads 0 while a sliver is left, and drops the fraction otherwise.
    PlayerStatPresenter& bar = *armor.Find<PlayerStatPresenter>();
    // The pairs rule out simple rounding: cutting off the fraction would show 0.4 as 0, and
    // rounding up would show 37.9 as 38. A true zero must still read 0.
    for (const auto& [value, shown] : {std::pair{0.4f, "1"}, {0.0f, "0"}, {37.9f, "37"}, {100.0f, "100"}}) {
        bar.SetValue(value, false);
        EXPECT_EQ(TextOf(armor, "Value"), shown) << value;
    }

    // Zero hides the bar, and the refill to 25 must bring it back without any other call.
    bar.SetValue(0, false);
    EXPECT_TRUE(bar.IsHidden());
    bar.SetValue(25, true);
    EXPECT_FALSE(bar.IsHidden());
    // The bar is already visible when this is measured, so the count covers a plain change of
    // value from 25 to 42 and not the return from hiding.
    EXPECT_EQ(CountAllocations([&] { bar.SetValue(42, false); }), 0u);
}

TEST_F(Hud, TheCrosshairSettlesByTheSpreadJumpsWithAShotAndDrawsWithoutAllocating) {
    DynamicCrosshairDisplay& crosshair = OnHud<DynamicCrosshairDisplay>();
    // The spread and the jump on a shot need a firearm, and slot 1 holds one. The second that
    // follows lets the weapon come to hand and the crosshair settle for it.
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(1));
    RunSeconds(1);
    const WeaponConfig* weapon = Me().WeaponManager().CurrentWeaponConfig();
    ASSERT_TRUE(weapon && weapon->weaponCategory != EWeaponCategory::Melee);
    // Both shapes rest at the same authored size.
    constexpr float base = 50;
    float settle = base;
    // The spread widens the resting size and never shrinks it. A dispersion of 0.2 with a stretch
    // factor of 2 gives 50 + 50 * 0.2 * 2 = 70, while a product below zero would be held at 50. A
    // weapon without a dispersion config rests at 50.
    if (const DispersionConfig* spread = weapon->dispersionConfig)
        settle = std::max(base, base + base * spread->nonTargetedDispersion * spread->crosshairStretchFactor);
    EXPECT_FLOAT_EQ(crosshair.SettleSize(), settle);
    // The size closes on its target by a share of the gap, so it comes near without having to meet
    // it exactly.
    EXPECT_NEAR(crosshair.CurrentSize(), settle, 0.5f);

    const float before = crosshair.CurrentSize();
    // The event is raised by hand, so the crosshair is tested without firing the weapon. The jump
    // must be there at once, before any frame pulls it back.
    Me().WeaponManager().OnCurrentWeaponFireEvent(&Local(), weapon);
    EXPECT_FLOAT_EQ(crosshair.CurrentSize(), before + weapon->onFireIncreaseCrosshairSize);
    RunFrames(1);
    // Each frame closes the share of the gap that the rate gives.
    const float expected = before + weapon->onFireIncreaseCrosshairSize +
                           (settle - before - weapon->onFireIncreaseCrosshairSize) * (8.0f / 60.0f);
    EXPECT_NEAR(crosshair.CurrentSize(), expected, 0.05f);
    // FrameStep is called directly, so only the crosshair's own work is counted. It also moves the
    // size one step on, which the final check does not mind.
    EXPECT_EQ(CountAllocations([&] { crosshair.FrameStep(); }), 0u);
    RunSeconds(2);
    EXPECT_NEAR(crosshair.CurrentSize(), settle, 0.1f);
}

TEST_F(Hud, HitsOfOneFrameMakeOneFlashThatAHeadShotTurnsRedAndLarger) {
    HitMarkerDisplay& marker = OnHud<HitMarkerDisplay>();
    RectTransform& rect = RectTransform::Of(marker.Object());
    // No frame runs between the two hits, so they must merge into one flash. The plain hit comes
    // first, which shows that a later head shot in the same frame still decides the colour and the
    // size.
    marker.ShowHitMarker(true, false, false);
    marker.ShowHitMarker(false, true, true);
    RunFrames(2);
    const Color red = marker.Object().Find<Image>()->GetColor();
    EXPECT_FLOAT_EQ(red.r, 1);
    EXPECT_LT(red.g, 0.5f);
    EXPECT_GT(marker.Object().Find<CanvasGroup>()->Alpha(), 0.5f);
    // By 0.6 s the flash has faded out and the marker has reached its final size, 175 with the
    // head shot against 75 for the plain hit below.
    RunSeconds(0.6);
    EXPECT_NEAR(rect.SizeDelta().x, 175, 0.5f);
    EXPECT_NEAR(marker.Object().Find<CanvasGroup>()->Alpha(), 0, 1e-3);

    // A plain hit after a head shot must go back to white and the smaller size, so nothing of the
    // earlier flash may be left on the marker.
    marker.ShowHitMarker(true, false, true);
    RunSeconds(0.6);
    EXPECT_NEAR(rect.SizeDelta().x, 75, 0.5f);
    EXPECT_EQ(marker.Object().Find<Image>()->GetColor(), Color::White());
}

TEST_F(Hud, DamageTintsTheScreenByItsSizeAndEachAttackerGetsOneArrowThatFades) {
    DamageFullscreenDisplay& tint = OnHud<DamageFullscreenDisplay>();
    // No frame runs between the three calls, so nothing fades and the amounts add up. Ten points
    // give 0.2 and ten more give 0.4; at that rate another 80 would reach 2.0, and the alpha stops
    // at 1.
    tint.ShowEffect(10);
    EXPECT_NEAR(tint.Alpha(), 0.2f, 1e-4);
    tint.ShowEffect(10);
    EXPECT_NEAR(tint.Alpha(), 0.4f, 1e-4);
    tint.ShowEffect(80);
    EXPECT_NEAR(tint.Alpha(), 1, 1e-4);
    RunSeconds(2.5);
    EXPECT_NEAR(tint.Alpha(), 0, 1e-3);

    DamageIndicatorsDisplay& arrows = OnHud<DamageIndicatorsDisplay>();
    std::vector<CharacterData*> others = Gameplay().CharactersData();
    // Attackers must be other characters with a body in the world, since the event below takes the
    // character's handler.
    std::erase_if(others, [](const CharacterData* one) { return one->isLocalUser || !one->characterHandler; });
    ASSERT_GE(others.size(), 2u);
    Me().Stats().OnDamageFromSourceEvent(*others[0]->characterHandler, 5);
    Me().Stats().OnDamageFromSourceEvent(*others[1]->characterHandler, 5);
    // The first attacker strikes a second time. Three events from two attackers must leave two
    // arrows, so the repeated hit reuses the arrow that is already up.
    Me().Stats().OnDamageFromSourceEvent(*others[0]->characterHandler, 5);
    EXPECT_EQ(arrows.ActiveCount(), 2u);
    // The arrows are still counted at 1.0 s and are gone by 1.7 s, which places the end of their
    // life between the two.
    RunSeconds(1.0);
    EXPECT_EQ(arrows.ActiveCount(), 2u);
    RunSeconds(0.7);
    EXPECT_EQ(arrows.ActiveCount(), 0u);
}

TEST_F(Hud, TheBoxButtonShowsForABoxInSightAndItsFillOpensTheBox) {
    LootBox* box = World::Get().Find<LootBox>();
    ASSERT_TRUE(box);
    ButtonVirtual& button = *OnHud<HUDScreen>().Object().FindChild("LootBox")->Find<ButtonVirtual>();
    EXPECT_FALSE(button.Object().IsActiveSelf());
    // The box's own destination for AI characters is a spot from which the box can be reached, so
    // the player is put there and keeps the way he was facing.
    Me().Teleport(box->pointDestinationForAi().Position(), Me().Root().Rotation());
    ASSERT_TRUE(RunUntil([&] { return button.Object().IsActiveSelf(); }, 1));
    // The button has to appear before the box opens. Nothing presses it: the box opens by itself
    // as the fill completes, which the next wait allows for with half a second to spare.
    EXPECT_FALSE(box->IsOpened());
    ASSERT_TRUE(RunUntil([&] { return box->IsOpened(); }, box->AutoOpenDuration() + 0.5));
    RunFrames(2);
    EXPECT_FALSE(button.Object().IsActiveSelf());
}

TEST_F(Hud, ATouchControlIsHiddenAndLetsTouchesThroughWhileItsActionIsIgnored) {
    MobileInputUI& controls = OnHud<MobileInputUI>();
    using A = CharacterInputAction;
    // Pause is in the mask as well, yet the loop below expects only the controls for jumping and
    // aiming to hide.
    Me().InputManager().SetIgnoreInputMask(A::Jump | A::Aim | A::Pause);
    RunFrames(1);
    // The exact count guards the loop below, which would pass over a control that had dropped out
    // of the list. It has to change along with the set of touch controls.
    ASSERT_EQ(controls.InputSources().size(), 16u);
    for (const MobileInputUI::InputSource& source : controls.InputSources()) {
        ASSERT_TRUE(source.group);
        const bool ignored = source.action == A::Jump || source.action == A::Aim;
        EXPECT_EQ(source.group->Alpha(), ignored ? 0 : 1);
        // Alpha alone is not enough, because an invisible control that still blocked the pointer
        // would swallow touches meant for what lies beneath it.
        EXPECT_EQ(source.group->BlocksPointer(), !ignored);
    }
    Me().InputManager().SetIgnoreInputMask(A::None);
    RunFrames(1);
    for (const MobileInputUI::InputSource& source : controls.InputSources())
        EXPECT_TRUE(!source.group || source.group->Alpha() == 1);

    // The second fire button is there only while the setting asks for it, whatever the mask says.
    ObservableValue<bool>& secondFire = Game::CoreHandle().Session().Settings.AdditionalFireButton;
    // The button must follow the setting within the call, both ways. The last value leaves it on,
    // as the check of the mask below needs.
    for (const bool on : {true, false, true}) {
        secondFire.Set(on);
        EXPECT_EQ(controls.btnFireLeft->Object().IsActiveSelf(), on);
    }
    // The two conditions act on different things: the setting decides whether the button is
    // active, and the mask only its alpha. An ignored action therefore leaves the button active
    // but invisible.
    Me().InputManager().SetIgnoreInputMask(A::FireLeft);
    EXPECT_TRUE(controls.btnFireLeft->Object().IsActiveSelf());
    EXPECT_EQ(controls.btnFireLeft->Object().Require<CanvasGroup>().Alpha(), 0);
    Me().InputManager().SetIgnoreInputMask(A::None);
    secondFire.Set(false);
}

TEST_F(Hud, TheBuildingLayoutFollowsTheModeAndTheSystemAndIsThereAtOnceWhenTheHudShows) {
    BuildingButtonsManager& manager = OnHud<BuildingButtonsManager>();
    GameObject& options = *manager.Object().FindChild("TouchControls/BuildOptions");
    IBuildingSystemManager& building = *Me().BuildingSystemManager();
    // The test starts with the building system on and its mode off, which is the fighting layout.
    // The steps below change one of the two at a time.
    ASSERT_TRUE(building.BuildingSystemEnabled.Value());
    ASSERT_FALSE(options.IsActiveSelf());

    building.BuildingModeEnabled.Set(true);
    EXPECT_TRUE(options.IsActiveSelf());
    // Switching the system off gives the fighting layout; on again, the layout of the mode.
    building.BuildingSystemEnabled.Set(false);
    EXPECT_FALSE(options.IsActiveSelf());
    building.BuildingSystemEnabled.Set(true);
    EXPECT_TRUE(options.IsActiveSelf());

    // Shown again while in building mode, the HUD has the building layout at once.
    manager.SetEnabled(false);
    // The options are hidden by hand while the manager is disabled, so only the manager's own work
    // on being enabled can bring them back. Without this line they would still be active and the
    // check would prove nothing.
    options.SetActive(false);
    manager.SetEnabled(true);
    EXPECT_TRUE(options.IsActiveSelf());
    building.BuildingModeEnabled.Set(false);
    EXPECT_FALSE(options.IsActiveSelf());
}

TEST_F(Hud, AimAndReloadFollowTheHeldWeaponIntoAndOutOfBuilding) {
    GameObject& hud = UI().ComponentOf<IHUDScreen>().Object();
    GameObject& aim = *hud.FindChild("TouchControls/Controls/Aim");
    GameObject& reload = *hud.FindChild("TouchControls/Controls/Reload");
    IBuildingSystemManager& building = *Me().BuildingSystemManager();
    // This is a reference to the bar's own list, so the search in slotButton sees the buttons that
    // are there at the time of each tap.
    const auto& buttons = OnHud<PlayerSlotsPresenter>().WeaponButtons();
    const auto slotButton = [&](int slot) {
        const auto entry =
            std::ranges::find_if(buttons, [slot](const auto& one) { return one.second->IndexSlot() == slot; });
        if (entry == buttons.end())
            throw std::runtime_error("no button for that slot");
        return entry->second;
    };
    // Slot 0 holds the mallet, slot 1 a firearm.
    for (const auto& [slot, shown] : {std::pair{0, false}, std::pair{1, true}}) {
        SCOPED_TRACE(slot);
        Tap(*slotButton(slot));
        RunSeconds(0.5);
        EXPECT_EQ(aim.IsActiveSelf(), shown);
        ASSERT_TRUE(building.TryEnableBuildingMode(true));
        // Going into building and out of it changes what is in hand, so each change gets half a
        // second before the buttons are read.
        RunSeconds(0.5);
        EXPECT_FALSE(aim.IsActiveSelf()) << "nothing is in hand while building";
        EXPECT_FALSE(reload.IsActiveSelf());
        ASSERT_TRUE(building.TryEnableBuildingMode(false));
        RunSeconds(0.5);
        EXPECT_EQ(aim.IsActiveSelf(), shown);
        EXPECT_EQ(reload.IsActiveSelf(), shown);
    }
}

TEST_F(Hud, KeyAndPadHintsShowOnlyWhileTheirDevicePlaysAndNoneBesideTheTouchControls) {
    // A kit in the bar, whose button carries both a key and a pad hint.
    if (!Me().ItemsStorage().TryGetKitItemDataInStorage(true))
        ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 1, 0));
    RunFrames(2);
    GameObject& hud = UI().ComponentOf<IHUDScreen>().Object();
    std::vector<InputHintDisplay*> keys;
    std::vector<InputHintDisplay*> pads;
    for (InputHintDisplay* hint : hud.FindAllInDescendants<InputHintDisplay>())
        (hint->Object().Find<GamepadBindingIndicatorDisplay>() ? pads : keys).push_back(hint);
    // At least the four pieces of the building bar and the kit carry their keys, and the kit its pad control.
    ASSERT_GE(keys.size(), 5u);
    ASSERT_GE(pads.size(), 1u);
    // Checks the hints of both devices at once. A key hint must agree in its own state, its text
    // and its image. A pad hint counts as visible only if it is shown and its icon is active, so
    // either one being off is enough for it to be hidden.
    const auto expectHints = [&](bool keysShown, bool padsShown, const char* when) {
        for (InputHintDisplay* key : keys) {
            EXPECT_EQ(key->IsShown(), keysShown) << when;
            EXPECT_EQ(key->Object().FindChild("Text")->IsActiveSelf(), keysShown) << when;
            EXPECT_EQ(key->Object().Find<Image>()->IsEnabled(), keysShown) << when;
        }
        for (InputHintDisplay* pad : pads)
            EXPECT_EQ(pad->IsShown() && pad->Object().FindChild("Shown/Icon")->IsActiveSelf(), padsShown) << when;
    };
    // The touch only has to tell the game which device is in use, so it lands in the middle of the
    // screen and not on a chosen control.
    const Vector2 middle{float(Service<Screen>().Width()) / 2, float(Service<Screen>().Height()) / 2};
    const auto touch = [&] {
        m_user.TouchDown(0, middle);
        RunFrames(2);
        m_user.TouchUp(0, middle);
        RunFrames(2);
        // An ASSERT inside a lambda leaves only the lambda. The hint checks after it still run and
        // report their own failures under the same step.
        ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Mobile);
    };
    const auto typeKey = [&] {
        m_user.Tap(Key::W);
        RunFrames(3);
        ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Standalone);
    };
    typeKey();
    expectHints(true, false, "at the keyboard");
    // A finger on the screen brings up the touch controls, which have no keys.
    touch();
    expectHints(false, false, "by touch");
    typeKey();
    expectHints(true, false, "back at the keyboard");
    {
        // The pad is plugged in for as long as this object lives, so the block marks how long it
        // is connected. Being plugged in is enough to make it the current device, with no button
        // pressed.
        VirtualGamepad pad;
        RunFrames(3);
        ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
        expectHints(false, true, "on the pad");
        // A pad that stays plugged in shows nothing beside the touch controls.
        touch();
        expectHints(false, false, "by touch with a pad plugged in");
        typeKey();
        expectHints(true, false, "at the keyboard with a pad plugged in");
    }
    // The pad is gone at the end of the block, and these frames let the game take note of that
    // before the test ends.
    RunFrames(3);
}

TEST_F(Hud, ThePadsBuildingHintsFollowTheSchemeThatWasSetWhenTheHudShowed) {
    GameObject& bar = *UI().ComponentOf<IHUDScreen>().Object().FindChild("BuildBar");
    // The two schemes exclude each other: the standard one shows the Previous and Next hints, and
    // the pro one shows a pad hint on each of the four pieces instead. Only active flags are read,
    // so no pad has to be connected.
    const auto expectScheme = [&](bool pro, const char* when) {
        for (const char* hint : {"Previous", "Next"})
            EXPECT_EQ(bar.FindChild(hint)->IsActiveSelf(), !pro) << hint << ", " << when;
        for (const char* piece : {"BuildPiece1", "BuildPiece2", "BuildPiece3", "BuildPiece4"})
            EXPECT_EQ(bar.FindChild(fmt::format("{}/Pad", piece))->IsActiveSelf(), pro) << piece << ", " << when;
    };
    ObservableValue<bool>& isPro = Game::CoreHandle().Session().Settings.ToggleBuildingTypePro;
    // The standard scheme must be in force at the start, or the change below would change nothing.
    ASSERT_FALSE(isPro.Value());
    expectScheme(false, "standard");
    {
        VirtualGamepad pad;
        RunFrames(3);
        EXPECT_TRUE(bar.FindChild("Next")->Require<InputHintDisplay>().IsShown()) << "a pad in use shows its hints";
    }
    isPro.Set(true);
    RunFrames(2);
    // Frames alone must not bring in the new scheme. The pause screen and the return to the HUD
    // below are what make it read the setting again.
    expectScheme(false, "until the HUD shows again");
    UI().Show<IPauseScreen>(true);
    RunFrames(2);
    UI().Show<IHUDScreen>(true);
    RunFrames(2);
    expectScheme(true, "pro");
    isPro.Set(false);
}

// A free-for-all match, which brings a mode timer. Unlike Hud it adds no second for the HUD to
// fade in and has no input injector, so its tests act through the character and the interface
// objects.
class HudInFreeForAll : public MatchFlow {
protected:
    HudInFreeForAll() { Play("free_for_all"); }
};

TEST_F(HudInFreeForAll, TheModeTimerCountsDownOverTheFight) {
    const UINetworkTimer& timer = *InLevel<EveryLevelRootUI>().Object().FindChild("Timer")->Find<UINetworkTimer>();
    ASSERT_TRUE(timer.Object().IsActiveInHierarchy());
    const std::string first = TextOf(timer.Object(), "Text");
    // The pattern admits times from 00:00 to 03:59 in two-digit minutes and seconds.
    EXPECT_THAT(first, testing::MatchesRegex("0[0-3]:[0-5][0-9]"));
    // Two seconds are sure to cross a change of the displayed second, wherever within a second the
    // first reading fell.
    RunSeconds(2);
    EXPECT_NE(TextOf(timer.Object(), "Text"), first);
    EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>());
    // The screens that cover the fight hide both through the UI manager.
    EXPECT_EQ(UI().CgHudScreen.Get(), UI().ComponentOf<IHUDScreen>().Object().Find<CanvasGroup>());
    EXPECT_EQ(UI().CgInGameCommonDisplays.Get(), InLevel<EveryLevelRootUI>().Object().Find<CanvasGroup>());
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(Hud, ASwipedItemIsDroppedOnlyOnceTheDropPanelIsConfirmed) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    DropItemPresenter& drop = OnHud<DropItemPresenter>();
    const std::size_t held = Me().InventorySlots().SlotsItems().size();
    ASSERT_TRUE(RunUntil([&] { return !bar.WeaponButtons().empty(); }, 5));
    ItemDataInStorage& first = *bar.WeaponButtons().front().first;
    // The event that a swipe raises is called directly here, since the gesture itself has its own
    // test. What matters is what the panel does with the item.
    bar.OnSwappedItemSlotEvent(first);
    RunFrames(1);
    ASSERT_TRUE(drop.IsActive());
    EXPECT_FALSE(bar.Object().IsActiveSelf());

    // Refusing comes first and must undo everything: the panel closes, the bar returns and the
    // number of items stays as it was. The same bar then serves for the drop that is confirmed.
    drop.Object().FindChild("No")->Find<Button>()->Click();
    RunFrames(1);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_TRUE(bar.Object().IsActiveSelf());
    EXPECT_EQ(Me().InventorySlots().SlotsItems().size(), held);

    // The last item is read from the bar again, because the bar has been hidden and shown since
    // the first one was taken.
    bar.OnSwappedItemSlotEvent(*bar.WeaponButtons().back().first);
    RunFrames(1);
    drop.Object().FindChild("Yes")->Find<Button>()->Click();
    // The confirmed drop gets half a second to go through the inventory, where refusing needed a
    // single frame.
    RunSeconds(0.5);
    EXPECT_FALSE(drop.IsActive());
    EXPECT_TRUE(bar.Object().IsActiveSelf());
    EXPECT_EQ(Me().InventorySlots().SlotsItems().size(), held - 1);
    EXPECT_EQ(bar.WeaponButtons().size(), held - 1);
}

TEST_F(Hud, AWeaponOfferedUnderfootTakesThePlaceOfTheSlotsBar) {
    LootBox& box = *World::Get().Find<LootBox>();
    // The box is opened directly to get a real pickup into the level; its button and fill are not
    // part of this test.
    box.OpenLootBoxByActor(Me());
    ASSERT_TRUE(RunUntil([] { return !World::Get().FindAll<NetworkItemPickup>().empty(); }, 3));
    NetworkItemPickup& pickup = *World::Get().FindAll<NetworkItemPickup>().front();
    GameObject& panel = *OnHud<HUDScreen>().Object().FindChild("ChangeWeapon");
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    // The offer is written straight into the storage, so the player need not stand on the pickup.
    // As replacing is not allowed, the panel must show its Denied part and not its Allowed part.
    Me().ItemsStorage().SubstitutiveItemPickupData.Set(
        SubstitutiveItemPickupData{.itemPickup = &pickup, .allowedReplace = false, .isAlreadyExists = false});
    RunFrames(1);
    EXPECT_TRUE(panel.IsActiveSelf());
    EXPECT_FALSE(bar.Object().IsActiveSelf());
    EXPECT_TRUE(panel.FindChild("Denied")->IsActiveSelf());
    EXPECT_FALSE(panel.FindChild("Allowed")->IsActiveSelf());

    // An empty value withdraws the offer, and the panel and the bar must change places again.
    Me().ItemsStorage().SubstitutiveItemPickupData.Set(std::nullopt);
    RunFrames(1);
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_TRUE(bar.Object().IsActiveSelf());
}

} // namespace
} // namespace game

namespace game {
namespace {

// The child is a path such as "Bars/Fill" and has to exist with an Image on it. Unlike TextOf,
// this has no fallback value, so a wrong path cannot pass for an empty bar.
float FillOf(const GameObject& object, std::string_view child) {
    return object.FindChild(child)->Require<Image>().FillAmount();
}

// The damage names no attacker and goes through the same call as real damage, so armour and health
// share it out by the game's own rules.
void Hurt(CharacterHandler& character, float damage) {
    character.Stats().TryApplyDamage(damage, nullptr, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                     DamageSourceType::Default);
}

TEST_F(Hud, ALossTrailsAndShakesAFullStatShowsItsNoticeUntilItsNextValueAndDeathHidesThePair) {
    PlayerStatsPresenter& stats =
        *InLevel<EveryLevelRootUI>().Object().FindInDescendants<PlayerStatsPresenter>(Inactive::Include);
    const GameObject& armor = *stats.Object().FindChild("Armor");
    const RectTransform& bars = RectTransform::Of(*armor.FindChild("Bars"));
    // The hits of 20 and 10 below are meant for the armour bar, so there must be enough armour to
    // take both and still leave some.
    ASSERT_GT(Me().Stats().Armor(), 40);

    const float before = FillOf(armor, "Bars/Fill");
    Hurt(Me(), 20);
    // The fill drops within the call, while the trail stays where the bar stood. The gap between
    // them is the loss that the player sees.
    EXPECT_LT(FillOf(armor, "Bars/Fill"), before);
    EXPECT_FLOAT_EQ(FillOf(armor, "Bars/Trail"), before) << "the trail starts where the bar stood";
    bool shook = false;
    // A shaking bar may pass through its rest position at any one frame, so the offset is watched
    // over twenty frames and a single one away from rest is enough.
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        shook |= bars.AnchoredPosition() != Vector2{0, 0};
    }
    EXPECT_TRUE(shook) << "the player's own bars shake on a loss";
    EXPECT_GT(FillOf(armor, "Bars/Trail"), FillOf(armor, "Bars/Fill")) << "a third of a second in, it still trails";
    // A new value ends the running loss, and the bars stand at rest before the next one moves them.
    Hurt(Me(), 10);
    EXPECT_EQ(bars.AnchoredPosition(), (Vector2{0, 0}));
    // By 0.9 s the trail has caught up with the fill and the shake has ended at the rest position.
    RunSeconds(0.9);
    EXPECT_NEAR(FillOf(armor, "Bars/Trail"), FillOf(armor, "Bars/Fill"), 1e-4f);
    EXPECT_EQ(bars.AnchoredPosition(), (Vector2{0, 0}));

    // A gain moves the trail at once.
    ASSERT_TRUE(Me().Stats().TryAddArmor(1000, /*fromRPC=*/true, /*notifyWhenFull=*/false));
    EXPECT_FLOAT_EQ(FillOf(armor, "Bars/Trail"), FillOf(armor, "Bars/Fill"));
    ASSERT_TRUE(Me().Stats().ArmorIsFull());

    // Armour offered beyond full: the notice fades in over 0.2 s, stays 0.8 s and fades out over 0.6 s.
    const GameObject& notice = *armor.FindChild("Full");
    // Nothing can be added to full armour, so the call returns false, and it still has to bring up
    // the notice.
    EXPECT_FALSE(Me().Stats().TryAddArmor(10, true, true));
    EXPECT_TRUE(notice.IsActiveSelf());
    // The three readings fall in different phases. At 0.25 s the fade-in is over and the notice is
    // fully visible; at 1.3 s it is halfway through the fade-out that runs from 1.0 to 1.6 s; at
    // 1.7 s it is gone.
    RunSeconds(0.25);
    EXPECT_NEAR(notice.Require<Label>().Alpha(), 1, 1e-3f);
    RunSeconds(1.05);
    EXPECT_TRUE(notice.IsActiveSelf());
    EXPECT_LT(notice.Require<Label>().Alpha(), 1);
    RunSeconds(0.4);
    EXPECT_FALSE(notice.IsActiveSelf());
    // Asked for again, it ends at once with the stat's next value.
    Me().Stats().TryAddArmor(10, true, true);
    // Half a second in, the notice is in the middle of its stay, so it can only be the hit that
    // ends it.
    RunSeconds(0.5);
    ASSERT_TRUE(notice.IsActiveSelf());
    Hurt(Me(), 5);
    EXPECT_FALSE(notice.IsActiveSelf());

    // The two bars share one canvas group, and death hides them by its alpha while their objects
    // stay in place.
    const CanvasGroup& pair = stats.Object().Require<CanvasGroup>();
    Kill(Local(), nullptr);
    RunFrames(1);
    EXPECT_EQ(pair.Alpha(), 0) << "the dead have no bars";
    ASSERT_TRUE(Me().Stats().TryRevive(/*restoreArmor=*/true, /*fromRPC=*/false));
    RunFrames(1);
    EXPECT_EQ(pair.Alpha(), 1);
    EXPECT_EQ(TextOf(*stats.Object().FindChild("Health"), "Value"),
              fmt::format("{}", static_cast<int>(Me().Stats().Health())));
}

TEST_F(Hud, AReloadFillsTheRingsOfTheCrosshairAndItsSlotThenHoldsThemFullAMoment) {
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(1));
    RunSeconds(1);
    const WeaponConfig* weapon = Me().WeaponManager().CurrentWeaponConfig();
    ASSERT_TRUE(weapon && weapon->As<RaycastWeaponConfig>());
    const DynamicCrosshairDisplay& crosshair = OnHud<DynamicCrosshairDisplay>();
    const GameObject& root = *crosshair.Object().FindChild("Root");
    const GameObject& ring = *crosshair.Object().FindChild("Reload");
    const auto& buttons = OnHud<PlayerSlotsPresenter>().WeaponButtons();
    const auto entry = std::ranges::find_if(buttons, [](const auto& one) { return one.second->IndexSlot() == 1; });
    ASSERT_NE(entry, buttons.end());
    const GameObject& slotRing = *entry->second->Object().FindChild("Reload");

    // A reload of 2 s fills both rings over 1.85 s and holds them full for 0.15 s.
    Me().WeaponManager().OnCurrentWeaponStartReloadingEvent(&Local(), weapon, 2.0f);
    EXPECT_FALSE(root.IsActiveSelf());
    // The readings fall at chosen moments: 0.925 s is half of 1.85, so the rings are half full;
    // 1.875 s lies in the hold, so they are full; at 2.075 s the 2 s are over and they are gone.
    RunSeconds(0.925);
    ASSERT_TRUE(ring.IsActiveSelf());
    ASSERT_TRUE(slotRing.IsActiveSelf());
    EXPECT_NEAR(FillOf(ring, "Ring"), 0.5f, 0.02f);
    EXPECT_NEAR(FillOf(slotRing, "Ring"), 0.5f, 0.02f);
    RunSeconds(0.95);
    EXPECT_TRUE(ring.IsActiveSelf());
    EXPECT_TRUE(slotRing.IsActiveSelf());
    EXPECT_FLOAT_EQ(FillOf(ring, "Ring"), 1);
    EXPECT_FLOAT_EQ(FillOf(slotRing, "Ring"), 1);
    RunSeconds(0.2);
    EXPECT_FALSE(ring.IsActiveSelf());
    EXPECT_FALSE(slotRing.IsActiveSelf());
    EXPECT_TRUE(root.IsActiveSelf());

    // Switched away from, the slot's ring goes at once and does not come back with the weapon.
    Me().WeaponManager().OnCurrentWeaponStartReloadingEvent(&Local(), weapon, 2.0f);
    // One and a half seconds of this reload are still to run, so a ring that was merely hidden by
    // the switch would show again when the weapon comes back.
    RunSeconds(0.5);
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(0));
    EXPECT_FALSE(slotRing.IsActiveSelf());
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(1));
    RunFrames(1);
    EXPECT_FALSE(slotRing.IsActiveSelf());
}

TEST_F(Hud, OnceTheFinalSlowMotionStartsTheCrosshairStaysHiddenWhateverAsksForIt) {
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(1));
    RunSeconds(0.5);
    DynamicCrosshairDisplay& crosshair = OnHud<DynamicCrosshairDisplay>();
    // Each part is asked for its own active flag, so hiding only the parent "Root" would not
    // satisfy the checks. The reload and use rings count as well, since they can stand in the
    // crosshair's place.
    const auto anyShown = [&] {
        return std::ranges::any_of(
            std::array{"Root/Cross", "Root/Center", "Root/Circle", "Reload", "Use"},
            [&](const char* path) { return crosshair.Object().FindChild(path)->IsActiveSelf(); });
    };
    // Something must be visible beforehand, or the checks after the slow motion starts would pass
    // without it having done anything.
    ASSERT_TRUE(anyShown());
    RunningMode()->OnSlowMotionStarted();
    EXPECT_FALSE(anyShown());
    // Two different callers ask for the crosshair, an explicit Show and the start of a reload, and
    // neither may undo the hiding.
    crosshair.Show(true);
    Me().WeaponManager().OnCurrentWeaponStartReloadingEvent(&Local(), Me().WeaponManager().CurrentWeaponConfig(), 2);
    RunFrames(2);
    EXPECT_FALSE(anyShown());
}

TEST_F(Hud, AKitInUseFillsTheRingsOfItsButtonAndTheCrosshairAndAnotherPressWaitsForIt) {
    // Armour takes damage before health does, so the hit is the whole armour plus 30, which leaves
    // health for a kit to restore.
    Hurt(Me(), Me().Stats().Armor() + 30);
    ASSERT_FALSE(Me().Stats().HealthIsFull());
    // Two kits are added so that a second press would have one to use, and the count at the end
    // can show that it did not. Kits carried from the start are included in the count taken below.
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 2, 0));
    RunFrames(2);
    KitSlotButton& kit = OnHud<PlayerSlotsPresenter>().MedKitButton();
    ASSERT_TRUE(kit.Object().IsActiveSelf());
    const int carried = kit.ItemData()->itemCounter.Count.Value();
    const float health = Me().Stats().Health();
    const DynamicCrosshairDisplay& crosshair = OnHud<DynamicCrosshairDisplay>();

    Tap(kit);
    const KitUsingData* use = Me().KitsManager().CurrentUsingKitData();
    ASSERT_TRUE(use);
    EXPECT_TRUE(kit.UseInProcessing());
    EXPECT_TRUE(kit.Object().FindChild("Frame")->IsActiveSelf());
    EXPECT_TRUE(kit.Object().FindChild("Use")->IsActiveSelf());
    // The hands are empty while the kit is used, and the crosshair's ring stays up for it.
    EXPECT_TRUE(crosshair.Object().FindChild("Use")->IsActiveSelf());
    EXPECT_TRUE(crosshair.Object().FindChild("Use/Health")->IsActiveSelf());
    EXPECT_FALSE(crosshair.Object().FindChild("Use/Armor")->IsActiveSelf());
    RunSeconds(0.3);
    const float progress = use->UsingProgress.Value();
    ASSERT_GT(progress, 0);
    // The rings run five percent ahead of the use, held at 1: a progress of 0.5 fills 0.525, and a
    // ring is full from a progress of about 0.95.
    EXPECT_NEAR(FillOf(kit.Object(), "Use/Ring"), std::min(1.0f, progress * 1.05f), 0.02f);
    EXPECT_NEAR(FillOf(crosshair.Object(), "Use/Ring"), std::min(1.0f, progress * 1.05f), 0.02f);

    Tap(kit);
    // The same data object must still be current, which shows that the second press neither
    // restarted the use nor began another.
    EXPECT_EQ(Me().KitsManager().CurrentUsingKitData(), use);
    ASSERT_TRUE(RunUntil([&] { return !Me().KitsManager().CurrentUsingKitData(); }, 10));
    RunFrames(1);
    EXPECT_GT(Me().Stats().Health(), health);
    EXPECT_EQ(kit.ItemData()->itemCounter.Count.Value(), carried - 1) << "the second press used nothing";
    EXPECT_FALSE(kit.UseInProcessing());
    EXPECT_FALSE(kit.Object().FindChild("Frame")->IsActiveSelf());
    EXPECT_FALSE(kit.Object().FindChild("Use")->IsActiveSelf());
    EXPECT_FALSE(crosshair.Object().FindChild("Use")->IsActiveSelf());
    EXPECT_FALSE(crosshair.Object().FindChild("Use/Health")->IsActiveSelf());

    // At the keyboard its key uses one the same way.
    Hurt(Me(), 30);
    m_user.Tap(Key::F1);
    RunFrames(3);
    EXPECT_TRUE(Me().KitsManager().CurrentUsingKitData());
    EXPECT_TRUE(kit.UseInProcessing());
}

TEST_F(Hud, UsingTheLastKitTakesItsRingAndItsButtonAway) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    // Any kits from the start are removed so that the one pushed below is really the last.
    if (Me().ItemsStorage().TryGetKitItemDataInStorage(true))
        ASSERT_TRUE(Me().ItemsStorage().TryPopItem(Item("med_kit"), 99));
    Hurt(Me(), Me().Stats().Armor() + 30);
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 1, 0));
    RunFrames(2);
    KitSlotButton& kit = bar.MedKitButton();
    ASSERT_TRUE(kit.Object().IsActiveSelf());

    // The last kit leaves the storage as its use completes, before the use is announced as done.
    Tap(kit);
    ASSERT_TRUE(kit.UseInProcessing());
    ASSERT_TRUE(RunUntil([&] { return !Me().KitsManager().CurrentUsingKitData(); }, 10));
    RunFrames(3);
    // The button must leave its state of use even though its item is no longer in the storage;
    // otherwise the ring would remain on a button that is to be hidden.
    EXPECT_FALSE(kit.UseInProcessing());
    EXPECT_FALSE(kit.Object().FindChild("Use")->IsActiveSelf());
    EXPECT_FALSE(kit.Object().IsActiveSelf());
}

TEST_F(Hud, WhenTheFirstWeaponGoesTheOthersButtonsTakeTheSlotsTheirWeaponsMoveTo) {
    PlayerSlotsPresenter& bar = OnHud<PlayerSlotsPresenter>();
    // This is a reference to the live list, so after the removal its size and order are already
    // the new ones.
    const auto& slots = Me().InventorySlots().SlotsItems();
    // With three weapons, taking the first leaves at least two that have to move up.
    ASSERT_GE(slots.size(), 3u);
    ASSERT_TRUE(Me().InventorySlots().TrySetActiveSlotOfIndex(2));
    RunSeconds(0.5);
    const ItemConfig* first = slots.front()->itemConfig;
    ASSERT_TRUE(Me().ItemsStorage().TryPopItem(first, 1));
    RunFrames(2);
    ASSERT_EQ(bar.WeaponButtons().size(), slots.size());
    for (const auto& [item, button] : bar.WeaponButtons()) {
        // The index is checked before it is used, as a button that kept its old index could point
        // past the end of the shortened list.
        ASSERT_LT(static_cast<std::size_t>(button->IndexSlot()), slots.size());
        EXPECT_EQ(slots[button->IndexSlot()].Get(), item.Get()) << item->itemConfig->entityId;
        // The frame has to follow the slot that is active after the move, so exactly the button of
        // that index may show it.
        EXPECT_EQ(button->Object().FindChild("Frame")->IsActiveSelf(),
                  button->IndexSlot() == Me().InventorySlots().IndexOfCurrentActiveSlot.Value());
    }
}

TEST_F(Hud, AWeaponButtonPressedWhileBuildingLeavesBuildingForItsSlot) {
    const auto& buttons = OnHud<PlayerSlotsPresenter>().WeaponButtons();
    const auto entry = std::ranges::find_if(buttons, [](const auto& one) { return one.second->IndexSlot() == 1; });
    ASSERT_NE(entry, buttons.end());
    WeaponSlotButton& button = *entry->second;
    IBuildingSystemManager& building = *Me().BuildingSystemManager();
    ASSERT_TRUE(building.TryEnableBuildingMode(true));
    RunFrames(1);
    // The character's own flag must follow the building system, and with it the frames go out,
    // including that of the slot used last.
    ASSERT_TRUE(Me().BuildingMode.Value());
    for (const auto& [item, each] : buttons)
        EXPECT_FALSE(each->Object().FindChild("Frame")->IsActiveSelf()) << "no slot is in hand while building";

    // A single tap has to do both: leave building and take slot 1 in hand. Half a second covers
    // the two changes together.
    Tap(button);
    RunSeconds(0.5);
    EXPECT_FALSE(building.BuildingModeEnabled.Value());
    EXPECT_EQ(Me().InventorySlots().IndexOfCurrentActiveSlot.Value(), 1);
    EXPECT_TRUE(button.Object().FindChild("Frame")->IsActiveSelf());
}

/// A team deathmatch, whose fight waits out a preparing countdown.
class HudBeforeTheFight : public MatchFlow {
protected:
    // Gives null until a mode is running and the runner has launched the game, so callers can poll
    // it from the start of the search. The mode itself may also have no such timer.
    static CountdownTimerNetwork* Preparing() {
        IGameMode* mode = RunningMode();
        return mode && Runner().IsGameLaunched() ? mode->TryGetGameModePreparingTimer() : nullptr;
    }
};

TEST_F(HudBeforeTheFight, InATeamDeathmatchThePlayersBarsWaitOutThePreparingCountdown) {
    Search("team_deathmatch");
    // Searching and loading take their time, so the countdown may take up to 60 s to appear. The
    // test goes on only while it is running, or there would be no hidden bars to look at.
    ASSERT_TRUE(RunUntil([] { return Preparing() && Preparing()->IsOn(); }, 60));
    const CanvasGroup& pair = InLevel<EveryLevelRootUI>()
                                  .Object()
                                  .FindInDescendants<PlayerStatsPresenter>(Inactive::Include)
                                  ->Object()
                                  .Require<CanvasGroup>();
    RunFrames(2);
    EXPECT_EQ(pair.Alpha(), 0);
    ASSERT_TRUE(RunUntil([] { return !Preparing()->IsOn(); }, 30));
    RunFrames(1);
    EXPECT_EQ(pair.Alpha(), 1);
}

TEST_F(HudBeforeTheFight, ThePreparingCountdownsNumberPopsAtEachSecond) {
    Search("team_deathmatch");
    ASSERT_TRUE(RunUntil([] { return Preparing() && Preparing()->IsOn(); }, 60));
    const UINetworkTimer* countdown = nullptr;
    // The level's interface holds several timers of this type, so the countdown is told apart by
    // the name of its object.
    for (UINetworkTimer* timer : InLevel<EveryLevelRootUI>().Object().FindAllInDescendants<UINetworkTimer>())
        if (timer->Object().Name() == "Preparing")
            countdown = timer;
    ASSERT_NE(countdown, nullptr);
    const Transform& number = *countdown->Object().FindChild("Text");
    // The pop of its first showing is over by now; what follows comes of the ticks.
    RunSeconds(1);
    float largest = 0;
    int pops = 0;
    bool wasLarge = false;
    // At sixty frames a second, 150 frames are 2.5 s, which hold at least two ticks. The loop
    // stops early if the countdown ends.
    for (int frame = 0; frame < 150 && Preparing()->IsOn(); ++frame) {
        RunFrame();
        const float scale = number.LocalScale().x;
        largest = std::max(largest, scale);
        const bool large = scale > 1.1f;
        // Only a rise above 1.1 counts as a new pop, however many frames it lasts. Scales of 1.0,
        // 1.3, 1.2, 1.0 and 1.3 give two pops.
        pops += large && !wasLarge;
        wasLarge = large;
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_GE(pops, 2) << "one pop a second";
}

TEST_F(HudInFreeForAll, AGunWithNothingToLoadShowsTheSpentRingInPlaceOfTheCrosshair) {
    CharacterHandler& me = Body(Local());
    ASSERT_TRUE(me.ItemsStorage().TryPushItem(Game::Config().entityLibary->TryGetItemConfigById("rifle"), 1, 30));
    const auto& slots = me.InventorySlots().SlotsItems();
    // The rifle goes to whatever slot the inventory gives it, so its index is worked out from its
    // place in the list.
    const auto rifle =
        std::ranges::find_if(slots, [](const auto& item) { return item->itemConfig->entityId == "rifle"; });
    ASSERT_NE(rifle, slots.end());
    ASSERT_TRUE(me.InventorySlots().TrySetActiveSlotOfIndex(static_cast<int>(rifle - slots.begin())));
    RunSeconds(1);
    const WeaponConfig* weapon = me.WeaponManager().CurrentWeaponConfig();
    ASSERT_TRUE(weapon && weapon->entityId == "rifle");
    const DynamicCrosshairDisplay& crosshair =
        *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<DynamicCrosshairDisplay>(Inactive::Include);
    const GameObject& root = *crosshair.Object().FindChild("Root");
    const GameObject& ring = *crosshair.Object().FindChild("Reload");
    ASSERT_TRUE(root.IsActiveSelf());

    const AmmoConfig* ammo = weapon->As<RaycastWeaponConfig>()->reloadConfig->ammo;
    // The reserve may be missing altogether, which is already the state wanted here. An infinite
    // one could not be used up, so the test insists on a counted one.
    if (const ItemCounter* reserve = me.ItemsStorage().TryGetCounterOfItem(ammo)) {
        ASSERT_FALSE(reserve->IsInfinityMode());
        ASSERT_TRUE(me.ItemsStorage().TryPopItem(ammo, reserve->Count.Value()));
    }
    // The reserve is emptied before the loaded rounds, so when the gun runs dry there is nothing
    // left that a reload could use.
    me.WeaponManager().CurrentWeaponFirearm()->ItemCounter()->AdditionalItemCounter.Set(0);
    RunFrames(2);
    EXPECT_TRUE(ring.IsActiveSelf());
    EXPECT_FALSE(root.IsActiveSelf());
    // Both this ring and that of a reload are the same object, so the full fill and the red colour
    // are what mark the gun as spent.
    EXPECT_FLOAT_EQ(FillOf(ring, "Ring"), 1);
    const Color spent = ring.FindChild("Ring")->Require<Image>().GetColor();
    EXPECT_GT(spent.r, 0.9f);
    EXPECT_LT(spent.g, 0.5f) << "red, not the yellow of a reload";

    // Rounds to load bring the crosshair back, once the reload that they allow is done.
    ASSERT_TRUE(me.ItemsStorage().TryPushItem(ammo, 30, 0));
    // No key is pressed: the new ammunition alone must lead to a reload, and the wait covers its
    // duration.
    EXPECT_TRUE(RunUntil([&] { return root.IsActiveSelf(); }, 5));
    EXPECT_FALSE(ring.IsActiveSelf());
}

} // namespace
} // namespace game
