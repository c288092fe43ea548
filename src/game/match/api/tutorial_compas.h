#pragma once

#include "game/core/prelude.h"

namespace game {

/// The two pointers of the tutorial's level, which its steps switch on and off.
class TutorialCompas final : public Component {
public:
    void EnableLootBoxIndicator(bool enable) { m_lootBoxIndicator->SetActive(enable); }
    void EnableEnemiesIndicator(bool enable) { m_enemiesIndicator->SetActive(enable); }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    Ref<GameObject> m_lootBoxIndicator;
    Ref<GameObject> m_enemiesIndicator;
};

} // namespace game
