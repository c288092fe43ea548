#pragma once

#include "game/core/prelude.h"

namespace platform {
class Image;
} // namespace platform

namespace game {

/// The key that does what a button does, drawn beside it only while the player plays by keyboard: a touch screen or a
/// pad has no keys to press.
class KeyHintDisplay final : public Component {
public:
    bool IsShown() const { return m_shown; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void FrameStep() override;
    void Apply(bool shown);

    Ref<Image> m_imgCap;
    Ref<GameObject> m_goText;
    bool m_shown = true;
};

} // namespace game
