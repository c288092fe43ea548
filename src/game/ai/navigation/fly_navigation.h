#pragma once

#include "game/core/prelude.h"

namespace game {

class ICharacterCamera;
class ICharacterHandler;

/// A wavy line through the air, from a start to an end.
namespace RandomFlightPathGenerator {

/// `pathSegments` + 1 points from start to end; the inner ones are pushed aside by whole metres, up to `maxOffset`,
/// on x and z only.
std::vector<Vector3> GenerateWavyPath(Vector3 start, Vector3 end, unsigned int pathSegments, unsigned int maxOffset);

} // namespace RandomFlightPathGenerator

/// Steers a bot through its skydive to its landing target with the two inputs a player gives while falling: a move
/// relative to the body and a turn of the look. The target moves on down the path as the bot drops past its points.
class FlyNavigation {
public:
    explicit FlyNavigation(ICharacterHandler& character);

    /// A wavy path from where the bot is to somewhere within `searchRange` of the destination, at its height.
    void GeneratePath(Vector3 destination, float searchRange);
    void OnTick(float deltaTime);
    void Reset();

    bool IsActive() const { return m_isActive; }
    /// x is the body's right, y its forward.
    Vector2 CalculatedInputMove() const { return m_calculatedInputMove; }
    /// Radians of horizontal and vertical turn, scaled by the look's ramp.
    Vector2 CalculatedInputSight() const { return m_calculatedInputSight; }
    std::span<const Vector3> Path() const { return m_path; }
    Vector3 TargetPoint() const { return m_targetPoint; }
    bool IsOnLastPoint() const { return m_isLastPoint; }

private:
    void UpdateTargetPoint();
    Vector2 MoveInput(Vector3 target, float deltaTime);
    Vector2 LookInput(Vector3 target, float deltaTime);

    Transform* m_root;
    ICharacterCamera* m_camera;
    Transform* m_eye;

    std::vector<Vector3> m_path;
    bool m_isActive = false;
    Vector3 m_targetPoint;
    bool m_isLastPoint = false;
    float m_lookSpeed = 0;
    float m_moveSpeed = 0;
    Vector2 m_latestMoveDelta;
    Vector2 m_calculatedInputMove;
    Vector2 m_calculatedInputSight;
};

} // namespace game
