/*
 * Chooses one finger's motion as the look input, afresh on each call, after dropping the fingers
 * that rest on active controls.
 */
#include "game/character/motion/input/touch/touchfield.h"

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace game {

void Touchfield::Describe(Fields& fields) {
    fields.Required("cg", m_cg);
    fields.Optional("constraintedRectTransforms", m_constraintedRectTransforms);
}

Vector2 Touchfield::TouchDistance() const {
    if (!m_cg || !m_cg->BlocksPointer())
        return {};
    Vector2 best;
    for (const Touch& touch : Service<Input>().Touches()) {
        // The finger's present position is tested, so one that started on a control counts once it
        // slides off.
        if (touch.phase != TouchPhase::Moved || IsConstrained(touch.position))
            continue;
        // Being ahead on either axis is enough: after (5, 1), a drag of (2, 3) takes over, since 3
        // > 1.
        if (std::abs(touch.deltaPosition.x) > std::abs(best.x) || std::abs(touch.deltaPosition.y) > std::abs(best.y))
            best = touch.deltaPosition;
    }
    return best;
}

bool Touchfield::IsConstrained(Vector2 position) const {
    for (std::ptrdiff_t index = 0; index < m_countConstrains; ++index) {
        const RectTransform* rect = m_constraintedRectTransforms[index].Get();
        if (rect && rect->Object().IsActiveInHierarchy() && rect->ContainsScreenPoint(position))
            return true;
    }
    return false;
}

} // namespace game
