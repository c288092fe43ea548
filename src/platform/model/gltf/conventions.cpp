/*
 * Converts colours between sRGB and linear light, leaving alpha alone.
 */
#include "platform/model/gltf/conventions.h"

namespace platform::gltf {

Color ToLinear(Color color) {
    // Near black the curve is a straight line; above it, 0.5 decodes to about 0.214.
    const auto decode = [](float x) { return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f); };
    return {decode(color.r), decode(color.g), decode(color.b), color.a};
}

Color FromLinear(Color color) {
    // The limits correspond: 0.0031308 * 12.92 is about 0.04045.
    const auto encode = [](float x) { return x <= 0.0031308f ? x * 12.92f : 1.055f * std::pow(x, 1 / 2.4f) - 0.055f; };
    return {encode(color.r), encode(color.g), encode(color.b), color.a};
}

} // namespace platform::gltf
