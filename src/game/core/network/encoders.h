#pragma once

#include "game/core/prelude.h"

// Each bit layout here is part of the match protocol. The decoders accept any bits.

namespace game {

namespace ExtensionVector3 {

/// Steps a metre.
constexpr int k_Resolution = 1000;
/// The farthest that an encoded position may lie from the origin along an axis.
constexpr float k_maxCoordinate = 1048;

/// Three fields of 21 bits. Throws beyond `k_maxCoordinate`.
std::int64_t EncodePosition(Vector3 vector);
Vector3 DecodePosition(std::int64_t sum);
/// For a point or an impulse that may lie anywhere.
Vector3 ClampToEncodable(Vector3 vector);

/// A byte an axis. Zero does not come back as zero.
std::int32_t EncodeDirection(Vector3 direction);
Vector3 DecodeDirection(std::int32_t packed);

} // namespace ExtensionVector3

/// What every client needs to replay one shot.
struct FireData {
    bool isAimed = false;
    bool lastFireRequested = false;
    /// From 0 to 31.
    std::uint8_t indexDispersion = 0;
    std::uint8_t seedGroup = 0;

    bool operator==(const FireData&) const = default;
};

namespace ExtensionNumbers {

std::int64_t EncodeFireData(FireData data);
FireData DecodeFireData(std::int64_t packed);

} // namespace ExtensionNumbers

namespace ExtensionVector2 {

constexpr float MaxAbsValue = 500;
/// Steps a unit.
constexpr float MaxPrecisionValue = 50;

std::int32_t PackVector2(Vector2 vector);
Vector2 UnpackVector(std::int32_t packed);

} // namespace ExtensionVector2

namespace ExtensionBool {

constexpr std::uint8_t Encode4Bools(bool flag0, bool flag1, bool flag2, bool flag3) {
    return static_cast<std::uint8_t>(flag0 | flag1 << 1 | flag2 << 2 | flag3 << 3);
}

constexpr std::uint8_t Encode3Bools(bool flag0, bool flag1, bool flag2) {
    return Encode4Bools(flag0, flag1, flag2, false);
}

constexpr std::uint8_t Encode2Bools(bool flag0, bool flag1) {
    return Encode3Bools(flag0, flag1, false);
}

template <std::size_t Count>
constexpr std::array<bool, Count> DecodeBools(std::uint8_t packed) {
    std::array<bool, Count> flags{};
    for (std::size_t i = 0; i < Count; ++i)
        flags[i] = (packed >> i & 1) != 0;
    return flags;
}

constexpr auto Decode2Bools = DecodeBools<2>;
constexpr auto Decode3Bools = DecodeBools<3>;
constexpr auto Decode4Bools = DecodeBools<4>;

} // namespace ExtensionBool

} // namespace game
