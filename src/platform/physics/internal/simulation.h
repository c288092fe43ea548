#pragma once

#include <map>

#include "platform/physics/internal/collider_index.h"
#include "platform/physics/internal/dynamic_body.h"
#include "platform/physics/internal/layer_matrix.h"
#include "platform/physics/internal/touch_list.h"

namespace platform {

/// Moves the dynamic bodies. The solver learns of other colliders only as a moving body comes near them, so the size of
/// a level costs nothing, and nor does a step in which all bodies sleep.
class Simulation {
public:
    Simulation(ColliderIndex& index, const LayerMatrix& layers);
    ~Simulation();

    void SetGravity(Vector3 gravity) { m_world.setGravity(ToBullet(gravity)); }

    void Add(Rigidbody& body);
    void Remove(const Rigidbody& body);
    void Add(const RagdollJoint& joint);
    void Remove(const RagdollJoint& joint);
    void NoteMoved(ColliderProxy& proxy);
    void NoteReshaped(const ColliderProxy& proxy);
    void Forget(ColliderProxy& proxy);

    void Step(float deltaTime);
    void Present(float fraction);
    /// Whether `Present` has any body to place.
    bool IsShowingMotion() const;

private:
    /// A collider that bodies bump into but cannot move.
    struct Obstacle {
        BulletShape shape;
        btCollisionObject object;
    };

    struct Joint {
        const RagdollJoint* owner;
        std::unique_ptr<JointLink> link;
    };

    /// The engine damps and integrates every body before it solves a step, the sleeping ones too, at no speed and to
    /// where they already are. This one moves only the bodies awake: a sleeping body's speeds are zero (the engine
    /// zeroes them at every step that it sleeps through) and the pose that the prediction writes is read again only
    /// after the body is predicted anew, once awake.
    class World final : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    private:
        void predictUnconstraintMotion(btScalar timeStep) override;
        /// Without a body swept against fast motion, the engine's prediction here is worked out and thrown away.
        void createPredictiveContacts(btScalar timeStep) override;
    };

    struct LayerFilter final : btOverlapFilterCallback {
        explicit LayerFilter(const LayerMatrix& layers) : layers(layers) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

        const LayerMatrix& layers;
    };

    DynamicBody* Find(const Rigidbody* body) const;
    void Unlink(const Rigidbody& body);
    void Dissolve(DynamicBody& body);
    void LinkJoints();
    void AddObstaclesNear(DynamicBody& body, float deltaTime);
    void UndoTunnelling(DynamicBody& body);
    /// `reach` holds all that the region may reach.
    template <typename Region, typename Visit>
    void ForEachObstacle(DynamicBody& body, const Region& region, const Bounds& reach, Visit visit);
    void LendSurroundings(DynamicBody& body);
    void TakeBackSurroundings(DynamicBody& body);
    void RemoveObstacle(ColliderProxy& proxy);
    /// Those that a solid of `layer` there might have held up.
    void WakeBodiesNear(const Bounds& bounds, int layer);
    void ReportCollisions();

    ColliderIndex& m_index;
    LayerFilter m_filter;
    static btDefaultCollisionConstructionInfo ContactPools();

    btDefaultCollisionConfiguration m_configuration{ContactPools()};
    btCollisionDispatcher m_dispatcher{&m_configuration};
    std::unique_ptr<btCollisionAlgorithmCreateFunc> m_partsOnTriangles;
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    World m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_configuration};
    /// By their proxies' ids.
    std::map<std::uint64_t, Obstacle> m_obstacles;
    /// Parents before their children.
    std::vector<std::unique_ptr<DynamicBody>> m_bodies;
    std::vector<Joint> m_joints;
    /// Those that no body awake holds: each body asleep gives its own back, so that there are only as many as there
    /// were bodies awake at once.
    std::vector<std::unique_ptr<NearbySolids>> m_spareSurroundings;
    std::vector<std::unique_ptr<SweptTriangles>> m_spareTriangles;
    /// Those of `m_joints` with a link.
    std::size_t m_linkedJoints = 0;
    bool m_jointsChanged = false;
    TouchList m_collisions;
};

} // namespace platform
