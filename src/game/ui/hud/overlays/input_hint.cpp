#include "game/ui/hud/overlays/input_hint.h"

#include "platform/ui/graphics/image.h"

namespace game {

void InputHintDisplay::Describe(Fields& fields) {
    fields.Optional("platform", m_platform);
    fields.Optional("imgCap", m_imgCap);
    fields.Required("goContent", m_goContent);
}

void InputHintDisplay::OnEnable() {
    Apply(DeviceInUse());
}

// The input can change hands at any moment of a match, at the first touch or the first press of a pad.
void InputHintDisplay::FrameStep() {
    if (DeviceInUse() != m_shown)
        Apply(!m_shown);
}

bool InputHintDisplay::DeviceInUse() const {
    return CurrentInputPlatform() == m_platform;
}

void InputHintDisplay::Apply(bool shown) {
    m_shown = shown;
    if (m_imgCap)
        m_imgCap->SetEnabled(shown);
    m_goContent->SetActive(shown);
}

} // namespace game
