/*
 * Packs positions, directions, shot data and two-dimensional vectors into integers with fixed bit
 * fields, and unpacks them again. Signed values are first shifted into a non-negative range, and
 * the decoders cut each field out with Bits and undo the shift. Each encoder and its decoder must
 * agree on shifts, widths and scale, so they have to change together.
 */
#include "game/core/network/encoders.h"

namespace game {
namespace {

constexpr int k_positionBits = 21;
// Half the range of a field, 1048576. The coordinate limit of 1048 makes at most 1048000 steps
// either way, so the sum stays positive and within 21 bits.
constexpr int k_positionOrigin = 1 << (k_positionBits - 1);

constexpr int k_isAimedBit = 63;
constexpr int k_lastFireRequestedBit = 62;
constexpr int k_dispersionShift = 57;
constexpr int k_dispersionBits = 5;
// The group's 8 bits fill 49 to 56, right below the dispersion at 57 to 61. Bits 0 to 48 stay
// zero.
constexpr int k_seedGroupShift = 49;

constexpr std::uint32_t Bits(std::uint64_t packed, int shift, int count) {
    // A negative packed value is sign-extended when it is widened to 64 bits; the mask removes
    // those extra bits.
    return static_cast<std::uint32_t>(packed >> shift & ((std::uint64_t{1} << count) - 1));
}

} // namespace

std::int64_t ExtensionVector3::EncodePosition(Vector3 vector) {
    std::int64_t sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(vector[axis]) > k_maxCoordinate)
            throw std::out_of_range(
                fmt::format("Values(({:.2f}, {:.2f}, {:.2f})) must be between -{:g} and {:g} with resolution of {}",
                            vector.x, vector.y, vector.z, k_maxCoordinate, k_maxCoordinate, 1.0 / k_Resolution));
        // NaN compares false, so it gets past the range check and is encoded as 0. A coordinate of
        // 1.5 makes 1500 steps and is stored as 1050076.
        const int steps = std::isnan(vector[axis]) ? 0 : RoundToInt(vector[axis] * k_Resolution);
        sum |= std::int64_t{steps + k_positionOrigin} << axis * k_positionBits;
    }
    return sum;
}

Vector3 ExtensionVector3::DecodePosition(std::int64_t sum) {
    Vector3 vector;
    for (int axis = 0; axis < 3; ++axis) {
        // A packed value of 0 is therefore not the origin but -1048.576 on each axis.
        const int steps = static_cast<int>(Bits(sum, axis * k_positionBits, k_positionBits)) - k_positionOrigin;
        vector[axis] = static_cast<float>(steps) / k_Resolution;
    }
    return vector;
}

Vector3 ExtensionVector3::ClampToEncodable(Vector3 vector) {
    return Bounds{{}, Vector3::One() * k_maxCoordinate}.ClosestPoint(vector);
}

std::int32_t ExtensionVector3::EncodeDirection(Vector3 direction) {
    std::int32_t packed = 0;
    // Maps -1 to 1 onto 0 to 255 and truncates: 0 gives 127.5, is stored as 127 and decodes to
    // about -0.004 before normalizing.
    for (int axis = 0; axis < 3; ++axis)
        packed |= (TruncateToInt((0.5f + direction[axis] * 0.5f) * 255) & 0xFF) << axis * 8;
    return packed;
}

Vector3 ExtensionVector3::DecodeDirection(std::int32_t packed) {
    Vector3 direction;
    for (int axis = 0; axis < 3; ++axis)
        direction[axis] = static_cast<float>(Bits(packed, axis * 8, 8)) / 255 * 2 - 1;
    return direction.Normalized();
}

std::int64_t ExtensionNumbers::EncodeFireData(FireData data) {
    // Only this field needs a check, as its byte can hold more than 5 bits: 32 would spill into
    // bit 62, the lastFireRequested flag.
    if (data.indexDispersion >= 1 << k_dispersionBits)
        throw std::out_of_range("ExtensionNumbers:EncodeFireData: indexDispersion must be between 0 and 31");
    // Each field is widened to 64 bits before its shift, because an int cannot be shifted this
    // far.
    return static_cast<std::int64_t>(
        std::uint64_t{data.isAimed} << k_isAimedBit | std::uint64_t{data.lastFireRequested} << k_lastFireRequestedBit |
        std::uint64_t{data.indexDispersion} << k_dispersionShift | std::uint64_t{data.seedGroup} << k_seedGroupShift);
}

FireData ExtensionNumbers::DecodeFireData(std::int64_t packed) {
    return {.isAimed = Bits(packed, k_isAimedBit, 1) != 0,
            .lastFireRequested = Bits(packed, k_lastFireRequestedBit, 1) != 0,
            .indexDispersion = static_cast<std::uint8_t>(Bits(packed, k_dispersionShift, k_dispersionBits)),
            .seedGroup = static_cast<std::uint8_t>(Bits(packed, k_seedGroupShift, 8))};
}

std::int32_t ExtensionVector2::PackVector2(Vector2 vector) {
    const auto field = [](float value) {
        // The range -500 to 500 becomes 0 to 50000, which fits 16 bits; 0 is stored as 25000.
        return static_cast<std::uint32_t>(RoundToInt((value + MaxAbsValue) * MaxPrecisionValue));
    };
    return static_cast<std::int32_t>(field(vector.x) << 16 | field(vector.y));
}

Vector2 ExtensionVector2::UnpackVector(std::int32_t packed) {
    const auto value = [=](int shift) {
        return static_cast<float>(Bits(packed, shift, 16)) / MaxPrecisionValue - MaxAbsValue;
    };
    return {value(16), value(0)};
}

} // namespace game
