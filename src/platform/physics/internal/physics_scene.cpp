/*
 * Ties colliders to the index, the simulation and the triggers, and hooks itself into the world's
 * frame. Colliders enter through `Add` and leave through `Remove`, and later changes are passed on
 * by the `Note` methods. `Step` and `Present` add their thread time to one running total.
 */
#include "platform/physics/internal/physics_scene.h"

#include "platform/base/cpu_time.h"
#include "platform/model/mesh.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    TextMap<LayerMask> collidesOnlyWith;

    void Describe(Fields& fields) {
        fields.Optional("gravity", gravity);
        fields.Optional("collidesOnlyWith", collidesOnlyWith);
    }
};

} // namespace

PhysicsScene::PhysicsScene() {
    const Node file = World::Get().GetAssets().LoadRootFile("physics.yaml");
    const auto settings = file.IsNull() ? Settings() : ReadValue<Settings>(file);
    m_simulation.SetGravity(settings.gravity);
    // Restrictions add up whatever their order: if A allows only B but B allows only C, A and B do
    // not collide.
    for (const auto& [name, allowed] : settings.collidesOnlyWith)
        m_layers.Restrict(LayerNamed(name), allowed);
    World::Get().On(Phase::Physics).Add(this, &PhysicsScene::Step);
    World::Get().On(Phase::AfterFixedSteps).Add(this, &PhysicsScene::Present);
}

void PhysicsScene::Add(ColliderProxy& proxy) {
    proxy.scene = this;
    // Ids start at 1 and are never reused, so a collider added again gets a new one, and whatever
    // `ObstacleCache` kept under the old id no longer matches.
    proxy.id = ++m_lastId;
    // These answers are taken once, here; a change to any of them takes effect only through
    // `Readd`.
    proxy.trigger = proxy.collider.IsTrigger();
    proxy.body = proxy.collider.AttachedBody();
    proxy.ofCharacter = proxy.collider.Object().FindInAncestors<CharacterController>() != nullptr;
    proxy.followsPosition = proxy.collider.FollowsPositionAlone();
    proxy.shapePosition.reset();
    m_index.Add(proxy);
    m_simulation.NoteReshaped(proxy);
}

void PhysicsScene::Remove(ColliderProxy& proxy) {
    // The simulation and the triggers let go of the proxy while it is still in the index and still
    // has its scene.
    m_simulation.Forget(proxy);
    m_triggers.Forget(proxy);
    m_index.Remove(proxy);
    proxy.scene = nullptr;
}

void PhysicsScene::Readd(ColliderProxy& proxy) {
    Remove(proxy);
    Add(proxy);
}

void PhysicsScene::NoteMoved(ColliderProxy& proxy) {
    m_simulation.NoteMoved(proxy);
    m_index.NoteMoved(proxy);
}

void PhysicsScene::NoteReshaped(ColliderProxy& proxy) {
    // The stored position belongs to the old shape, so it is dropped before anyone is told. A new
    // shape may also fill other space, hence the `NoteMoved` at the end.
    proxy.shapePosition.reset();
    m_simulation.NoteReshaped(proxy);
    NoteMoved(proxy);
}

std::shared_ptr<const MeshTree> PhysicsScene::TreeOf(const Mesh* mesh) {
    // The map holds trees weakly: a new key or an expired tree both lock to null and lead to a
    // build, and a tree lasts only while someone else holds it.
    std::shared_ptr<const MeshTree> tree = m_meshTrees[mesh].lock();
    if (!tree)
        m_meshTrees[mesh] = tree = mesh ? std::make_shared<MeshTree>(*mesh) : std::make_shared<MeshTree>();
    return tree;
}

void PhysicsScene::Step() {
    const double start = ThreadCpuSeconds();
    m_simulation.Step(Time::FixedDelta());
    // Triggers come after the simulation, within the same fixed step.
    m_triggers.Step();
    m_stepSeconds += ThreadCpuSeconds() - start;
}

void PhysicsScene::Present() {
    // The clock is read only around work: late in a match most frames have no body to place, and two readings of
    // the thread's clock cost more than looking at every body.
    if (!m_simulation.IsShowingMotion())
        return;
    const double start = ThreadCpuSeconds();
    m_simulation.Present(Time::FixedStepFraction());
    m_stepSeconds += ThreadCpuSeconds() - start;
}

} // namespace platform
