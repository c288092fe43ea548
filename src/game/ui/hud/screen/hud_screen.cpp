/*
 * Runs the fight's main screen and arbitrates between panels that share its space. Enabling
 * subscribes to the local character, the slots bar and the drop dialog, and applies their current
 * values at once; disabling takes the character's subscriptions off the same character. The slots
 * bar, the swap offer and the drop dialog replace one another: a swap on the bar opens the dialog,
 * and closing it brings back the bar or the offer. For loot boxes, the physics step decides
 * whether the button shows, and the frame step counts down and opens the box while it does.
 */
#include "game/ui/hud/screen/hud_screen.h"

#include "game/app/api/session.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_stats.h"
#include "game/character/motion/api/character_input_manager.h"
#include "game/character/motion/input/touch/button_virtual.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/match/shortcuts.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "game/ui/hud/panels/item_panels.h"
#include "game/ui/hud/slots/player_slots_presenter.h"
#include "game/world/loot/loot_box.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

ICharacterHandler* LocalHandler() {
    CharacterData* local = Gameplay().LocalUserCharacterData();
    return local ? local->characterHandler.Get() : nullptr;
}

// Skips empty references, so lists from the optional fields may hold gaps.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects)
        SetActive(object, active);
}

} // namespace

void HUDScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("cgRoot", m_cgRoot);
    fields.Required("btnPause", m_btnPause);
    fields.Required("changeWeaponPresenter", m_changeWeaponPresenter);
    fields.Required("dropItemPresenter", m_dropItemPresenter);
    fields.Required("slotsPresenter", m_slotsPresenter);
    fields.Optional("btnForHideForMeleeWeaponsCategory", m_btnForHideForMeleeWeaponsCategory);
    fields.Required("btnOpenLootBox", m_btnOpenLootBox);
    fields.Required("imgOpenLootBox", m_imgOpenLootBox);
    fields.Optional("standardBuildingGamepadIndicators", m_standardBuildingGamepadIndicators);
    fields.Optional("proBuildingGamepadIndicators", m_proBuildingGamepadIndicators);
    fields.Required("goSpawnProtectionIndicator", m_goSpawnProtectionIndicator);
    fields.Required("imgSpawnProtectionIndicator", m_imgSpawnProtectionIndicator);
    fields.Required("mobileInputUI", m_mobileInputUI);
    fields.Optional("interactableObjectsObstacleLayers", m_interactableObjectsObstacleLayers);
    fields.Required("emotionsMenu", m_emotionsMenu);
}

IEmotionsMenu& HUDScreen::EmotionsMenu() {
    return *m_emotionsMenu;
}

void HUDScreen::OnCreate() {
    ScreenBase::OnCreate();
    if (Game::HasCoreHandle() && Game::CoreHandle().HasUI())
        UI().CgHudScreen = m_cgRoot;
    m_mobileInputUI->Setup();
    m_btnPause->OnClickEvent.Add(this, &HUDScreen::OnBtnPause);
    m_btnOpenLootBox->OnClickEvent.Add(this, &HUDScreen::OnBtnOpenLootBox);
}

void HUDScreen::OnEnable() {
    ScreenBase::OnEnable();
    if (!Game::HasCoreHandle())
        return;
    m_mobileInputUI->Attach();
    HideLootBoxButton();
    m_goSpawnProtectionIndicator->SetActive(false);

    CharacterData* local = Gameplay().LocalUserCharacterData();
    // Remembered so that OnDisable removes the handlers from this very character, whoever is the
    // local one by then.
    m_subscribedCharacter = local;
    if (local && local->characterHandler) {
        ICharacterHandler& character = *local->characterHandler;
        character.ItemsStorage().SubstitutiveItemPickupData.OnChangedEvent.Add(
            this, &HUDScreen::OnChangeSubstitutiveItemPickupData);
        character.WeaponManager().OnChangeCurrentWeaponEvent.Add(this, &HUDScreen::OnChangeCurrentWeapon);
        // The events fire only on change, so the present offer and weapon are applied here.
        OnChangeSubstitutiveItemPickupData(character.ItemsStorage().SubstitutiveItemPickupData.Value());
        OnChangeCurrentWeapon(local, character.WeaponManager().CurrentWeaponConfig());
    }
    WhileEnabled(m_slotsPresenter->OnSwappedItemSlotEvent, &HUDScreen::OnSwappedItemSlot);
    // The handler belongs to the slots presenter, not to this screen, so OnDisable has to remove
    // it under that owner. A request by number goes from the dialog to the bar and returns as
    // OnSwappedItemSlotEvent, which opens the dialog.
    m_dropItemPresenter->OnRequestDropItemFromSlotByIdEvent.Add(m_slotsPresenter.Get(),
                                                                &PlayerSlotsPresenter::OnRequestDropItemFromSlotById);
    WhileEnabled(m_dropItemPresenter->OnActiveEvent, &HUDScreen::OnActiveStateChangedDropPresenter);
    UpdateBuildingGamepadIndicators();
    if (local) {
        local->InSpawnProtectionMode.OnChangedEvent.Add(this, &HUDScreen::OnSpawnProtectionMode);
        OnSpawnProtectionMode(local->InSpawnProtectionMode.Value());
    }
    IGameMode* mode = RunningMode();
    if (mode)
        WhileEnabled(mode->DetectedEndGameCase.OnChangedEvent, &HUDScreen::OnDetectedEndGameCase);
    // Hidden only in the tutorial; with no running mode the button shows.
    m_btnPause->Object().SetActive(!mode || mode->gameModeModificator != EGameModeModificator::Tutorial);
}

void HUDScreen::OnDisable() {
    ScreenBase::OnDisable();
    if (!Game::HasCoreHandle())
        return;
    m_mobileInputUI->Detach();
    if (CharacterData* local = m_subscribedCharacter.Get()) {
        local->InSpawnProtectionMode.OnChangedEvent.RemoveAll(this);
        if (ICharacterHandler* character = local->characterHandler.Get()) {
            character->ItemsStorage().SubstitutiveItemPickupData.OnChangedEvent.RemoveAll(this);
            character->WeaponManager().OnChangeCurrentWeaponEvent.RemoveAll(this);
        }
    }
    m_subscribedCharacter = nullptr;
    m_dropItemPresenter->OnRequestDropItemFromSlotByIdEvent.RemoveAll(m_slotsPresenter.Get());
}

void HUDScreen::OnChangeSubstitutiveItemPickupData(const std::optional<SubstitutiveItemPickupData>& data) {
    // While the dialog is open the offer stays hidden, and the bar is left as
    // OnActiveStateChangedDropPresenter set it. The offer is not lost, as it is read again when
    // the dialog closes.
    if (m_dropItemPresenter->IsActive()) {
        SetActive(m_changeWeaponPresenter, false);
        return;
    }
    const bool offered = data && data->itemPickup;
    // Bar and offer exclude each other: a pickup on offer hides the bar, and its withdrawal brings
    // the bar back.
    m_slotsPresenter->Object().SetActive(!offered);
    SetActive(m_changeWeaponPresenter, offered);
}

void HUDScreen::OnActiveStateChangedDropPresenter(bool active) {
    m_slotsPresenter->Object().SetActive(!active);
    SetActive(m_changeWeaponPresenter, !active);
    if (active)
        return;
    // Closing has just switched on both the bar and the offer; this pass settles which of them
    // stays, by the offer as it stands now. It works only because the dialog already reports
    // itself inactive when it sends the event.
    if (ICharacterHandler* character = LocalHandler(); character && !character->IsDestroyed())
        OnChangeSubstitutiveItemPickupData(character->ItemsStorage().SubstitutiveItemPickupData.Value());
}

void HUDScreen::OnSwappedItemSlot(ItemDataInStorage& item) {
    m_dropItemPresenter->Activate(item);
}

void HUDScreen::OnChangeCurrentWeapon(CharacterData*, const WeaponConfig* weapon) {
    // No weapon at all counts like a melee one, and the buttons are hidden.
    SetAllActive(m_btnForHideForMeleeWeaponsCategory, weapon && weapon->weaponCategory != EWeaponCategory::Melee);
}

// The setting is read on each enabling of the screen, and exactly one of the two sets of hints is
// shown.
void HUDScreen::UpdateBuildingGamepadIndicators() {
    const bool pro = Game::CoreHandle().Session().Settings.ToggleBuildingTypePro.Value();
    SetAllActive(m_proBuildingGamepadIndicators, pro);
    SetAllActive(m_standardBuildingGamepadIndicators, !pro);
}

void HUDScreen::OnSpawnProtectionMode(bool active) {
    m_goSpawnProtectionIndicator->SetActive(active);
}

// The argument is ignored: any change of the end-of-game value takes the ring away.
void HUDScreen::OnDetectedEndGameCase(bool) {
    m_goSpawnProtectionIndicator->SetActive(false);
}

// Sight is not tested here; FixedStep adds that. A non-null result also guarantees that
// LocalHandler() is non-null at that moment, which FixedStep and OpenLootBox rely on when they
// dereference it.
LootBox* HUDScreen::ReachableLootBox() const {
    const ICharacterHandler* character = LocalHandler();
    LootBox* box = Gameplay().NearestNotOpenedLootBox.Value().Get();
    if (!character || character->IsDestroyed() || Gameplay().LocalUserCharacterData()->isDead || !box ||
        box->IsOpened())
        return nullptr;
    return box;
}

// Button, timer and fill are reset together, so a box that comes back into view starts its
// countdown from zero.
void HUDScreen::HideLootBoxButton() {
    m_btnOpenLootBox->Object().SetActive(false);
    m_timerToAutoOpenLootBox = 0;
    m_imgOpenLootBox->SetFillAmount(0);
}

// Clears the shared nearest-box value as well as the button, so other readers of it see no box
// either.
void HUDScreen::ForgetNearestLootBox() {
    if (Gameplay().NearestNotOpenedLootBox.Value())
        Gameplay().NearestNotOpenedLootBox.Set(nullptr);
    HideLootBoxButton();
}

void HUDScreen::FixedStep() {
    if (!Game::HasCoreHandle())
        return;
    LootBox* box = ReachableLootBox();
    if (!box) {
        ForgetNearestLootBox();
        return;
    }
    const Vector3 eye = LocalHandler()->CharacterCamera().Camera().Object().Position();
    const Vector3 toBox = box->interactionAnchor().Position() - eye;
    // The ray ends at the box's anchor, so obstacles behind it do not count. Triggers are ignored,
    // and only the configured layers can block the view.
    const bool blocked = Service<Physics>()
                             .Raycast(Ray{eye, toBox.Normalized()}, toBox.Length(),
                                      {m_interactableObjectsObstacleLayers, Triggers::Ignore})
                             .has_value();
    // Losing sight hides the button but keeps the nearest box, so the button returns as soon as
    // the view is clear.
    if (blocked)
        HideLootBoxButton();
    else
        m_btnOpenLootBox->Object().SetActive(true);
}

void HUDScreen::FrameStep() {
    if (Game::HasCoreHandle() && m_goSpawnProtectionIndicator->IsActiveSelf()) {
        if (const CharacterData* local = Gameplay().LocalUserCharacterData())
            m_imgSpawnProtectionIndicator->SetFillAmount(local->spawnProtectionProgress);
    }
    // The button's visibility is the gate for everything below: while FixedStep keeps it hidden,
    // neither the countdown nor the key can open a box.
    if (!m_btnOpenLootBox->Object().IsActiveSelf()) {
        m_timerToAutoOpenLootBox = 0;
        return;
    }
    // Asked again because frames and physics steps do not run in lockstep, and the box may have
    // been opened or the character killed since the last FixedStep.
    LootBox* box = ReachableLootBox();
    if (!box) {
        ForgetNearestLootBox();
        return;
    }
    const float duration = box->AutoOpenDuration();
    // Such a box opens without a countdown, which also keeps zero out of the division below.
    if (duration <= 0) {
        OpenLootBox(*box);
        return;
    }
    if (m_timerToAutoOpenLootBox < duration) {
        // Unscaled time keeps the countdown at real speed whatever the time scale. With a duration
        // of 2 s, 0.5 s of waiting fills a quarter of the ring; the clamp to the duration ends it
        // at exactly 1.
        m_timerToAutoOpenLootBox = std::min(m_timerToAutoOpenLootBox + Time::UnscaledDelta(), duration);
        m_imgOpenLootBox->SetFillAmount(m_timerToAutoOpenLootBox / duration);
        // Reached once per countdown: a full timer fails the outer test on later frames. If the
        // box is still closed then, the button or the key can open it.
        if (m_timerToAutoOpenLootBox >= duration) {
            OpenLootBox(*box);
            return;
        }
    }
    if (CurrentInputPlatform() == eTargetPlatform::Standalone && Service<Input>().WasPressed(Key::F))
        OpenLootBox(*box);
}

void HUDScreen::OpenLootBox(LootBox& box) {
    box.OpenLootBoxByActor(*LocalHandler());
    // The box leaves the nearest slot when it opens; the button goes with it at once rather than at the next step.
    if (box.IsOpened())
        HideLootBoxButton();
}

void HUDScreen::OnBtnOpenLootBox() {
    // A press may arrive after the box has ceased to be reachable, so it is checked again and
    // otherwise ignored.
    if (LootBox* box = ReachableLootBox())
        OpenLootBox(*box);
}

void HUDScreen::OnBtnPause() {
    UI().Show<IPauseScreen>(true);
}

} // namespace game
