/*
 * Steps a Bullet world that holds the rigid bodies, and other solids only once an awake body has
 * come near them. Step readies the bodies, adds obstacles around those awake, links joints if any
 * may have changed, runs the world once, then pulls back bodies that passed through something and
 * reports touches. A proxy's `inSolver` flag and its entry in `m_obstacles` change together, in
 * AddObstaclesNear and RemoveObstacle. Taking a solid out wakes the bodies that may have leaned on
 * it.
 */
#include "platform/physics/internal/simulation.h"

#include "platform/physics/geometry/casts.h"

namespace platform {
namespace {

constexpr int k_solverIterations = 16;

// Null for an object whose user pointer was never set, so callers test the result first.
ColliderProxy* ProxyOf(const btCollisionObject& object) {
    return static_cast<ColliderProxy*>(object.getUserPointer());
}

// A body on a root object has depth 0, one on a grandchild depth 2.
int DepthOf(const DynamicBody& body) {
    int depth = 0;
    for (const auto* above = body.Owner().Object().Parent(); above; above = above->Parent())
        ++depth;
    return depth;
}

bool IsTouching(const btPersistentManifold& manifold) {
    constexpr float k_contactGap = 0.005f;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() <= k_contactGap || point.getAppliedImpulse() > 0)
            return true;
    }
    return false;
}

} // namespace

void Simulation::World::createPredictiveContacts(btScalar timeStep) {
    bool anySwept = false;
    // No early exit: each body's hit fraction must be back at 1, even when the base call is
    // skipped.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        m_nonStaticRigidBodies[i]->setHitFraction(1);
        anySwept = anySwept || m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0;
    }
    // Either branch drops the last step's predictive manifolds, the base call doing so itself;
    // otherwise they would stay in the dispatcher.
    if (anySwept)
        btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    else
        releasePredictiveContacts();
}

void Simulation::World::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.isActive() && !body.isStaticOrKinematicObject()) {
            // Damping comes first, as the prediction moves the body by its current speeds.
            body.applyDamping(timeStep);
            body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
        }
    }
}

bool Simulation::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const auto& first = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(b->m_clientObject);
    // Obstacles are static objects, Bullet's default, so two of them never pair. The proxies are
    // tested before their layers are read.
    return !(first.isStaticObject() && second.isStaticObject()) && ProxyOf(first) && ProxyOf(second) &&
           layers.Collide(ProxyOf(first)->Layer(), ProxyOf(second)->Layer());
}

// A whole battle royale holds at most 132 contact manifolds and 346 collision algorithms at once (seeds 1 to 3). The
// engine's own pools of 4,096 each were 4.4 MB of resident memory; past these smaller ones it allocates as it must.
btDefaultCollisionConstructionInfo Simulation::ContactPools() {
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return pools;
}

Simulation::Simulation(ColliderIndex& index, const LayerMatrix& layers) : m_index(index), m_filter(layers) {
    m_partsOnTriangles = MakePairsOfPartsAndMeshes(m_dispatcher);
    // The cache keeps only the address; `m_filter` is declared before the world and so outlives
    // it.
    m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
    // Only active objects get their boxes refreshed. An obstacle's is worked out when it is added,
    // so one that moves has to be removed and added again.
    m_world.setForceUpdateAllAabbs(false);
    m_world.getSolverInfo().m_numIterations = k_solverIterations;
    // One island at a time: the solver stops iterating once an iteration changes no impulse, and islands gathered into
    // one batch (the engine's default, up to 128 bodies, contacts and joints) all went on while any one of them
    // changed. Each body gets the same impulses either way.
    m_world.getSolverInfo().m_minimumSolverBatchSize = 1;
}

// `m_obstacles` is declared after the world and so destroyed before it, while the world's
// destructor still visits the objects left in it.
Simulation::~Simulation() {
    for (auto& [id, obstacle] : m_obstacles)
        m_world.removeCollisionObject(&obstacle.object);
}

void Simulation::Add(Rigidbody& body) {
    body.Object().ForEachInDescendants<Collider>([&](const Collider& collider) {
        // A nested body keeps its own colliders. One that stood in the solver as an obstacle
        // leaves it, or the body would collide with its own copy.
        if (collider.AttachedBody() == &body) {
            ColliderProxy::Of(collider).AttachBody(body);
            RemoveObstacle(ColliderProxy::Of(collider));
        }
    });
    // Lets go of links that name this body, so that LinkJoints makes them anew with it.
    Unlink(body);
    // A joint of this body, or one whose other end was fixed to the world without it, may link now.
    m_jointsChanged = true;
    auto added = std::make_unique<DynamicBody>(body, m_world);
    // Goes after the bodies of equal depth: among depths 0, 1, 1, 2 a new 1 lands at index 3.
    const auto place =
        std::ranges::upper_bound(m_bodies, DepthOf(*added), {}, [](const auto& other) { return DepthOf(*other); });
    m_bodies.insert(place, std::move(added));
}

void Simulation::Remove(const Rigidbody& body) {
    if (DynamicBody* found = Find(&body)) {
        // The entry is erased last, as both calls still use the body it owns.
        Dissolve(*found);
        TakeBackSurroundings(*found);
        std::erase_if(m_bodies, [&](const auto& other) { return other.get() == found; });
    }
}

void Simulation::Add(const RagdollJoint& joint) {
    // Only the address is kept, so the joint has to be removed before it is destroyed.
    m_joints.push_back({&joint});
    m_jointsChanged = true;
}

void Simulation::Remove(const RagdollJoint& joint) {
    std::erase_if(m_joints, [&](const Joint& other) {
        const bool gone = other.owner == &joint;
        // The predicate runs once for each joint, so the count drops only for a removed one that
        // had a link.
        m_linkedJoints -= gone && other.link ? 1 : 0;
        return gone;
    });
}

void Simulation::NoteMoved(ColliderProxy& proxy) {
    // The obstacle is not shifted but taken out; the next awake body to come near adds it again.
    RemoveObstacle(proxy);
}

void Simulation::NoteReshaped(const ColliderProxy& proxy) {
    if (DynamicBody* body = proxy.trigger ? nullptr : Find(proxy.body))
        Dissolve(*body);
}

void Simulation::Forget(ColliderProxy& proxy) {
    NoteReshaped(proxy);
    RemoveObstacle(proxy);
    // Pairs hold bare pointers to the proxy, so they have to go with it.
    m_collisions.Forget(proxy);
}

void Simulation::Step(float deltaTime) {
    bool anyAwake = false;
    for (const auto& body : m_bodies) {
        if (body->RestsUntouched())
            continue;
        if (body->WasRescaled())
            Dissolve(*body);
        body->BeforeStep();
        if (body->IsAwake()) {
            // The world knows of no other still solids, so these must be in before it steps, or
            // the body would pass through them.
            AddObstaclesNear(*body, deltaTime);
            anyAwake = true;
        } else {
            TakeBackSurroundings(*body);
        }
        body->NoteLookedAt();
    }
    // Nothing is committed, so pairs at rest are not taken for parted, and `m_jointsChanged` stays
    // set until a step with a body awake.
    if (!anyAwake)
        return;
    if (std::exchange(m_jointsChanged, false))
        LinkJoints();
    // With no substeps allowed, Bullet takes the whole of deltaTime as one step.
    m_world.stepSimulation(deltaTime, 0);
    for (const auto& body : m_bodies) {
        if (body->IsAwake())
            UndoTunnelling(*body);
        body->AfterStep(deltaTime);
    }
    // Handlers may add or remove bodies, so they run after the loops over `m_bodies`.
    ReportCollisions();
}

// Parents come first in `m_bodies`, so placing one cannot shift a child already placed.
void Simulation::Present(float fraction) {
    for (const auto& body : m_bodies)
        body->Present(fraction);
}

bool Simulation::IsShowingMotion() const {
    return std::ranges::any_of(m_bodies, [](const auto& body) { return !body->IsShownAtRest(); });
}

DynamicBody* Simulation::Find(const Rigidbody* body) const {
    if (!body)
        return nullptr;
    const auto found = std::ranges::find_if(m_bodies, [&](const auto& other) { return &other->Owner() == body; });
    return found == m_bodies.end() ? nullptr : found->get();
}

/// A growing item's body is dissolved at each step of its growth, among the living characters' joints, whose
/// kinematic bones link nothing: only a joint let go needs linking again.
void Simulation::Unlink(const Rigidbody& body) {
    if (m_linkedJoints == 0)
        return;
    for (Joint& joint : m_joints) {
        if (joint.link &&
            (JointLink::BodyOf(*joint.owner) == &body || JointLink::ConnectedBodyOf(*joint.owner) == &body)) {
            // The joint stays in the list without a link, for LinkJoints to try again.
            joint.link.reset();
            --m_linkedJoints;
            m_jointsChanged = true;
        }
    }
}

void Simulation::Dissolve(DynamicBody& body) {
    if (!body.Solved())
        return;
    // The layer is read from the solver's body, so the neighbours are woken before it goes.
    if (const ColliderProxy* own = ProxyOf(*body.Solved()))
        WakeBodiesNear(body.Reach(0), own->Layer());
    Unlink(body.Owner());
    body.Dissolve();
}

void Simulation::LinkJoints() {
    for (Joint& joint : m_joints) {
        const Rigidbody* owner = JointLink::BodyOf(*joint.owner);
        // A joint passed over here is tried again the next time `m_jointsChanged` is set.
        if (joint.link || !owner || owner->IsKinematic())
            continue;
        if (DynamicBody* body = Find(owner)) {
            joint.link = std::make_unique<JointLink>(*joint.owner, *body,
                                                     Find(JointLink::ConnectedBodyOf(*joint.owner)), m_world);
            ++m_linkedJoints;
        }
    }
}

/// Characters are left out: they neither push bodies nor carry them. The solids come from those kept about the body,
/// in the order of a walk of the index, since a body awake mostly stays where it was.
template <typename Region, typename Visit>
void Simulation::ForEachObstacle(DynamicBody& body, const Region& region, const Bounds& reach, Visit visit) {
    // The body must be solved by now. Its proxy's layer picks the solids, so without a proxy it
    // meets none.
    const ColliderProxy* own = ProxyOf(*body.Solved());
    if (!own)
        return;
    const QueryFilter solids(m_filter.layers.MaskOf(own->Layer()), Triggers::Ignore);
    LendSurroundings(body);
    body.Surroundings()->ForEach(m_index, region, reach, solids, [&](ColliderProxy& proxy) {
        if (!proxy.ofCharacter && !proxy.IsDynamic())
            visit(proxy);
    });
}

/// The solver sweeps only bodies of a single convex shape.
void Simulation::UndoTunnelling(DynamicBody& body) {
    BoxSweep way = body.WayGone();
    const Bounds reach = SweepBounds(way);
    std::optional<SurfacePoint> first;
    ForEachObstacle(body, way, reach, [&](const ColliderProxy& proxy) {
        // The swept box gathers the candidates, but only the ray from its origin decides.
        const Ray ray{way.origin, way.direction};
        const auto* mesh = std::get_if<PlacedMesh>(&proxy.shape);
        if (const auto hit = mesh ? body.TrianglesSwept()->CastRay(proxy, *mesh, ray, way.length, reach)
                                  : CastRay(ray, way.length, proxy.shape)) {
            first = hit;
            // Later obstacles count only within the shortened way: after a hit at 0.8, one at 1.2
            // is missed. The last hit kept is thus the nearest.
            way.length = hit->distance;
        }
    });
    if (first)
        body.StopAt(*first);
}

void Simulation::AddObstaclesNear(DynamicBody& body, float deltaTime) {
    const Bounds reach = body.Reach(deltaTime);
    ForEachObstacle(body, reach, reach, [&](ColliderProxy& proxy) {
        if (std::exchange(proxy.inSolver, true))
            return;
        // A map's nodes stay put, so the world can keep the object's address while other obstacles
        // come and go.
        Obstacle& obstacle = m_obstacles[proxy.id];
        obstacle.shape = MakeFixedShape(proxy.shape);
        obstacle.object.setCollisionShape(obstacle.shape.shape.get());
        obstacle.object.setWorldTransform(obstacle.shape.pose);
        obstacle.object.setUserPointer(&proxy);
        // Being inactive, it has no box to refresh at each step, and its pair with a sleeping body
        // is not tested.
        obstacle.object.setActivationState(ISLAND_SLEEPING);
        // The solver multiplies the two sides' values, so these leave it to the body.
        obstacle.object.setFriction(1);
        obstacle.object.setRestitution(1);
        // Added last: the world reads the shape and pose for the box at once, and the filter
        // refuses a pair whose user pointer is null.
        m_world.addCollisionObject(&obstacle.object);
    });
}

namespace {

template <typename Kept>
void Lend(std::unique_ptr<Kept>& to, std::vector<std::unique_ptr<Kept>>& spare) {
    if (to)
        return;
    if (spare.empty()) {
        to = std::make_unique<Kept>();
        return;
    }
    to = std::move(spare.back());
    spare.pop_back();
}

template <typename Kept>
void TakeBack(std::unique_ptr<Kept>& from, std::vector<std::unique_ptr<Kept>>& spare) {
    // The move leaves `from` null, so taking back twice adds one spare.
    if (from)
        spare.push_back(std::move(from));
}

} // namespace

void Simulation::LendSurroundings(DynamicBody& body) {
    Lend(body.Surroundings(), m_spareSurroundings);
    Lend(body.TrianglesSwept(), m_spareTriangles);
}

void Simulation::TakeBackSurroundings(DynamicBody& body) {
    TakeBack(body.Surroundings(), m_spareSurroundings);
    if (body.TrianglesSwept())
        body.TrianglesSwept()->Forget();
    TakeBack(body.TrianglesSwept(), m_spareTriangles);
}

void Simulation::RemoveObstacle(ColliderProxy& proxy) {
    // Does nothing for a proxy that is no obstacle, so callers need not ask first.
    if (!std::exchange(proxy.inSolver, false))
        return;
    // The world holds the object's address, so it lets go before the entry is erased.
    m_world.removeCollisionObject(&m_obstacles.at(proxy.id).object);
    m_obstacles.erase(proxy.id);
    // A body asleep on the obstacle would otherwise stay hanging where it was.
    WakeBodiesNear(proxy.bounds, proxy.Layer());
}

void Simulation::WakeBodiesNear(const Bounds& bounds, int layer) {
    for (const auto& body : m_bodies) {
        const ColliderProxy* own = body->Solved() ? ProxyOf(*body->Solved()) : nullptr;
        if (own && m_filter.layers.Collide(own->Layer(), layer) && body->Reach(0).Intersects(bounds))
            body->Solved()->activate();
    }
}

void Simulation::ReportCollisions() {
    for (int i = 0; i < m_dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *m_dispatcher.getManifoldByIndexInternal(i);
        ColliderProxy* a = ProxyOf(*manifold.getBody0());
        ColliderProxy* b = ProxyOf(*manifold.getBody1());
        // One listening side is enough. A pair nobody hears is not recorded, so a handler added in
        // mid-touch gets its enter event at a later step.
        const bool heard =
            a && b &&
            (a->collider.OnCollisionEnterEvent.HasHandlers() || b->collider.OnCollisionEnterEvent.HasHandlers());
        if (heard && IsTouching(manifold))
            m_collisions.Add(*a, *b);
    }
    // No event marks the end of a touch, but the pair is still dropped, so touching again raises a
    // new enter event.
    m_collisions.Commit(&Collider::OnCollisionEnterEvent, nullptr);
}

} // namespace platform
