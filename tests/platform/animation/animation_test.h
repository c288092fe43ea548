#pragma once

#include "platform/animation/animator.h"
#include "platform/animation/module.h"
#include "platform/base/yaml.h"
#include "platform/scene/template.h"
#include "support/world_test.h"

namespace platform {

class AnimationTest : public WorldTest {
protected:
    AnimationTest() { RegisterAnimation(Types()); }

    /// Builds an object from a template's YAML.
    GameObject& Spawn(std::string_view yaml) {
        return Instantiate(*ReadValue<const Template*>(ParseYaml(yaml), ReadContext(GetAssets())));
    }

    void Listen(Event<const ClipEvent&>& events) {
        events.Add(this, [this](const ClipEvent& event) { m_heard += event.name; });
    }

    /// The names of the events since the last call, run together.
    std::string TakeHeard() { return std::exchange(m_heard, {}); }

private:
    std::string m_heard;
};

} // namespace platform
