#include <gtest/gtest.h>

#include "platform/math/curve.h"
#include "platform/math/geometry.h"

namespace platform {
namespace {

TEST(Quaternion, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_TRUE(Approximately(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Approximately(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Approximately(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right()));
    EXPECT_LT(Angle(Quaternion::LookRotation({1, -1, 0}), Quaternion::Euler(45, 90, 0)), 0.001f);
}

TEST(Quaternion, AnglesReadBackCleanAndStable) {
    EXPECT_EQ(Quaternion::Euler(0, -90, 180).EulerAngles(), (Vector3{0, 270, 180}));
    EXPECT_EQ(Quaternion::Euler(90, 90, 0).EulerAngles(), (Vector3{90, 90, 0}));
    Quaternion rotation = Quaternion::Euler(-80, 0, 0);
    for (int i = 0; i < 1000; ++i)
        rotation = Quaternion::Euler(rotation.EulerAngles() + Vector3{0, 0.7f, 0});
    EXPECT_LT(Angle(rotation, Quaternion::Euler(-80, 700, 0)), 0.05f);
}

// The pitch alone is read every frame by the camera; it must be the whole reading's pitch to the bit, in a lock too.
TEST(Quaternion, PitchAloneIsTheAnglesPitch) {
    for (const Vector3 degrees :
         {Vector3{0, 0, 0}, Vector3{-80, 0, 0}, Vector3{33.3f, 170, -12}, Vector3{-0.001f, 45, 0}, Vector3{90, 90, 0},
          Vector3{-90, 10, 30}, Vector3{89.99f, -30, 5}, Vector3{180, 0, 0}})
        EXPECT_TRUE(SameBits(Quaternion::Euler(degrees).EulerPitch(), Quaternion::Euler(degrees).EulerAngles().x))
            << degrees.x << " " << degrees.y << " " << degrees.z;
    const Quaternion unnormalised{0.3f, -0.2f, 0.1f, 2};
    EXPECT_TRUE(SameBits(unnormalised.EulerPitch(), unnormalised.EulerAngles().x));
}

// A turn about X or Y alone skips the products with the two turns of none; its bits must be the whole product's, for
// zeros of both signs, tiny, huge and unending angles, and with the other angles -0, which takes the product.
TEST(Quaternion, OneAxisTurnIsTheWholeProduct) {
    const auto product = [](Vector3 degrees) {
        const Vector3 half = degrees * (k_degreesToRadians / 2);
        return Quaternion{0, std::sin(half.y), 0, std::cos(half.y)} *
               Quaternion{std::sin(half.x), 0, 0, std::cos(half.x)} *
               Quaternion{0, 0, std::sin(half.z), std::cos(half.z)};
    };
    for (const float angle : {0.0f, -0.0f, 1e-40f, -1e-30f, 0.5f, 45.0f, -89.99f, 90.0f, 180.0f, -180.0f, 359.9f,
                              -720.0f, 1e7f, -3e38f, k_infinity, NAN}) {
        for (const Vector3 degrees : {Vector3{angle, 0, 0}, Vector3{0, angle, 0}, Vector3{angle, -0.0f, 0},
                                      Vector3{-0.0f, angle, 0}, Vector3{angle, 0, -0.0f}})
            EXPECT_TRUE(SameBits(Quaternion::Euler(degrees), product(degrees)))
                << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

TEST(Vector, DegenerateInputsAreHarmless) {
    EXPECT_EQ((Vector3{1e-6f, 0, 0}.Normalized()), Vector3::Zero());
    EXPECT_EQ(Angle(Vector3::Zero(), Vector3::Up()), 0);
    EXPECT_EQ(Quaternion::LookRotation({}), Quaternion::Identity());
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
    EXPECT_TRUE(
        Approximately(Quaternion::FromToRotation(Vector3::Up(), Vector3::Down()) * Vector3::Up(), Vector3::Down()));
    EXPECT_NEAR(Slerp(Vector3::Right(), Vector3::Left() * 3, 0.5f).Length(), 2, 1e-4);
}

TEST(Scalar, RoundsHalfToEvenAndSurvivesWhatDoesNotFit) {
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    for (const float unfit : {NAN, k_infinity, 2147483648.0f})
        EXPECT_EQ(TruncateToInt(unfit), INT32_MIN);
}

TEST(Scalar, SmoothDampArrivesWithoutOvershooting) {
    float value = 0;
    float velocity = 50;
    for (int i = 0; i < 120; ++i)
        ASSERT_LE(value = SmoothDamp(value, 1, velocity, 0.2f, 1 / 60.0f), 1);
    EXPECT_NEAR(value, 1, 1e-3);
}

// A spring of one axis at rest on its target is given back without its sums; the place and the velocity must hold the
// bits of the sums, which the spring of three axes works out, zeros' signs included, for any smoothing time, top speed
// and step that is not negative.
TEST(Scalar, SmoothDampAtRestIsTheSpringsSums) {
    struct Case {
        float place;
        float velocity;
        float smoothTime;
        float deltaTime;
        float maxSpeed;
    };
    for (const Case& c : {Case{0, 0, 0.2f, 1 / 60.0f, k_infinity}, Case{-0.0f, -0.0f, 0, 0, 0},
                          Case{1, -0.0f, 0.1f, 1 / 60.0f, k_infinity}, Case{3e38f, 0, k_infinity, 1e30f, -1},
                          Case{1e-40f, -0.0f, 1e-9f, 1e30f, NAN}, Case{-2, 0, -k_infinity, 0.5f, 2},
                          Case{1, -0.0f, 0.1f, -0.0f, k_infinity}, Case{1, 0, NAN, 0.1f, k_infinity}}) {
        float velocity = c.velocity;
        Vector3 sumsVelocity{c.velocity, 0, 0};
        const float place = SmoothDamp(c.place, c.place, velocity, c.smoothTime, c.deltaTime, c.maxSpeed);
        const Vector3 sums = SmoothDamp(Vector3{c.place, 0, 0}, Vector3{c.place, 0, 0}, sumsVelocity, c.smoothTime,
                                        c.deltaTime, c.maxSpeed);
        EXPECT_TRUE(SameBits(place, sums.x)) << c.place << " " << c.velocity << " " << c.deltaTime;
        EXPECT_TRUE(SameBits(velocity, sumsVelocity.x)) << c.place << " " << c.velocity << " " << c.deltaTime;
    }
}

TEST(Matrix, AgreesWithItsPoseAndInverts) {
    const Quaternion rotation = Quaternion::Euler(20, 50, 70);
    const Matrix4 matrix = Matrix4::FromPose({1, 2, 3}, rotation, {2, 3, 4});
    const Vector3 moved = matrix.TransformPoint(Vector3::One());
    EXPECT_TRUE(Approximately(moved, Vector3{1, 2, 3} + rotation * Vector3{2, 3, 4}));
    EXPECT_TRUE(Approximately(matrix.Inverse().TransformPoint(moved), Vector3::One()));
    EXPECT_TRUE(Matrix4::FromPose({}, {}, {}).Inverse().Translation().IsFinite());
}

// Values of every sign and size, zeros of both signs among them, made at compile time so that the products below are
// also worked out there, with one float at a time.
constexpr std::array<float, 48> k_values = [] {
    std::array<float, 48> values{0.0f, -0.0f, 1, -1, 0.5f, -0.5f, 1e-20f, -3e5f};
    uint32_t state = 12345;
    for (size_t i = 8; i < values.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        values[i] = (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * (i % 3 == 0 ? 1e-3f : i % 3 == 1 ? 2 : 300);
    }
    return values;
}();

constexpr Quaternion QuaternionAt(size_t i) {
    return {k_values[i % 48], k_values[(i * 7 + 1) % 48], k_values[(i * 11 + 2) % 48], k_values[(i * 13 + 3) % 48]};
}

constexpr Vector3 VectorAt(size_t i) {
    return {k_values[(i * 5 + 4) % 48], k_values[(i * 17 + 5) % 48], k_values[(i * 19 + 6) % 48]};
}

constexpr size_t k_cases = 96;
constexpr auto k_quaternionProducts = [] {
    std::array<Quaternion, k_cases> products;
    for (size_t i = 0; i < k_cases; ++i)
        products[i] = QuaternionAt(i) * QuaternionAt(i + 29);
    return products;
}();
constexpr auto k_poses = [] {
    std::array<Matrix4, k_cases> poses;
    for (size_t i = 0; i < k_cases; ++i)
        poses[i] = Matrix4::FromPose(VectorAt(i), QuaternionAt(i), VectorAt(i + 3));
    return poses;
}();
constexpr auto k_matrixProducts = [] {
    std::array<Matrix4, k_cases> products;
    for (size_t i = 0; i < k_cases; ++i)
        products[i] = k_poses[i] * k_poses[(i + 41) % k_cases];
    return products;
}();

template <typename Value>
auto Bits(const Value& value) {
    return std::bit_cast<std::array<uint32_t, sizeof(Value) / 4>>(value);
}

TEST(Matrix, PosesAndProductsInLanesKeepTheBitsOfOneFloatAtATime) {
    for (size_t i = 0; i < k_cases; ++i) {
        const Quaternion a = QuaternionAt(i), b = QuaternionAt(i + 29);
        EXPECT_EQ(Bits(a * b), Bits(k_quaternionProducts[i])) << i;
        const Matrix4 pose = Matrix4::FromPose(VectorAt(i), a, VectorAt(i + 3));
        EXPECT_EQ(Bits(pose), Bits(k_poses[i])) << i;
        EXPECT_EQ(Bits(pose * k_poses[(i + 41) % k_cases]), Bits(k_matrixProducts[i])) << i;
    }
}

// A move alone is given without the sums, which must then give the identity's bits; rotations and scales next to
// the identity's, with a zero's sign or the one's turned, still take them.
constexpr std::array<Vector3, 4> k_movedTo{{{-0.0F, 0.0F, -0.0F}, {1e30F, -2.5F, 1e-40F}, {k_infinity, 0, 1}, {}}};
constexpr std::array<Quaternion, 4> k_nearlyUnturned{
    {Quaternion::Identity(), {-0.0F, 0, 0, 1}, {0, 0, -0.0F, 1}, {0, 0, 0, -1}}};
constexpr std::array<Vector3, 3> k_nearlyUnscaled{{Vector3::One(), {1, -1, 1}, {1, 1, -0.0F}}};
constexpr auto k_movesAndNearMoves = [] {
    std::array<Matrix4, k_movedTo.size() * k_nearlyUnturned.size() * k_nearlyUnscaled.size()> poses;
    size_t i = 0;
    for (const Vector3 position : k_movedTo)
        for (const Quaternion rotation : k_nearlyUnturned)
            for (const Vector3 scale : k_nearlyUnscaled)
                poses[i++] = Matrix4::FromPose(position, rotation, scale);
    return poses;
}();

TEST(Matrix, AMoveAloneKeepsTheBitsOfThePosesSums) {
    size_t i = 0;
    for (const Vector3 position : k_movedTo)
        for (const Quaternion rotation : k_nearlyUnturned)
            for (const Vector3 scale : k_nearlyUnscaled) {
                EXPECT_EQ(Bits(Matrix4::FromPose(position, rotation, scale)), Bits(k_movesAndNearMoves[i])) << i;
                ++i;
            }
    const Vector3 unknown{std::numeric_limits<float>::quiet_NaN(), 1, 2};
    const Matrix4 moved = Matrix4::FromPose(unknown, Quaternion::Identity());
    EXPECT_EQ(Bits(moved.Translation()), Bits(unknown));
    EXPECT_EQ(Bits(moved.TransformVector({1, 2, 3})), Bits(Vector3{1, 2, 3}));
}

TEST(Curve, IsStraightWithoutSlopesAndHoldsItsEnds) {
    EXPECT_FLOAT_EQ((Curve{{2, 4}, {0, 0}}.Evaluate(0.5f)), 1);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 1).Evaluate(0.25f), SmoothStep(0, 1, 0.25f));
    EXPECT_EQ(Curve::Linear(3, 5).Evaluate(9), 5);
}

} // namespace
} // namespace platform
