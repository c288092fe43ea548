#pragma once

#include "game/core/prelude.h"

namespace game {

/// Springs from nothing to full size.
void PopIn(GameObject& object, float duration);
/// Ends the object's tweens and leaves it at a scale.
void SettleScale(GameObject& object, float scale);
/// Closes a share of the gap in every frame: `speed` times the frame's seconds.
Sequence ApproachScale(Ref<GameObject> object, float from, float to, float speed);

} // namespace game
