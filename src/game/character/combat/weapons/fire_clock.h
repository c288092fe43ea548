#pragma once

#include "game/data/api/weapon_config.h"

namespace game {

/// A firearm's rate of fire, and its bursts. It keeps the world's clock in double precision: in single precision
/// a shot due on a frame's boundary rounds to that frame or the next by how long the world has run, and a match would
/// depend on the time spent before it.
class FireClock {
public:
    bool IsReady(double now) const { return m_nextFireTime <= now; }

    bool TryFire(const WeaponConfig& config, double now) {
        if (!IsReady(now))
            return false;
        const bool endsBurst =
            config.fireMode == WeaponFireMode::BurstMode && ++m_firedInBurst >= config.burstModeBullets;
        if (endsBurst)
            ResetBurst();
        m_nextFireTime = now + (endsBurst ? config.burstModeDelay : config.SecondsBetweenShots());
        return true;
    }

    void HoldUntil(double time) { m_nextFireTime = time; }
    void ResetBurst() { m_firedInBurst = 0; }

private:
    double m_nextFireTime = 0;
    int m_firedInBurst = 0;
};

} // namespace game
