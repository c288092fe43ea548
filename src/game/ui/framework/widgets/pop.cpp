/*
 * Scales objects in two ways: by tweens, or by a sequence that the caller starts and stops.
 */
#include "game/ui/framework/widgets/pop.h"

#include "platform/tween/tween.h"

namespace game {

void PopIn(GameObject& object, float duration) {
    // Ends a pop still running, so that two tweens do not fight over the scale.
    SettleScale(object, 0);
    TweenScale(object, 1.0f, duration).SetEase(Ease::OutElastic);
}

void SettleScale(GameObject& object, float scale) {
    KillTweens(object);
    object.SetLocalScale(Vector3::One() * scale);
}

Sequence ApproachScale(Ref<GameObject> object, float from, float to, float speed) {
    constexpr float k_closeEnough = 0.001f;
    for (float scale = from; std::abs(to - scale) > k_closeEnough;) {
        // From 0 to 1 at speed 10 with frames of 0.02 s, the scale goes 0.2, 0.36 and so on. The
        // clamp keeps a long frame from overshooting.
        scale = std::lerp(scale, to, Clamp01(speed * Time::Delta()));
        object->SetLocalScale(Vector3::One() * scale);
        co_await NextFrame();
    }
    // The loop stops just short of the target; this lands on it exactly.
    object->SetLocalScale(Vector3::One() * to);
}

} // namespace game
