/*
 * Holds both spin timers by value, so a pointer from `GetTimer` is good only for as long as the
 * manager lives.
 */
#pragma once

#include "game/meta/api/lucky_wheel.h"

namespace game {

class LuckyWheelManager final : public ILuckyWheelManager {
public:
    LuckyWheelManager();

    bool IsSpinReady(WheelSpinType type) const override;
    void OnSpinUsed() override;
    SyncTimer* GetTimer(WheelSpinType type) override;

private:
    /// From the time in the profile.
    void Resume(WheelSpinType type);

    SyncTimer m_adTimer;
    SyncTimer m_premiumTimer;
};

} // namespace game
