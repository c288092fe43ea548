#pragma once

#include "platform/scene/world.h"

namespace tools {

/// A figure for test scenes, which runs forward under its character controller while W is held.
class Walker final : public platform::Component {
public:
    void Describe(platform::Fields& fields) override { fields.Optional("speed", m_speed); }

private:
    void FrameStep() override;

    float m_speed = 4;
};

} // namespace tools
