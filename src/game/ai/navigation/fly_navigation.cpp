/*
 * Steers a falling bot along a randomly bent path by producing a move input and a look input on
 * each tick. GeneratePath lays out the points and activates the flight; until then, and after
 * Reset, ticks yield zero inputs. Each active tick first picks the target point from the bot's
 * height, then derives both inputs from that point. Choosing a new target sets the move and look
 * ramps back to zero, so each leg starts gently.
 */
#include "game/ai/navigation/fly_navigation.h"

#include "game/ai/perception/eye_pose.h"
#include "game/character/combat/api/character_camera.h"
#include "game/character/core/api/character_handler.h"

namespace game {
namespace {

/// The target is the first point of the path lying at least this far below the bot.
constexpr float k_passedHeight = 5;
constexpr float k_aimBelow = 20;
constexpr float k_arrivedSqrDistance = 1;
constexpr float k_frameRateScale = 120;

Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

} // namespace

std::vector<Vector3> RandomFlightPathGenerator::GenerateWavyPath(Vector3 start, Vector3 end, unsigned int pathSegments,
                                                                 unsigned int maxOffset) {
    std::vector<Vector3> path;
    if (pathSegments == 0)
        return {start};
    path.reserve(pathSegments + 1);
    const int offset = static_cast<int>(maxOffset);
    for (unsigned int i = 0; i <= pathSegments; ++i) {
        Vector3 point = start + (end - start) * (static_cast<float>(i) / static_cast<float>(pathSegments));
        // Both offsets are drawn for the end points too, though only inner points use them, so
        // each point takes two draws from the generator.
        const int sideways = Rng().Range(-offset, offset);
        const int along = Rng().Range(-offset, offset);
        if (i > 0 && i < pathSegments) {
            point.x += static_cast<float>(sideways);
            point.z += static_cast<float>(along);
        } else {
            // The ends are assigned outright, which keeps them free of both offset and rounding.
            point = i == 0 ? start : end;
        }
        path.push_back(point);
    }
    return path;
}

FlyNavigation::FlyNavigation(ICharacterHandler& character)
    : m_root(&character.Root()),
      m_camera(&character.CharacterCamera()),
      m_eye(&character.CharacterCamera().CompCameraTransform()) {}

void FlyNavigation::GeneratePath(Vector3 destination, float searchRange) {
    constexpr unsigned int k_segments = 5;
    constexpr unsigned int k_maxOffset = 30;
    const Vector3 spread = InsideUnitSphere(Rng()) * searchRange;
    // Only x and z of the random offset are used, so the path ends at exactly the destination's
    // height.
    const Vector3 end{destination.x + spread.x, destination.y, destination.z + spread.z};
    m_path = RandomFlightPathGenerator::GenerateWavyPath(m_root->Position(), end, k_segments, k_maxOffset);
    // A new flight starts from its own first point, not from where an earlier one ended.
    m_isLastPoint = false;
    m_targetPoint = {};
    m_isActive = !m_path.empty();
}

void FlyNavigation::Reset() {
    m_path.clear();
    m_isActive = false;
}

void FlyNavigation::OnTick(float deltaTime) {
    m_calculatedInputMove = {};
    m_calculatedInputSight = {};
    if (!m_isActive)
        return;
    UpdateTargetPoint();
    m_calculatedInputMove = MoveInput(m_targetPoint, deltaTime);
    m_calculatedInputSight = LookInput(m_targetPoint, deltaTime);
}

void FlyNavigation::UpdateTargetPoint() {
    if (m_isLastPoint)
        return;
    const float height = m_root->Position().y;
    // For a path with heights 300, 240, 180, 120, 60 and 0, a bot at 300 aims for the point at
    // 240. At 244 the limit is 239, so the point at 180 takes over. At 5 no point is lower than 0,
    // and the last one is used.
    const auto below =
        std::ranges::find_if(m_path, [height](Vector3 point) { return point.y < height - k_passedHeight; });
    if (below != m_path.end()) {
        // Same target as before: returning here keeps the ramps running instead of restarting them
        // each tick.
        if (SqrDistance(*below, m_targetPoint) < 1e-10f)
            return;
        m_targetPoint = *below;
    } else {
        m_targetPoint = m_path.back();
        // From here on the target stays fixed until GeneratePath clears the flag.
        m_isLastPoint = true;
    }
    m_lookSpeed = 0;
    m_moveSpeed = 0;
}

Vector2 FlyNavigation::MoveInput(Vector3 target, float deltaTime) {
    const Vector3 position = m_root->Position();
    // Within one metre, measured on the ground plane, there is no move input; height plays no
    // part.
    if (SqrDistance(Flat(position), Flat(target)) <= k_arrivedSqrDistance)
        return {};
    const Vector3 direction = Vector3{target.x - position.x, 0, target.z - position.z}.Normalized();
    // The dot products turn the world direction into body axes. The scale follows frame time: a
    // frame of 1/120 s gives a length of 1, one of 1/60 s gives 2.
    const Vector2 input = Vector2{Dot(direction, m_root->Right()), Dot(direction, m_root->Forward())}.Normalized() *
                          (Time::Delta() * k_frameRateScale);
    if (input.SqrLength() > 0) {
        m_latestMoveDelta = input;
        if (m_moveSpeed < 1)
            m_moveSpeed = Clamp01(m_moveSpeed + deltaTime);
    } else if (m_moveSpeed > 0) {
        // With no fresh input, for instance at a frame time of zero, the last direction is kept
        // and fades out.
        m_moveSpeed = Clamp01(m_moveSpeed - deltaTime);
    }
    return m_latestMoveDelta * m_moveSpeed;
}

Vector2 FlyNavigation::LookInput(Vector3 target, float deltaTime) {
    const EyePose eye = ReadEye(*m_eye, m_camera->CamRoot());
    const Vector3 origin = eye.position + eye.Forward() * m_camera->CorrectedForwardDistance();
    // The aim takes only x and z from the target; its height hangs 20 below the bot, so the look
    // tilts down however far off the target's own height is.
    const Vector3 aim{target.x, m_root->Position().y - k_aimBelow, target.z};
    const Vector3 local = eye.InverseTransformDirection((aim - origin).Normalized());
    const Vector2 across = Vector2{local.x, local.z}.Normalized();
    const Vector2 upwards = Vector2{local.y, local.z}.Normalized();
    // The forward part is the second argument, so straight ahead gives 0. A local direction with
    // equal x and z gives about 0.785 radians, halved when the ramp stands at 0.5.
    const float horizontal = std::atan2(across.x, across.y);
    const float vertical = std::atan2(upwards.x, upwards.y);
    if (m_lookSpeed < 1)
        m_lookSpeed = Clamp01(m_lookSpeed + deltaTime);
    return {horizontal * m_lookSpeed, vertical * m_lookSpeed};
}

} // namespace game
