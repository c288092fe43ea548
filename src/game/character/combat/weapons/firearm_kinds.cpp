/*
 * Implements two ways of reloading a firearm, both paced by animation events. The magazine kind
 * loads everything at once when the new clip is attached; the pump shotgun loads one shell per
 * insert event and loops its animation until enough are in. Events that neither kind handles go on
 * to WeaponRaycastItem.
 */
#include "game/character/combat/weapons/firearm_kinds.h"

#include "game/character/combat/holder.h"
#include "platform/animation/animator.h"

namespace game {
namespace {

constexpr AnimatorId k_loop = "loop";

} // namespace

void WeaponClipTypeRaycastItem::Describe(Fields& fields) {
    WeaponRaycastItem::Describe(fields);
    fields.Required("originClip", m_originClip);
}

// The amount is ignored: it is worked out afresh when the clip is attached.
void WeaponClipTypeRaycastItem::OnWeaponStartReloading(int) {
    const auto& reload = ReloadConfig<RaycastWeaponClipReloadConfig>();
    Holder().Animator().OnRaycastWeaponStartClipReloading(reload);
    PlayOwnAnimation(reload.reloadAnimWeaponName);
}

void WeaponClipTypeRaycastItem::HandleAnimEvent(AnimationEvents event) {
    const auto& reload = ReloadConfig<RaycastWeaponClipReloadConfig>();
    switch (event) {
    case AnimationEvents::detach_clip: PlayAloud(reload.clipDetachSounds, m_detachSound); break;
    case AnimationEvents::hide_clip:
    case AnimationEvents::show_clip:
        // Hiding takes effect only during a reload, so a hide event that arrives after the reload
        // has stopped cannot leave the weapon without its magazine.
        m_originClip->SetActive(event == AnimationEvents::show_clip || !IsReloading());
        break;
    case AnimationEvents::attach_clip:
        PlayAloud(reload.clipAttachSounds, m_attachSound);
        // An attach event outside a reload still makes its sound but moves no rounds.
        if (IsReloading())
            Load(GetAmmoToFullLoad());
        break;
    default: WeaponRaycastItem::HandleAnimEvent(event);
    }
}

void WeaponPumpShotgunTypeRaycastItem::Describe(Fields& fields) {
    WeaponRaycastItem::Describe(fields);
    fields.Optional("shell", m_shell);
}

void WeaponPumpShotgunTypeRaycastItem::OnWeaponStartReloading(int ammoToLoad) {
    const auto& reload = ReloadConfig<RaycastWeaponInsertReloadConfig>();
    m_ammoToFullLoad = ammoToLoad;
    // The loop is switched on before the animations start, so they find the flag already set.
    SetLooping(true);
    Holder().Animator().OnRaycastWeaponStartInsertReloading(reload, ammoToLoad);
    PlayOwnAnimation(reload.reloadingAnimWeaponName);
}

void WeaponPumpShotgunTypeRaycastItem::HandleAnimEvent(AnimationEvents event) {
    if (event == AnimationEvents::show_shell || event == AnimationEvents::hide_shell)
        ShowShell(event == AnimationEvents::show_shell);
    else if (event == AnimationEvents::insert_shell && IsReloading())
        InsertShell();
    else
        WeaponRaycastItem::HandleAnimEvent(event);
}

// One shell per event. A reload begun with 3 counts down to 2, 1 and 0, and the third shell ends
// the loop.
void WeaponPumpShotgunTypeRaycastItem::InsertShell() {
    PlayAloud(ReloadConfig<RaycastWeaponInsertReloadConfig>().insertShellSounds, m_insertSound);
    // The minimum makes this 0 when nothing more can be loaded.
    Load(std::min(GetAmmoToFullLoad(), 1));
    // The reserve may have been dropped since the reload began.
    if (--m_ammoToFullLoad < 1 || GetAmmoToFullLoad() == 0)
        SetLooping(false);
}

void WeaponPumpShotgunTypeRaycastItem::ShowShell(bool show) const {
    if (m_shell)
        m_shell->SetActive(show);
}

// The flag goes to the holder's animator and to the weapon's own, if it has one, so that both
// leave the loop together.
void WeaponPumpShotgunTypeRaycastItem::SetLooping(bool loop) const {
    Holder().Animator().EnableLoopInOverrideAnimator(loop);
    if (Animator())
        Animator()->SetBool(k_loop, loop);
}

} // namespace game
