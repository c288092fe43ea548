#pragma once

#include "game/character/combat/weapons/weapon_item.h"

namespace platform {
class TrailRenderer;
}

namespace game {

/// A close-combat weapon. Firing only starts the swing; the animation says when it lands.
class WeaponMeleeItem final : public WeaponItem, public IWeaponMeleeItem {
public:
    const MeleeWeaponConfig& Config() const override { return *m_config; }
    bool TryFire(bool isNetworkFire, Vector3 dirRay, int64_t fireData) override;

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void HandleAnimEvent(AnimationEvents event) override;
    void ShowTrail(bool show) const;
    Sequence RunHitWindow();
    void Hit();
    std::optional<RaycastHit> FindNearestInReach(const Ray& swing) const;

    const MeleeWeaponConfig* m_config = nullptr;
    Ref<TrailRenderer> m_trail;
    bool m_isHitWindowOpen = false;
};

} // namespace game
