#pragma once

#include "game/core/prelude.h"

namespace platform {
class RectTransform;
}

namespace game::ExtensionRectTransform {

/// A mirrored element has a negative width or height.
Rect GetWorldSapceRect(const RectTransform& rectangle);
/// Rectangles that only touch do not overlap. `allowInverse` first turns mirrored ones the right way round.
bool Overlaped(const RectTransform& a, const RectTransform& b, bool allowInverse = false);

} // namespace game::ExtensionRectTransform
