#include "platform/physics/character_controller.h"

#include "platform/physics/internal/capsule_mover.h"
#include "platform/physics/internal/mesh_tree.h"
#include "platform/physics/internal/obstacle_cache.h"
#include "platform/physics/internal/physics_scene.h"

namespace platform {
namespace {

/// Longer moves are made in parts, each of which looks at few obstacles and takes at most one step.
constexpr float k_longestStride = 0.25f;
constexpr int k_maxStrides = 64;
constexpr int k_maxPushes = 4;

/// The room across a stride's obstacles are first gathered in, past the most it can go across (as far as its motion
/// goes across, and again as far as it rises or falls): the mover keeps that far within the sides, less a little.
constexpr float k_acrossPastStride = 0.055f;

Bounds Widened(Bounds bounds, float margin) {
    return {bounds.center, bounds.extents + Vector3::One() * margin};
}

/// As high as `bounds`, and `across` from its centre to its sides.
Bounds Narrowed(Bounds bounds, float across) {
    return {bounds.center, {across, bounds.extents.y, across}};
}

} // namespace

CharacterController::CharacterController()
    : m_mover(std::make_unique<CapsuleMover>()),
      m_stillMeshes(std::make_unique<ObstacleCache>()),
      m_nearbySolids(std::make_unique<NearbySolids>()) {
    KeepSlopeLimit();
}

CharacterController::~CharacterController() = default;

void CharacterController::Describe(Fields& fields) {
    fields.Optional("height", m_height);
    fields.Optional("radius", m_radius);
    fields.Optional("slopeLimit", m_slopeLimit);
    fields.Optional("stepOffset", m_stepOffset);
    fields.Optional("skinWidth", m_skinWidth);
    KeepSlopeLimit();
}

/// Worked out once, and not at every stride: a cosine costs more than the rest of the walker.
void CharacterController::KeepSlopeLimit() {
    m_walkableNormalY = std::cos(m_slopeLimit * k_degreesToRadians);
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!IsActiveAndEnabled() || !motion.IsFinite())
        return {};
    const int strides = std::clamp(CeilToInt(motion.Length() / k_longestStride), 1, k_maxStrides);
    WalkerState state{Object().Position(), m_touched, Object().Position().y + m_supportAboveFeet};
    Vector3 achieved;
    m_touched = {};
    for (int i = 0; i < strides; ++i) {
        achieved += Stride(state, motion / static_cast<float>(strides));
        m_touched = {state.touched.below, m_touched.sides || state.touched.sides,
                     m_touched.above || state.touched.above};
    }

    const float deltaTime = Time::Delta();
    m_velocity = deltaTime > 0 ? achieved / deltaTime : Vector3{};
    m_supportAboveFeet = state.supportHeight - state.feet.y;
    if (state.feet != Object().Position())
        Object().SetPosition(state.feet);
    return m_touched;
}

/// Returns the way walked, of which being pushed out of something is no part.
Vector3 CharacterController::Stride(WalkerState& state, Vector3 motion) {
    Walker walker{BodyAtOrigin(), m_skinWidth, m_stepOffset, m_walkableNormalY};
    walker.body.radius += m_skinWidth;
    const float margin = 2 * motion.Length() + std::max(m_stepOffset + m_skinWidth, CapsuleMover::k_longestPush);
    const Vector3 flat{motion.x, 0, motion.z};
    const float across = std::min(margin, flat.Length() + std::abs(motion.y) + k_acrossPastStride);
    const Vector3 start = state.feet;
    const auto gather = [&](bool nearOnly) {
        m_mover->Reset(walker, state.feet);
        const Bounds body = BoundsOf(walker.body.MovedBy(state.feet));
        const Bounds reach = Widened(body, margin);
        const Bounds near = Narrowed(reach, body.extents.x + across);
        GatherObstacles(reach, nearOnly ? near : reach, flat.Normalized());
        if (nearOnly)
            m_mover->KnowOnlyAcross(near);
    };
    // Most of what is gathered across lies beyond any way that the stride could go: the mover finds out whether it
    // did go near there, and the stride is made again among all that it would reach.
    gather(true);
    if (!m_mover->Overlaps()) {
        if (const std::optional<WalkerState> moved = m_mover->Move(state, motion)) {
            state = *moved;
            return state.feet - start;
        }
    }
    int pushes = 0;
    do {
        gather(false);
    } while (pushes++ < k_maxPushes && m_mover->Recover(state.feet));
    const Vector3 pushed = state.feet;
    state = *m_mover->Move(state, motion);
    return state.feet - pushed;
}

Shape CharacterController::WorldShape() const {
    return BodyAtOrigin().MovedBy(Object().Position());
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    m_touched = {};
    m_velocity = {};
}

Capsule CharacterController::BodyAtOrigin() const {
    return {{0, m_radius, 0}, {0, std::max(m_height - m_radius, m_radius), 0}, m_radius};
}

void CharacterController::GatherObstacles(const Bounds& reach, const Bounds& near, Vector3 heading) {
    PhysicsScene& scene = Service<PhysicsScene>();
    const QueryFilter filter{scene.Layers().MaskOf(Object().Layer()), Triggers::Ignore};
    m_nearbySolids->ForEach(scene.Index(), near, reach, filter, [&](const ColliderProxy& other) {
        if (other.collider.Object().IsWithin(Object()))
            return;
        if (const auto* mesh = std::get_if<PlacedMesh>(&other.shape); mesh && !other.IsMobile())
            m_stillMeshes->AddTriangles(other, *mesh, reach, near, heading, *m_mover);
        else
            ForEachConvexPart(other.shape, near, [&](const auto& part) { m_mover->AddObstacle(part); });
    });
}

} // namespace platform
