#pragma once

#include "game/app/api/sfx_manager.h"
#include "game/character/combat/items/held_item.h"
#include "game/character/combat/weapons/auto_fire_tracker.h"
#include "game/data/api/weapon_config.h"
#include "platform/physics/physics.h"

namespace game {

/// What firearms and melee weapons share: being drawn, auto fire, and handing a hit to what was struck.
class WeaponItem : public HeldItem, public virtual IWeaponItem {
public:
    const WeaponConfig& Config() const override = 0;
    bool IsFiring() const override { return m_isFiring; }
    bool IsEquipingProcessing() const override { return m_isEquipingProcessing; }
    AutoFireState AutoFire() const override { return m_autoFire.State(); }
    float AutoFireAcquisitionProgress() const override { return m_autoFire.Progress(); }
    bool IsUseBuckshotAmmo() const override { return false; }

    void Bind(ICharacterHandler& character) override;
    void EndFire() override { m_isFiring = false; }

    void Describe(Fields& fields) override;

protected:
    /// One of a list of sounds, which avoids the one before.
    struct Sound {
        int lastPlayed = -1;
    };

    void OnCreate() override;
    void OnDisable() override;
    void FixedStep() override;
    void FrameStep() override { m_autoFire.Advance(Time::Delta()); }
    void OnTakenInHand() override;
    void OnPutAway() override;
    void HandleAnimEvent(AnimationEvents event) override;

    /// The weapon is drawn, and its holder is the player and has the controls.
    bool IsUnderPlayerControl() const;
    virtual bool MayAutoFire() const { return IsUnderPlayerControl(); }
    /// Along the crosshair, from just in front of the holder.
    Ray SightLine() const;
    /// Tells the holder's listeners of a shot or a swing.
    void OnWeaponFire();
    /// A replayed hit does no damage, and leaves the effects on a receiver to the damage message.
    void Strike(const RaycastHit& struck, float damage, Vector3 impulse, bool isNetworkFire);

    void Play(std::span<const AudioClip* const> clips, Sound& sound) const;
    /// Bots hear it too.
    void PlayAloud(std::span<const AudioClip* const> clips, Sound& sound, AudioSource* source = nullptr) const;

    bool m_isFiring = false;
    Sound m_fireSound;

private:
    ICharacterHandler* FindAutoFireTarget() const;

    Ref<AudioSource> m_audioSource;
    AutoFireTracker m_autoFire;
    Sound m_selectSound;
    bool m_isEquipingProcessing = false;
    uint8_t m_weaponItemIdByte = 0;
};

} // namespace game
