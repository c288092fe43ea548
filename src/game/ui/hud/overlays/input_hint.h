#pragma once

#include "game/character/motion/api/character_input_manager.h"
#include "game/core/prelude.h"

namespace platform {
class Image;
} // namespace platform

namespace game {

/// What a button's key or pad control is, drawn beside it only while the player plays by that device: a touch screen
/// has neither, and a key means nothing to a hand on the pad.
class InputHintDisplay final : public Component {
public:
    bool IsShown() const { return m_shown; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void FrameStep() override;
    bool DeviceInUse() const;
    void Apply(bool shown);

    eTargetPlatform m_platform = eTargetPlatform::Standalone;
    Ref<Image> m_imgCap;
    Ref<GameObject> m_goContent;
    bool m_shown = true;
};

} // namespace game
