#include "tools/drive/walker.h"

#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/text/label.h"

namespace tools {

using namespace platform;

void Walker::FrameStep() {
    constexpr float fallSpeed = 5;
    const float pace = Service<Input>().IsHeld(Key::W) ? 1 : 0;
    const Vector3 velocity = Object().Forward() * (m_speed * pace) + Vector3::Down() * fallSpeed;
    Object().Require<CharacterController>().Move(velocity * Time::Delta());
    Object().Require<Animator>().SetFloat("pace", pace);
    if (GameObject* readout = Object().Root().FindChild("Height"))
        readout->Require<Label>().SetText(fmt::format("Height {:.1f} m", Object().Position().y));
}

} // namespace tools
