#pragma once

#include "game/core/prelude.h"

namespace game {

/// Where everybody waits while the preparing countdown runs. At its end the floor goes, and all skydive.
class SkydivePlatform final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnGameLaunched();
    void Release();
    Sequence DisableAfterDelay();

    Ref<GameObject> m_goFloor;
    float m_delayBeforeDisableAfterOpen = 5;
};

} // namespace game
