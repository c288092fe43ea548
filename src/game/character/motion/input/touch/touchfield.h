#pragma once

#include "game/core/prelude.h"

namespace platform {
class CanvasGroup;
class RectTransform;
} // namespace platform

namespace game {

/// The look area: the largest drag of this frame among the fingers that are not over one of the controls lying on it.
class Touchfield final : public Component {
public:
    /// In screen pixels.
    Vector2 TouchDistance() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { m_countConstrains = std::ssize(m_constraintedRectTransforms); }
    bool IsConstrained(Vector2 position) const;

    Ref<CanvasGroup> m_cg;
    std::vector<Ref<RectTransform>> m_constraintedRectTransforms;
    std::ptrdiff_t m_countConstrains = 0;
};

} // namespace game
