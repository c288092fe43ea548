#pragma once

#include "game/data/api/weapon_config.h"

namespace game {

/// A firearm's rate of fire, and its bursts.
class FireClock {
public:
    bool IsReady(float now) const { return m_nextFireTime <= now; }

    bool TryFire(const WeaponConfig& config, float now) {
        if (!IsReady(now))
            return false;
        const bool endsBurst =
            config.fireMode == WeaponFireMode::BurstMode && ++m_firedInBurst >= config.burstModeBullets;
        if (endsBurst)
            ResetBurst();
        m_nextFireTime = now + (endsBurst ? config.burstModeDelay : config.SecondsBetweenShots());
        return true;
    }

    void HoldUntil(float time) { m_nextFireTime = time; }
    void ResetBurst() { m_firedInBurst = 0; }

private:
    float m_nextFireTime = 0;
    int m_firedInBurst = 0;
};

} // namespace game
