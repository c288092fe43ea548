/*
 * Eases a progress from 0 to 1 with one of tweeny's curves, using the enum value as an index into
 * a table built at compile time.
 */
#include "platform/tween/ease.h"

#include <tweeny/easing.h>

namespace platform {
namespace {

using Curves = tweeny::easing;

template <typename... Easings>
constexpr std::array<float (*)(float), sizeof...(Easings)> Table(Easings...) {
    // A lambda without captures converts to the plain function pointer that the table stores.
    return {[](float t) { return Easings::run(t, 0.0f, 1.0f); }...};
}

// In the order of `Ease`.
constexpr auto k_curves =
    Table(Curves::linear, Curves::sinusoidalIn, Curves::sinusoidalOut, Curves::sinusoidalInOut, Curves::quadraticIn,
          Curves::quadraticOut, Curves::quadraticInOut, Curves::cubicIn, Curves::cubicOut, Curves::cubicInOut,
          Curves::quarticIn, Curves::quarticOut, Curves::quarticInOut, Curves::exponentialIn, Curves::exponentialOut,
          Curves::exponentialInOut, Curves::circularIn, Curves::circularOut, Curves::circularInOut, Curves::backIn,
          Curves::backOut, Curves::backInOut, Curves::elasticIn, Curves::elasticOut, Curves::elasticInOut,
          Curves::bounceIn, Curves::bounceOut, Curves::bounceInOut);
// Catches a missing or extra curve, but not two that are swapped.
static_assert(k_curves.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

} // namespace

// Both ends are settled here, so rounding inside a curve cannot leave a tween a hair off.
float Evaluate(Ease ease, float t) {
    return t <= 0 ? 0 : t >= 1 ? 1 : k_curves.at(static_cast<std::size_t>(ease))(t);
}

} // namespace platform
