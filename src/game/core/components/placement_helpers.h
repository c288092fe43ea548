#pragma once

#include "game/core/prelude.h"

namespace game {

/// Adds a random turn each time that it is enabled, so that pooled effects do not all look alike.
class RandomRotateAngle final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnEnable() override;

    bool m_rotateX = false;
    bool m_rotateY = false;
    bool m_rotateZ = true;
};

/// Gives other objects random angles about the chosen axes of the world.
class PickRandomRotation final : public Component {
public:
    void ApplyRandRot() const;
    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Transform>> m_applyRandRotTo;
    bool m_xAxis = false;
    bool m_yAxis = true;
    bool m_zAxis = false;
};

/// Follows another object along the chosen axes of the world.
class CopyTransformPosition final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void LateStep() override;

    Ref<Transform> m_from;
    bool m_copyX = false;
    bool m_copyY = false;
    bool m_copyZ = false;
};

/// Copies the poses of bones to their namesakes in another skeleton.
class CopyTransformBonesFromTo final : public Component {
public:
    /// Throws at a bone that has no namesake, or several.
    void Copy() const;
    void Describe(Fields& fields) override;

private:
    std::vector<Ref<GameObject>> m_from;
    Ref<GameObject> m_rootTo;
};

} // namespace game
