#include "tools/bench/runner.h"

#include "platform/physics/physics.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "tools/bench/arena.h"
#include "tools/bench/figure.h"

namespace tools {

using namespace platform;

namespace {

constexpr float k_speed = 6.7f;
constexpr float k_gravity = -15;
constexpr float k_groundPress = -2;
constexpr float k_shotInterval = 0.5f;
/// They keep near each other, so that shots reach skeletons.
constexpr float k_roamRadius = 30;
constexpr Vector3 k_chest{0, 1.2f, 0};

constexpr std::string_view k_template = R"(
layer: Character
CharacterController: {}
children:
  Loot: {layer: LootDetector, CapsuleCollider: {trigger: true, center: [0, 0.85, 0], height: 1.7}}
  Aim: {layer: AimDetector, CapsuleCollider: {trigger: true, center: [0, 0.85, 0], height: 1.7}}
)";

} // namespace

Runner& Runner::Spawn(Sampling sampling) {
    const Vector2 place = InsideUnitCircle(Rng()) * k_roamRadius;
    GameObject& object = InstantiateYaml(k_template, {.position = Vector3{place.x, k_arenaHeight, place.y}});
    AddFigure(object, sampling);
    return object.Add<Runner>();
}

void Runner::OnCreate() {
    m_controller = Object().Find<CharacterController>();
    m_groundLayers = LayerMask::Named({"Ground", "Destructible"});
    m_bodyLayers = LayerMask::Named({"PlayerCollider"});
    m_nextShot = Time::Now() + Rng().Range(0.0f, k_shotInterval);
}

void Runner::FixedStep() {
    const Physics& physics = Service<Physics>();
    const Vector3 feet = Object().Position();
    const QueryFilter ground{m_groundLayers, Triggers::Ignore};
    Collider* buffer[10];
    physics.OverlapCapsule(feet, feet + Vector3::Up() * 0.35f, 0.35f, buffer, ground);
    physics.Raycast({feet, Vector3::Down()}, 1.3f, ground);
}

void Runner::FrameStep() {
    m_verticalSpeed = m_controller->IsGrounded() ? k_groundPress : m_verticalSpeed + k_gravity * Time::Delta();
    const Vector3 velocity = (Object().Forward() * k_speed).WithY(m_verticalSpeed);
    const bool blocked = m_controller->Move(velocity * Time::Delta()).sides;
    m_metresRun += m_controller->Velocity().XZ().Length() * Time::Delta();

    if (blocked)
        Object().Rotate({0, 5, 0});
    else if (Object().Position().XZ().Length() > k_roamRadius)
        Object().Rotate({0, 3, 0});
    if (Time::Now() >= m_nextShot)
        Shoot();
}

void Runner::Shoot() {
    m_nextShot += k_shotInterval;
    const Vector3 toTarget = m_target->Object().Position() - Object().Position();
    const Ray ray{Object().Position() + k_chest + toTarget.Normalized(), toTarget};
    const auto hit = Service<Physics>().Raycast(ray, k_arenaSize, m_groundLayers | m_bodyLayers);
    m_hits += hit && hit->collider->IsTrigger() ? 1 : 0;
}

} // namespace tools
