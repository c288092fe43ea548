#include "game/ui/hud/overlays/key_hint.h"

#include "game/character/motion/api/character_input_manager.h"
#include "platform/ui/graphics/image.h"

namespace game {
namespace {

bool KeyboardInUse() {
    return CurrentInputPlatform() == eTargetPlatform::Standalone;
}

} // namespace

void KeyHintDisplay::Describe(Fields& fields) {
    fields.Required("imgCap", m_imgCap);
    fields.Required("goText", m_goText);
}

void KeyHintDisplay::OnEnable() {
    Apply(KeyboardInUse());
}

// The input can change hands at any moment of a match, at the first touch or the first press of a pad.
void KeyHintDisplay::FrameStep() {
    if (KeyboardInUse() != m_shown)
        Apply(!m_shown);
}

void KeyHintDisplay::Apply(bool shown) {
    m_shown = shown;
    m_imgCap->SetEnabled(shown);
    m_goText->SetActive(shown);
}

} // namespace game
