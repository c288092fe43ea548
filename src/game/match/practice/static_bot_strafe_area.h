#pragma once

#include "game/core/prelude.h"

namespace game {

/// A line along this object's right axis, on which a training bot walks to and fro.
class StaticBotStrafeArea final : public Component {
public:
    Vector3 GetRandomPos() const;
    /// One that is worth walking to, if a few draws find such.
    Vector3 GetNextRandomPosInsideRange(Vector3 current) const;

    void Describe(Fields& fields) override;

private:
    float m_strafeRange = 5;
    float m_minDistRandom = 1;
};

} // namespace game
