/*
 * Draws the crosshair of the character the local camera watches, with a ring for reloading and one
 * for using a kit. Once the game is launched, the camera watch reports the character, and the
 * display moves its subscriptions to that character's weapons, aiming, kits and building mode.
 * Those events choose the crosshair type, push its size up and start the reload sequence, while
 * `FrameStep` eases the size back and decides between crosshair and empty-weapon ring. Slow motion
 * marks the match as ended, after which everything stays hidden until the next launch callback.
 */
#include "game/ui/hud/crosshair/dynamic_crosshair_display.h"

#include "game/character/combat/api/character_aiming.h"
#include "game/character/combat/api/kits_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/combat/api/weapon_item.h"
#include "game/character/combat/api/weapon_manager.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/item_configs.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/shortcuts.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// The last part of a reload, during which the ring stands full.
constexpr float k_reloadHoldSeconds = 0.15f;
// Makes the use ring run slightly ahead, so it is full at a progress of about 0.95.
constexpr float k_useRingLead = 1.05f;

// Unset references are ignored, so callers need no check of their own.
void SetActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetActive(const Ref<RectTransform>& rect, bool active) {
    if (rect)
        rect->Object().SetActive(active);
}

} // namespace

void DynamicCrosshairDisplay::Describe(Fields& fields) {
    fields.Required("crosshairsRoot", m_crosshairsRoot);
    fields.Required("crosshairRect", m_crosshairRect);
    fields.Required("center", m_center);
    fields.Required("circleCrosshairRect", m_circleCrosshairRect);
    fields.Required("goReloadIndicator", m_goReloadIndicator);
    fields.Required("pbReloadIndicator", m_pbReloadIndicator);
    fields.Required("goUseIndicator", m_goUseIndicator);
    fields.Required("pbUseIndicator", m_pbUseIndicator);
    fields.Required("iconHealth", m_iconHealth);
    fields.Required("iconArmor", m_iconArmor);
    fields.Optional("minSizeCircleCrosshair", m_minSizeCircleCrosshair);
    fields.Optional("minSizeCrosshair", m_minSizeCrosshair);
    fields.Optional("speedResize", m_speedResize);
    fields.Optional("reloadAvailableColor", m_reloadAvailableColor);
    fields.Optional("reloadUnavailableColor", m_reloadUnavailableColor);
    fields.Optional("drinkHealthColor", m_drinkHealthColor);
    fields.Optional("drinkArmorColor", m_drinkArmorColor);
}

// Every type except the circle, `None` included, uses the plain crosshair's minimum.
float DynamicCrosshairDisplay::MinSizeOfCurrentType() const {
    return m_currentCrosshairType == WeaponCrosshairType::CircleCrosshair ? m_minSizeCircleCrosshair
                                                                          : m_minSizeCrosshair;
}

// Null when nobody is watched, the character has no handler or no weapon is held.
const WeaponConfig* DynamicCrosshairDisplay::HeldWeapon() const {
    const CharacterData* data = m_spectatedCharacterData.Get();
    return data && data->characterHandler ? data->characterHandler->WeaponManager().CurrentWeaponConfig() : nullptr;
}

void DynamicCrosshairDisplay::Show(bool enable) {
    if (m_isMatchEnded)
        return;
    if (enable) {
        // Hiding leaves the remembered type alone, so showing again brings back the last
        // crosshair.
        SetCrosshairTypeAndShow(m_currentCrosshairType);
        return;
    }
    SetActive(m_crosshairRect, false);
    SetActive(m_center, false);
    SetActive(m_circleCrosshairRect, false);
}

void DynamicCrosshairDisplay::ShowIgnoreCenter(bool enable) {
    if (m_isMatchEnded)
        return;
    if (enable) {
        Show(true);
        return;
    }
    SetActive(m_crosshairsRoot, true);
    SetActive(m_crosshairRect, false);
    SetActive(m_center, false);
    // The circle remains only for a watched character in building mode.
    SetActive(m_circleCrosshairRect, m_spectatedCharacterData && m_isBuildingModeEnabled);
}

void DynamicCrosshairDisplay::SetCrosshairTypeAndShow(WeaponCrosshairType type) {
    switch (type) {
    case WeaponCrosshairType::Crosshair:
        SetActive(m_crosshairRect, true);
        SetActive(m_center, true);
        SetActive(m_circleCrosshairRect, false);
        break;
    case WeaponCrosshairType::CircleCrosshair:
        SetActive(m_crosshairRect, false);
        SetActive(m_center, false);
        SetActive(m_circleCrosshairRect, true);
        break;
    // `Show(false)` does not call back into this method, so there is no recursion. A later
    // `Show(true)` with `None` remembered just hides the pieces again.
    case WeaponCrosshairType::None: Show(false); break;
    }
    m_currentCrosshairType = type;
}

// Hides the pieces without the match-ended test that `Show` makes, which lets
// `HideAllScopeIndicators` work after the end as well. The remembered type is kept.
void DynamicCrosshairDisplay::SetCrosshairBuilding() {
    SetActive(m_crosshairRect, false);
    SetActive(m_center, false);
    SetActive(m_circleCrosshairRect, false);
}

void DynamicCrosshairDisplay::HideAllScopeIndicators() {
    SetCrosshairBuilding();
    EnableReloadIndicator(false);
    EnableUseIndicator(false);
}

void DynamicCrosshairDisplay::EnableReloadIndicator(bool enable) {
    m_goReloadIndicator->SetActive(enable);
    // The fill drops to 0 in both directions, so a caller that wants another value must set it
    // afterwards.
    m_pbReloadIndicator->SetFillAmount(0);
    if (!enable)
        m_pbReloadIndicator->SetColor(m_reloadAvailableColor);
}

void DynamicCrosshairDisplay::EnableUseIndicator(bool enable) {
    m_goUseIndicator->SetActive(enable);
    m_pbUseIndicator->SetFillAmount(0);
    // Switching on leaves the icons as they are; `OnStartUsingKit` picks one beforehand.
    if (!enable) {
        m_iconHealth->SetActive(false);
        m_iconArmor->SetActive(false);
    }
}

// Tells whether the firearm in hand still has something to fire or load. The first counter is read
// from the current firearm, not from the argument, so the answer fits `weapon` only when that is
// the one in hand. Melee weapons and weapons that are not raycast firearms give false.
bool DynamicCrosshairDisplay::IsReloadPossible(const WeaponConfig* weapon) const {
    const CharacterData* data = m_spectatedCharacterData.Get();
    if (!data || !data->characterHandler || !weapon || weapon->weaponCategory == EWeaponCategory::Melee)
        return false;
    const auto* firearm = weapon->As<RaycastWeaponConfig>();
    if (!firearm)
        return false;
    ICharacterHandler& character = *data->characterHandler;
    if (const IWeaponRaycastItem* held = character.WeaponManager().CurrentWeaponFirearm()) {
        // A positive counter on the firearm is enough; the character's storage is asked only when
        // this is 0. With 0 here and 30 in storage the result is true, with 0 in both it is false.
        if (const ItemCounter* clip = held->ItemCounter(); clip && clip->AdditionalItemCounter.Value() > 0)
            return true;
    }
    const AmmoConfig* ammo = firearm->reloadConfig ? firearm->reloadConfig->ammo : nullptr;
    const ItemCounter* counter = ammo ? character.ItemsStorage().TryGetCounterOfItem(ammo) : nullptr;
    return counter && counter->Count.Value() > 0;
}

void DynamicCrosshairDisplay::OnEnable() {
    if (!Game::HasCoreHandle())
        return;
    // Removing first keeps a repeated enable from registering the callback twice.
    Runner().OnGameLaunchedEvent.Remove(this, &DynamicCrosshairDisplay::OnGameLaunched);
    Runner().WhenGameLaunched(this, &DynamicCrosshairDisplay::OnGameLaunched);
}

void DynamicCrosshairDisplay::OnDisable() {
    if (!Game::HasCoreHandle())
        return;
    Runner().OnGameLaunchedEvent.Remove(this, &DynamicCrosshairDisplay::OnGameLaunched);
    if (IGameMode* mode = RunningMode())
        mode->OnSlowMotionStarted.RemoveAll(this);
    Gameplay().CurrentRound.OnChangedEvent.RemoveAll(this);
    // Handlers sit on the camera and on the watched character separately, so both have to be
    // released.
    m_cameraWatch.Stop(*this);
    UnSubscribeFromEvents();
    // Otherwise a reload in progress would go on driving the ring of a disabled display.
    m_reloadingWeaponProgressProcessing.Stop();
    m_reloadingWeaponProgressProcessing = {};
}

void DynamicCrosshairDisplay::OnGameLaunched() {
    // Both flags are reset before `Follow`, because it calls the change handler at once, and
    // `Show` would ignore that call while the match still counted as ended.
    m_isMatchEnded = false;
    m_isBuildingModeEnabled = false;
    // Has to precede `Follow` too: run afterwards, it would hide the crosshair just chosen for the
    // current weapon.
    InitializeCrosshair();
    m_cameraWatch.Follow(*this, &DynamicCrosshairDisplay::OnChangeSpectatedCharacterEvent);
    // The setup runs once for each enable.
    Runner().OnGameLaunchedEvent.Remove(this, &DynamicCrosshairDisplay::OnGameLaunched);
    if (IGameMode* mode = RunningMode()) {
        mode->OnSlowMotionStarted.Remove(this, &DynamicCrosshairDisplay::OnSlowMotionStarted);
        mode->OnSlowMotionStarted.Add(this, &DynamicCrosshairDisplay::OnSlowMotionStarted);
    }
    Gameplay().CurrentRound.OnChangedEvent.Remove(this, &DynamicCrosshairDisplay::OnCurrentRoundChanged);
    Gameplay().CurrentRound.OnChangedEvent.Add(this, &DynamicCrosshairDisplay::OnCurrentRoundChanged);
}

void DynamicCrosshairDisplay::InitializeCrosshair() {
    SetActive(m_crosshairRect, false);
    SetActive(m_center, false);
    SetActive(m_circleCrosshairRect, false);
    EnableReloadIndicator(false);
    EnableUseIndicator(false);
}

void DynamicCrosshairDisplay::OnChangeSpectatedCharacterEvent(CharacterData* character) {
    // Works on `m_subscribedCharacter`, so the old character is released whatever the watched one
    // is. The new one must be stored before subscribing, which reads it from the field.
    UnSubscribeFromEvents();
    m_spectatedCharacterData = character;
    SubscribeToEvents();
}

void DynamicCrosshairDisplay::SubscribeToEvents() {
    CharacterData* data = m_spectatedCharacterData.Get();
    if (!data || !data->characterHandler)
        return;
    ICharacterHandler& character = *data->characterHandler;
    IWeaponManager& weapons = character.WeaponManager();
    weapons.OnCurrentWeaponMeleeSendDamageEvent.Add(this, &DynamicCrosshairDisplay::OnCurrentWeaponMeleeSendDamage);
    weapons.OnCurrentWeaponFireEvent.Add(this, &DynamicCrosshairDisplay::OnCurrentWeaponFire);
    weapons.OnChangeCurrentWeaponEvent.Add(this, &DynamicCrosshairDisplay::OnChangeCurrentWeapon);
    weapons.OnCurrentWeaponStartReloadingEvent.Add(this, &DynamicCrosshairDisplay::OnCurrentWeaponStartReloading);
    weapons.OnCurrentWeaponEndReloadingEvent.Add(this, &DynamicCrosshairDisplay::OnCurrentWeaponEndReloading);
    character.Aiming().OnAimPoseChangeEvent.Add(this, &DynamicCrosshairDisplay::OnAimPoseChange);
    IKitsManager& kits = character.KitsManager();
    kits.OnStartUsingKitEvent.Add(this, &DynamicCrosshairDisplay::OnStartUsingKit);
    kits.OnCompletedUsingKitEvent.Add(this, &DynamicCrosshairDisplay::OnCompletedOrForceStopUsingKit);
    kits.OnForceStopUsingKitEvent.Add(this, &DynamicCrosshairDisplay::OnCompletedOrForceStopUsingKit);
    character.BuildingMode.OnChangedEvent.Add(this, &DynamicCrosshairDisplay::OnBuildingModeChanged);
    // Recorded apart from the watched character, so that the handlers are later removed from the
    // one that received them.
    m_subscribedCharacter = data;

    // The events report only changes, so the present state is passed through the handlers by hand;
    // otherwise a newly watched character would show the previous one's crosshair until something
    // changed.
    OnBuildingModeChanged(character.BuildingMode.Value());
    OnAimPoseChange(character.Aiming().CurrentAimPose());
    OnChangeCurrentWeapon(data, weapons.CurrentWeaponConfig());
}

void DynamicCrosshairDisplay::UnSubscribeFromEvents() {
    CharacterData* data = m_subscribedCharacter.Get();
    // Cleared at once, which makes a second call harmless.
    m_subscribedCharacter = nullptr;
    if (!data || !data->characterHandler)
        return;
    ICharacterHandler& character = *data->characterHandler;
    IWeaponManager& weapons = character.WeaponManager();
    weapons.OnCurrentWeaponMeleeSendDamageEvent.RemoveAll(this);
    weapons.OnCurrentWeaponFireEvent.RemoveAll(this);
    weapons.OnChangeCurrentWeaponEvent.RemoveAll(this);
    weapons.OnCurrentWeaponStartReloadingEvent.RemoveAll(this);
    weapons.OnCurrentWeaponEndReloadingEvent.RemoveAll(this);
    character.Aiming().OnAimPoseChangeEvent.RemoveAll(this);
    IKitsManager& kits = character.KitsManager();
    kits.OnStartUsingKitEvent.RemoveAll(this);
    kits.OnCompletedUsingKitEvent.RemoveAll(this);
    kits.OnForceStopUsingKitEvent.RemoveAll(this);
    // The kit data belongs to the kits manager's side, so it is touched only while the manager
    // still reports it as the current use.
    if (m_use && kits.CurrentUsingKitData() == m_use)
        m_use->UsingProgress.OnChangedEvent.RemoveAll(this);
    m_use = nullptr;
    character.BuildingMode.OnChangedEvent.RemoveAll(this);
}

void DynamicCrosshairDisplay::OnCurrentRoundChanged(int round) {
    // Round 1 uses the setup made at launch; each later round goes through a full teardown and
    // setup, which moves the subscriptions and ends a reload left from the round before.
    if (round == 1)
        return;
    OnDisable();
    OnEnable();
}

void DynamicCrosshairDisplay::OnSlowMotionStarted() {
    if (IGameMode* mode = RunningMode())
        mode->OnSlowMotionStarted.Remove(this, &DynamicCrosshairDisplay::OnSlowMotionStarted);
    HideAllScopeIndicators();
    // From here `Show` and new reload or kit events do nothing, and `FrameStep` hides everything
    // again each frame.
    m_isMatchEnded = true;
}

// Sets the size at which the crosshair rests for this weapon. The targeted spread counts only when
// both flags are true; a weapon without a dispersion config rests at the type's minimum.
void DynamicCrosshairDisplay::UpdateMinAndMaxSizeFromCurrentWeaponDispersion(const WeaponConfig& weapon,
                                                                             bool changedAimPose,
                                                                             bool targetedAimPose) {
    float size = MinSizeOfCurrentType();
    if (const DispersionConfig* dispersion = weapon.dispersionConfig) {
        const float spread =
            changedAimPose && targetedAimPose ? dispersion->targetedDispersion : dispersion->nonTargetedDispersion;
        // With a minimum of 100, a spread of 0.5 and a stretch factor of 2, this gives 100 + 100 ×
        // 0.5 × 2 = 200. The outer `max` keeps a negative product from shrinking it below the
        // minimum.
        size = std::max(size, size + size * spread * dispersion->crosshairStretchFactor);
    }
    m_minSizeFromCurrentWeaponDispersion = size;
}

// A full ring in the unavailable colour replaces the crosshair when the weapon has nothing left to
// fire or load.
void DynamicCrosshairDisplay::ShowSpent() {
    m_goReloadIndicator->SetActive(true);
    m_pbReloadIndicator->SetColor(m_reloadUnavailableColor);
    m_pbReloadIndicator->SetFillAmount(1);
    SetActive(m_crosshairsRoot, false);
}

void DynamicCrosshairDisplay::ShowCrosshairRoot() {
    // This runs every frame, so the ring is reset only if it is up.
    if (m_goReloadIndicator->IsActiveSelf())
        EnableReloadIndicator(false);
    SetActive(m_crosshairsRoot, true);
}

void DynamicCrosshairDisplay::OnChangeCurrentWeapon(CharacterData*, const WeaponConfig* weapon) {
    // The running reload belongs to the weapon just put away; left alone, it would finish over the
    // new weapon's crosshair.
    if (m_reloadingWeaponProgressProcessing.IsRunning()) {
        m_reloadingWeaponProgressProcessing.Stop();
        m_reloadingWeaponProgressProcessing = {};
    }
    if (!weapon) {
        Show(false);
        return;
    }
    UpdateMinAndMaxSizeFromCurrentWeaponDispersion(*weapon, false, false);
    if (weapon->weaponCategory == EWeaponCategory::Melee) {
        SetCrosshairTypeAndShow(WeaponCrosshairType::CircleCrosshair);
    } else if (IsReloadPossible(weapon)) {
        SetCrosshairTypeAndShow(weapon->crosshairType);
    } else {
        ShowSpent();
        // Returns early because hiding the reload indicator below would remove the ring just
        // shown.
        return;
    }
    EnableReloadIndicator(false);
    SetActive(m_crosshairsRoot, true);
}

void DynamicCrosshairDisplay::OnAimPoseChange(AimPose pose) {
    if (const WeaponConfig* weapon = HeldWeapon())
        UpdateMinAndMaxSizeFromCurrentWeaponDispersion(*weapon, true, pose == AimPose::Targeted);
}

void DynamicCrosshairDisplay::OnCurrentWeaponFire(CharacterData*, const WeaponConfig* weapon) {
    // Adds a kick to the current size only; the resting size is untouched, so `FrameStep` eases it
    // away. Melee weapons are left out because they widen the crosshair when they deal damage, in
    // the next handler.
    if (weapon && !weapon->As<MeleeWeaponConfig>())
        m_currentSize += weapon->onFireIncreaseCrosshairSize;
}

void DynamicCrosshairDisplay::OnCurrentWeaponMeleeSendDamage(CharacterData*, const WeaponConfig* weapon) {
    if (weapon)
        m_currentSize += weapon->onFireIncreaseCrosshairSize;
}

void DynamicCrosshairDisplay::OnBuildingModeChanged(bool on) {
    m_isBuildingModeEnabled = on;
    // Leaving building mode with no weapon in hand brings no crosshair back.
    if (on)
        SetCrosshairBuilding();
    else if (const WeaponConfig* weapon = HeldWeapon())
        SetCrosshairTypeAndShow(weapon->crosshairType);
    EnableReloadIndicator(false);
}

void DynamicCrosshairDisplay::FrameStep() {
    if (!Game::HasCoreHandle())
        return;
    if (m_isMatchEnded) {
        // Repeated each frame, so a piece switched on after the end does not stay visible.
        HideAllScopeIndicators();
        return;
    }
    const CharacterData* data = m_spectatedCharacterData.Get();
    ICharacterHandler* character = data ? data->characterHandler.Get() : nullptr;
    const bool holdsNothing = character && !character->WeaponManager().ExistEquipedWeapon();
    // Before launch or with empty hands there is nothing to aim, but building mode is exempt from
    // this.
    if ((!Runner().IsGameLaunched() || holdsNothing) && !m_isBuildingModeEnabled) {
        Show(false);
        EnableReloadIndicator(false);
        // The reset is skipped while the use ring is up, so a kit used with empty hands keeps its
        // progress and icon.
        if (!m_goUseIndicator->IsActiveSelf())
            EnableUseIndicator(false);
        return;
    }
    if (m_currentCrosshairType == WeaponCrosshairType::None)
        return;
    // Clamping keeps a long frame from overshooting the target. At a delta of 0.02 and a speed of
    // 10 the step is 0.2, so a size of 200 with a target of 100 becomes 180.
    const float step = Clamp01(Time::Delta() * m_speedResize);
    float size = m_currentSize + (m_minSizeFromCurrentWeaponDispersion - m_currentSize) * step;
    // The size never falls below the minimum of the type now shown, even if the resting size was
    // worked out for another type.
    size = std::max(size, MinSizeOfCurrentType());
    m_currentSize = size;
    m_crosshairsRoot->SetSizeDelta({size, size});
    if (!character)
        return;
    const WeaponConfig* weapon = character->WeaponManager().CurrentWeaponConfig();
    if (!weapon || weapon->weaponCategory == EWeaponCategory::Melee) {
        ShowCrosshairRoot();
        return;
    }
    // The reload sequence owns the ring while it runs; either call below would overwrite its fill
    // or hide it.
    if (m_reloadingWeaponProgressProcessing.IsRunning())
        return;
    // No ammunition event is subscribed to, so checking here is how firing the last round or
    // picking up more changes the display.
    if (IsReloadPossible(weapon))
        ShowCrosshairRoot();
    else
        ShowSpent();
}

void DynamicCrosshairDisplay::OnCurrentWeaponStartReloading(CharacterData*, const WeaponConfig*, float seconds) {
    if (!m_isMatchEnded)
        StartReloadingWeaponProgressProcessing(seconds);
}

void DynamicCrosshairDisplay::StartReloadingWeaponProgressProcessing(float seconds) {
    // A reload that restarts replaces the old sequence, so two never write to the same ring.
    m_reloadingWeaponProgressProcessing.Stop();
    m_reloadingWeaponProgressProcessing = Start(ReloadingWeaponProgressProcessing(seconds));
    SetActive(m_crosshairsRoot, false);
}

Sequence DynamicCrosshairDisplay::ReloadingWeaponProgressProcessing(float seconds) {
    m_goReloadIndicator->SetActive(true);
    m_pbReloadIndicator->SetFillAmount(0);
    m_pbReloadIndicator->SetColor(m_reloadAvailableColor);
    // A reload of 2 seconds fills for 1.85 and holds for 0.15. At 0.15 seconds or less this is
    // zero or negative: the loop is skipped, nothing is divided by it, and the ring stays empty
    // through the hold.
    const float fill = seconds - k_reloadHoldSeconds;
    float elapsed = 0;
    while (fill > elapsed) {
        // Capped so that the last step sets the fill to exactly 1.
        elapsed = std::min(fill, elapsed + Time::Delta());
        m_pbReloadIndicator->SetFillAmount(elapsed / fill);
        co_await NextFrame();
    }
    float hold = k_reloadHoldSeconds;
    while (hold > 0) {
        hold -= Time::Delta();
        co_await NextFrame();
    }
    // The weapon's end event calls this too. Whichever comes first clears the handle, and the
    // other then finds nothing running.
    StopReloadingWeaponProgressProcessing();
}

void DynamicCrosshairDisplay::OnCurrentWeaponEndReloading(CharacterData*, const WeaponConfig*) {
    StopReloadingWeaponProgressProcessing();
}

void DynamicCrosshairDisplay::StopReloadingWeaponProgressProcessing() {
    if (!m_reloadingWeaponProgressProcessing.IsRunning())
        return;
    // Stopping from within the sequence itself is safe: the handle only marks it to end at its next wait.
    m_reloadingWeaponProgressProcessing.Stop();
    m_reloadingWeaponProgressProcessing = {};
    const WeaponConfig* weapon = HeldWeapon();
    // The reload may end without success, for instance when it is interrupted with no ammunition
    // left, so the state is checked again before the crosshair returns.
    if (weapon && !IsReloadPossible(weapon)) {
        ShowSpent();
        return;
    }
    EnableReloadIndicator(false);
    SetActive(m_crosshairsRoot, true);
}

void DynamicCrosshairDisplay::OnStartUsingKit(KitUsingData& use) {
    if (m_isMatchEnded)
        return;
    // Everything that is not a med kit, a missing config included, gets the armor colour and icon.
    const bool medKit = use.kitConfig && use.kitConfig->entityCategory == EEntityCategory::MedKit;
    m_pbUseIndicator->SetColor(medKit ? m_drinkHealthColor : m_drinkArmorColor);
    m_iconHealth->SetActive(medKit);
    m_iconArmor->SetActive(!medKit);
    EnableUseIndicator(true);
    // Remembered so that a change of character or a disable during use can remove the progress
    // handler.
    m_use = &use;
    use.UsingProgress.OnChangedEvent.Add(this, &DynamicCrosshairDisplay::OnChangeProcessUsingKitProgress);
    EnableReloadIndicator(false);
}

void DynamicCrosshairDisplay::OnChangeProcessUsingKitProgress(float progress) {
    // A progress of 0.5 fills 0.525 of the ring; above about 0.952 the fill is held at 1.
    m_pbUseIndicator->SetFillAmount(std::min(1.0f, progress * k_useRingLead));
}

// Finished and interrupted uses end the same way, with the progress handler removed before the
// data is forgotten.
void DynamicCrosshairDisplay::OnCompletedOrForceStopUsingKit(KitUsingData& use) {
    use.UsingProgress.OnChangedEvent.RemoveAll(this);
    m_use = nullptr;
    EnableUseIndicator(false);
}

} // namespace game
