/*
 * Checks the collision shape made for a placed mesh against a plain walk of the mesh's tree.
 * Walked gives the triangles that a box meets; the first tests ask the shape for the same box
 * through a Recorder and expect the same triangles in the same order. The contact tests then put a
 * Body against the shape and against WalkedMesh, which hands over what the walk finds, and compare
 * the contact points without tolerance. Since the shape and the dispatcher's pair code may answer
 * from what they kept, many questions are repeated, moved slightly or asked of a new mesh.
 */
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "platform/model/mesh.h"
#include "platform/physics/internal/bullet_shapes.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

struct Reported {
    std::array<btVector3, 3> corners;
    int index = 0;

    // Corners are compared without tolerance, so a triangle placed by slightly different
    // arithmetic counts as a difference.
    bool operator==(const Reported& other) const {
        return corners[0] == other.corners[0] && corners[1] == other.corners[1] && corners[2] == other.corners[2] &&
               index == other.index;
    }
};

class Recorder final : public btTriangleCallback {
public:
    void processTriangle(btVector3* triangle, int, int index) override {
        // The corners are copied, since the array belongs to the caller and may be reused after
        // the call.
        reported.push_back({{triangle[0], triangle[1], triangle[2]}, index});
    }

    std::vector<Reported> reported;
};

/// Hills of one-metre squares, so that a box meets a different few triangles wherever it goes.
Mesh Hills(int halfSize) {
    Mesh mesh;
    const auto row = static_cast<std::uint32_t>(2 * halfSize + 1);
    for (int z = -halfSize; z <= halfSize; ++z) {
        for (int x = -halfSize; x <= halfSize; ++x) {
            const auto i = static_cast<std::uint32_t>(mesh.positions.size());
            const float height = std::sin(static_cast<float>(x) * 0.7f) + std::cos(static_cast<float>(z) * 0.4f);
            mesh.positions.push_back({static_cast<float>(x), height, static_cast<float>(z)});
            // Each vertex past the first row and column closes the square behind it with two
            // triangles. For halfSize 12 a row has 25 vertices, and vertex 26 gives {0, 25, 26}
            // and {0, 26, 1}. The test also keeps the unsigned subtractions from going below zero.
            if (x > -halfSize && z > -halfSize)
                mesh.indices.insert(mesh.indices.end(), {i - row - 1, i - 1, i, i - row - 1, i, i - row});
        }
    }
    return mesh;
}

/// What a walk of the mesh's tree meets in the box, as the solver is to be given it.
std::vector<Reported> Walked(const PlacedMesh& mesh, Vector3 min, Vector3 max) {
    std::vector<Reported> walked;
    const Triangle* first = mesh.tree->Triangles().data();
    // The search is made in the mesh's own space and its results are carried to the world. The
    // lambda must take the triangle by reference: its index is its address less that of the first
    // in the tree's array, which a copy would not give.
    mesh.tree->Tree().ForEach(mesh.ToLocal(Bounds::FromMinMax(min, max)), [&](const Triangle& local) {
        const Triangle triangle = mesh.ToWorld(local);
        walked.push_back(
            {{ToBullet(triangle.a), ToBullet(triangle.b), ToBullet(triangle.c)}, static_cast<int>(&local - first)});
    });
    return walked;
}

/// A mesh as the solver is given it, and what it hands a part that asks of it.
class MeshShapeTest : public testing::Test {
protected:
    // The default frame leaves the hills where they are; derived fixtures pass one that moves,
    // scales and turns them.
    explicit MeshShapeTest(const OrientedBox& frame = {{}, Vector3::One(), Quaternion::Identity()})
        : m_mesh{std::make_shared<const MeshTree>(Hills(12)), frame}, m_shape(MakeFixedShape(m_mesh)) {}

    /// Whether the part is handed what a walk of the tree meets in the box around `center`.
    testing::AssertionResult AsksAsAWalk(Recorder& part, Vector3 center, Vector3 size) const {
        const Vector3 min = center - size / 2;
        const Vector3 max = center + size / 2;
        // Tests hand in the same recorder step after step, as one part would ask. Only the last
        // answer is to be compared, so the earlier one is dropped.
        part.reported.clear();
        static_cast<const btConcaveShape&>(*m_shape.shape).processAllTriangles(&part, ToBullet(min), ToBullet(max));
        if (part.reported == Walked(m_mesh, min, max))
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << part.reported.size() << " triangles handed, " << Walked(m_mesh, min, max).size() << " walked";
    }

    const btCollisionShape& Shape() const { return *m_shape.shape; }
    const PlacedMesh& Mesh() const { return m_mesh; }

private:
    // Must stay declared before the shape, which the constructor makes from it.
    PlacedMesh m_mesh;
    BulletShape m_shape;
};

class PlacedMeshShapeTest : public MeshShapeTest {
protected:
    // The negative z mirrors the mesh, so this frame tries a reflection along with uneven scale
    // and a turn.
    PlacedMeshShapeTest() : MeshShapeTest({{3, -1, 2}, {1.5f, 1, -0.8f}, Quaternion::Euler(0, 30, 0)}) {}
};

/// A part's box over the steps: it drifts by `step` a step from `start`, `size` wide.
struct Path {
    Vector3 start;
    Vector3 step;
    Vector3 size;
};

TEST_F(PlacedMeshShapeTest, HandsWhatAWalkOfTheTreeMeetsAsPartsRestDriftJumpAndGrow) {
    const Path paths[] = {
        {{0, 0, 0}, {}, {0.5f, 0.5f, 0.5f}},                     // at rest, jumping away now and then
        {{2, 0, 1}, {0.003f, -0.001f, 0.002f}, {0.3f, 2, 0.3f}}, // slow, leaving what it kept now and then
        {{-4, 0, 3}, {0.4f, 0, -0.3f}, {1, 1, 1}},               // fast, in new triangles at every step
        {{5, 5, 5}, {}, {0.2f, 0.2f, 0.2f}},                     // above the hills, meeting nothing
    };
    std::vector<Recorder> parts(std::size(paths));
    for (int step = 0; step < 120; ++step) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Vector3 center = paths[i].start + paths[i].step * static_cast<float>(step);
            Vector3 size = paths[i].size;
            // The part at rest jumps at steps 39, 79 and 119 and is back a step later, so what was
            // kept for either place must not be given for the other. From step 80 its box is 1.5
            // wide instead of 0.5, more than was kept for the small one.
            if (i == 0 && step % 40 == 39)
                center += Vector3{6, 0, -5};
            if (i == 0 && step >= 80)
                size = size * 3;
            // The fast path has drifted 47.6 along x by the last step, far off the hills, so it
            // also covers going from some triangles to none.
            ASSERT_TRUE(AsksAsAWalk(parts[i], center, size)) << "part " << i << ", step " << step;
        }
    }
}

TEST_F(MeshShapeTest, MorePartsThanItKeepsRegionsForStillGetWhatAWalkMeets) {
    std::vector<Recorder> parts(100);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // A grid of ten by ten places, 2 apart: part 37 is at x = 7 * 2 - 9 = 5 and z = 3 * 2
            // - 9 = -3. The boxes are 0.8 wide and do not overlap, and from the second round on a
            // part asks again after 99 others have.
            const Vector3 center{static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2 - 9};
            ASSERT_TRUE(AsksAsAWalk(parts[i], center, Vector3::One() * 0.8f)) << "part " << i << ", round " << round;
        }
    }
}

TEST_F(PlacedMeshShapeTest, ItsBoxInAnyPoseIsTheBoundsCarriedByThePose) {
    const btCollisionShape& shape = Shape();
    const Bounds bounds = BoundsOf(Mesh());
    // Has to match the margin that the shape adds around its bounds, because the boxes are
    // compared exactly.
    constexpr float k_margin = 0.01f;
    for (const Vector3 euler : {Vector3{}, Vector3{0, 90, 0}, Vector3{180, 0, 90}, Vector3{17, -123, 61.5f}}) {
        const btTransform pose(ToBullet(Quaternion::Euler(euler)), {4.5f, -7, 0.25f});
        btVector3 min;
        btVector3 max;
        shape.getAabb(pose, min, max);
        btVector3 carriedMin;
        btVector3 carriedMax;
        // Bullet takes half extents about the origin of the transform, so the centre of the bounds
        // is put into the transform as a shift applied before the pose. A turn of 90 degrees about
        // y, for example, swaps the x and z extents.
        btTransformAabb(ToBullet(bounds.extents), k_margin,
                        pose * btTransform(btQuaternion::getIdentity(), ToBullet(bounds.center)), carriedMin,
                        carriedMax);
        EXPECT_TRUE(min == carriedMin && max == carriedMax) << euler.x << ", " << euler.y << ", " << euler.z;
    }
}

/// The mesh as a walk of its tree hands it, every triangle met to every search.
class WalkedMesh final : public btConcaveShape {
public:
    WalkedMesh(const PlacedMesh& mesh, const btCollisionShape& shape) : m_mesh(mesh), m_shape(shape) {
        // The dispatcher chooses its algorithm by shape type. Taking the real shape's type puts
        // both meshes through the same pair code, so that a difference comes from the triangles
        // handed over.
        m_shapeType = shape.getShapeType();
    }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
        // The loop variable is not const because Bullet's callback takes a pointer to corners that
        // it may change; they belong to the temporary list.
        for (Reported& walked : Walked(m_mesh, FromBullet(min), FromBullet(max)))
            callback->processTriangle(walked.corners.data(), 0, walked.index);
    }

    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        m_shape.getAabb(pose, min, max);
    }
    // The frame's scale is already in the walked corners, so scaling is ignored here and reported
    // as one.
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return m_unitScale; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Walked"; }

private:
    const PlacedMesh& m_mesh;
    const btCollisionShape& m_shape;
    btVector3 m_unitScale{1, 1, 1};
};

struct ContactPoint {
    btVector3 onMesh;
    btVector3 normal;
    btScalar distance = 0;
    int triangle = 0;
    int meshPart = 0;

    // Exact comparison, triangle index included: the same point found on a neighbouring triangle
    // is a difference.
    bool operator==(const ContactPoint& other) const {
        return onMesh == other.onMesh && normal == other.normal && distance == other.distance &&
               triangle == other.triangle && meshPart == other.meshPart;
    }
};

/// A body of one part at rest, as the simulation makes them, with what its pair with a mesh finds.
class Body {
public:
    Body(const Shape& part, const btTransform& pose) : m_part(MakeMovingShape(part)) {
        m_compound.addChildShape(m_part.pose, m_part.shape.get());
        m_object.setCollisionShape(&m_compound);
        m_object.setWorldTransform(pose);
    }

    /// The points that the solver's pair of the body and the mesh finds in one step, the pair made either way round.
    std::vector<ContactPoint> ContactsWith(const btCollisionObject& mesh, btCollisionDispatcher& dispatcher,
                                           bool meshFirst = false) const {
        const btCollisionObjectWrapper body(nullptr, &m_compound, &m_object, m_object.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper other(nullptr, mesh.getCollisionShape(), &mesh, mesh.getWorldTransform(), -1,
                                             -1);
        const btCollisionObjectWrapper* first = meshFirst ? &other : &body;
        const btCollisionObjectWrapper* second = meshFirst ? &body : &other;
        // The pair is asked for directly, without a world or a broadphase. It is a new algorithm
        // at each call with no manifold passed in, so no points carry over in a manifold from an
        // earlier call.
        btCollisionAlgorithm* pair = dispatcher.findAlgorithm(first, second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(first, second);
        pair->processCollision(first, second, btDispatcherInfo(), &result);
        btManifoldArray manifolds;
        pair->getAllContactManifolds(manifolds);
        std::vector<ContactPoint> points;
        for (int i = 0; i < manifolds.size(); ++i) {
            for (int j = 0; j < manifolds[i]->getNumContacts(); ++j) {
                const btManifoldPoint& point = manifolds[i]->getContactPoint(j);
                // The B side of the point is read whichever way the pair was made, so lists may be
                // compared only if they were made with the same `meshFirst`.
                points.push_back({point.m_positionWorldOnB, point.m_normalWorldOnB, point.m_distance1, point.m_index1,
                                  point.m_partId1});
            }
        }
        // The algorithm lives in memory from the dispatcher, so it is destroyed by hand and then
        // given back, not deleted. The points must be copied out before this, since the manifolds
        // go with it.
        pair->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair);
        return points;
    }

    const btCollisionObject& Object() const { return m_object; }

private:
    BulletShape m_part;
    // False turns off the compound's tree of child boxes, which a single child does not need.
    btCompoundShape m_compound{false};
    btRigidBody m_object{0, nullptr, nullptr};
};

/// The solver's pairs of bodies and the mesh, beside the same pairs with the mesh handing every triangle walked.
class MeshContactTest : public PlacedMeshShapeTest {
protected:
    // A second shape is made from the base fixture's mesh. The walked mesh refers to that shape,
    // so the shape must be declared before it, and the dispatcher, a member declared earlier
    // still, is ready when the pairs are made with it.
    MeshContactTest()
        : m_shape(MakeFixedShape(Mesh())),
          m_walked(Mesh(), *m_shape.shape),
          m_partsOnTriangles(MakePairsOfPartsAndMeshes(m_dispatcher)) {
        m_mesh.setCollisionShape(m_shape.shape.get());
        m_walkedMesh.setCollisionShape(&m_walked);
    }

    /// The height of the mesh's surface below a point, from its triangles.
    float GroundBelow(Vector3 point) const {
        // Returned as it is where no triangle lies over or under the point. The point's y is not
        // read: the highest surface at its x and z is the answer.
        float ground = -100;
        for (const Triangle& local : Mesh().tree->Triangles()) {
            if (const std::optional<float> height = HeightOver(Mesh().ToWorld(local), point))
                ground = std::max(ground, *height);
        }
        return ground;
    }

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btCollisionObject m_mesh;
    btCollisionObject m_walkedMesh;

private:
    static std::optional<float> HeightOver(const Triangle& triangle, Vector3 point) {
        // Twice the signed area of a, b, p seen along y.
        const auto cross = [](Vector3 a, Vector3 b, Vector3 p) {
            return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        };
        const float area = cross(triangle.a, triangle.b, triangle.c);
        // A triangle seen edge-on has no single height at a point, and its area would be a divisor
        // near zero.
        if (std::abs(area) < 1e-6f)
            return std::nullopt;
        // Weights of the corners. Dividing by the signed area cancels the sign, so the winding
        // does not matter. With a, b, c at (0, 0), (1, 0), (0, 1) in x and z and heights 0, 1, 2,
        // the point (0.25, 0.25) has weights 0.5, 0.25, 0.25 and height 0.75.
        const float u = cross(triangle.b, triangle.c, point) / area;
        const float v = cross(triangle.c, triangle.a, point) / area;
        const float w = 1 - u - v;
        // Points on an edge pass, so a place on a seam between triangles still finds its ground.
        if (u < 0 || v < 0 || w < 0)
            return std::nullopt;
        return u * triangle.a.y + v * triangle.b.y + w * triangle.c.y;
    }

    BulletShape m_shape;
    WalkedMesh m_walked;
    // Made with the dispatcher and held for as long as the fixture lives; being declared later, it
    // goes before the dispatcher does.
    std::unique_ptr<btCollisionAlgorithmCreateFunc> m_partsOnTriangles;
};

TEST_F(MeshContactTest, PartsFindTheSameContactsAsWithEveryTriangleTheirBoxesMeet) {
    struct Part {
        const char* name;
        // The namespace is spelled out because the fixture's method Shape() hides the type of that
        // name.
        platform::Shape shape;
        float below; // from its pose's origin to its lowest point, upright
    };
    const Part parts[] = {
        {"box", OrientedBox{{}, {0.3f, 0.15f, 0.2f}, Quaternion::Identity()}, 0.15f},
        {"capsule", Capsule{{0, -0.3f, 0}, {0, 0.3f, 0}, 0.1f}, 0.4f},
        {"sphere", Capsule{{}, {}, 0.25f}, 0.25f},
        {"long box", OrientedBox{{0.2f, 0, 0}, {1.2f, 0.05f, 0.05f}, Quaternion::Identity()}, 0.05f},
    };
    std::size_t contacts = 0;
    for (const Part& part : parts) {
        for (const Vector3 euler : {Vector3{}, Vector3{25, 40, -10}, Vector3{90, 0, 45}}) {
            for (const float x : {-3.3f, 0.4f, 2.1f, 5.8f}) {
                for (const float z : {-2.6f, 1.2f, 4.5f}) {
                    // Sunk in, resting, hovering within and beyond the contacts' reach, and well clear.
                    for (const float clearance : {-0.05f, 0.0f, 0.004f, 0.015f, 0.03f, 0.5f}) {
                        // Puts the lowest point of an upright part at `clearance` over the
                        // surface. Turned parts reach more or less far down, so for them the same
                        // figures give other depths.
                        const float height = GroundBelow({x, 0, z}) + part.below + clearance;
                        const Body body(part.shape,
                                        btTransform(ToBullet(Quaternion::Euler(euler)), btVector3(x, height, z)));
                        const std::vector<ContactPoint> found = body.ContactsWith(m_mesh, m_dispatcher);
                        ASSERT_TRUE(found == body.ContactsWith(m_walkedMesh, m_dispatcher))
                            << part.name << " at " << x << ", " << z << ", " << clearance << " over the ground";
                        contacts += found.size();
                    }
                }
            }
        }
    }
    // Two empty lists are equal too, so the comparison proves something only if contacts were
    // found.
    EXPECT_GT(contacts, 100u);
}

TEST_F(MeshContactTest, PartsAskedAgainFindTheEngineOwnContacts) {
    btDefaultCollisionConfiguration engineConfiguration;
    // Has Bullet's stock algorithms, while the fixture's dispatcher was also given to
    // MakePairsOfPartsAndMeshes. The expected points come from this one.
    btCollisionDispatcher engine(&engineConfiguration);
    const platform::Shape parts[] = {
        OrientedBox{{}, {0.3f, 0.15f, 0.2f}, Quaternion::Identity()},
        Capsule{{0, -0.3f, 0}, {0, 0.3f, 0}, 0.1f},
    };
    std::size_t contacts = 0;
    for (const platform::Shape& part : parts) {
        for (const Vector3 euler : {Vector3{}, Vector3{25, 40, -10}, Vector3{90, 0, 45}}) {
            for (const float x : {-3.3f, 0.4f, 2.1f}) {
                // Poses a hair apart, each asked twice in a row: the second is answered from the first.
                for (const float sunk : {0.30f, 0.301f, 0.2f, 0.1f}) {
                    const float height = GroundBelow({x, 0, 1.2f}) + 0.3f - sunk;
                    const Body body(part, btTransform(ToBullet(Quaternion::Euler(euler)), btVector3(x, height, 1.2f)));
                    // Our own mesh hands the part the same triangles again, and their points kept, with the mesh on
                    // either side of the pair.
                    for (const bool meshFirst : {false, true}) {
                        const std::vector<ContactPoint> expected = body.ContactsWith(m_walkedMesh, engine, meshFirst);
                        // The walked mesh goes first and ours second, three times each, so an
                        // answer kept from one mesh would also show if it were wrong for the
                        // other.
                        for (const btCollisionObject* mesh : {&m_walkedMesh, &m_mesh}) {
                            for (int time = 0; time < 3; ++time)
                                ASSERT_TRUE(body.ContactsWith(*mesh, m_dispatcher, meshFirst) == expected)
                                    << x << ", " << sunk << ", asked " << time + 1 << " times"
                                    << (mesh == &m_mesh ? " of our mesh" : "") << (meshFirst ? ", mesh first" : "");
                        }
                        contacts += expected.size();
                    }
                }
            }
        }
    }
    EXPECT_GT(contacts, 20u);
}

TEST_F(MeshContactTest, AMeshMadeWhereAnotherWasGivesItsOwnContactsToAPartAskingAgain) {
    const Vector3 at{0.4f, 0, 1.2f};
    const Body body(OrientedBox{{}, {0.3f, 0.15f, 0.2f}, Quaternion::Identity()},
                    btTransform(btQuaternion::getIdentity(), ToBullet(at + Vector3{0, GroundBelow(at) + 0.15f, 0})));
    const auto placed = [&](float lift) {
        // The tree is shared and only the frame differs, so the triangles have the same indices in
        // every mesh and just the heights tell them apart.
        return PlacedMesh{Mesh().tree, {{3, -1 + lift, 2}, {1.5f, 1, -0.8f}, Quaternion::Euler(0, 30, 0)}};
    };
    const auto contactsOn = [&](btCollisionShape& shape) {
        btCollisionObject object;
        object.setCollisionShape(&shape);
        return body.ContactsWith(object, m_dispatcher);
    };
    // Each mesh is made as the last goes, most likely where it was, and the part asks of it as it asked of the last,
    // twice.
    std::optional<BulletShape> asked;
    std::size_t contacts = 0;
    for (const float lift : {0.0f, 0.01f, -0.002f, 0.004f, 0.0f}) {
        const PlacedMesh mesh = placed(lift);
        const BulletShape walkedShape = MakeFixedShape(mesh);
        WalkedMesh walked(mesh, *walkedShape.shape);
        const std::vector<ContactPoint> expected = contactsOn(walked);
        // The old shape has to go before the new one is made, or the two would exist together and
        // could not share an address. The expected points are worked out earlier so that nothing
        // else is made in between.
        asked.reset();
        asked = MakeFixedShape(mesh);
        for (int time = 0; time < 2; ++time)
            ASSERT_TRUE(contactsOn(*asked->shape) == expected)
                << "lifted by " << lift << ", asked " << time + 1 << " times";
        contacts += expected.size();
    }
    EXPECT_GT(contacts, 0u);
}

/// A search for contacts, recording the triangles that it is handed.
class ContactSearch final : public btConvexTriangleCallback {
public:
    ContactSearch(btDispatcher& dispatcher, const btCollisionObjectWrapper& part, const btCollisionObjectWrapper& mesh)
        : btConvexTriangleCallback(&dispatcher, &part, &mesh, false) {}

    void processTriangle(btVector3*, int, int index) override { handed.push_back(index); }

    std::vector<int> handed;
};

/// Whether the triangles handed are among those walked, in the walk's order.
bool InWalkOrder(const std::vector<int>& handed, const std::vector<int>& walked) {
    auto next = walked.begin();
    for (const int index : handed) {
        next = std::find(next, walked.end(), index);
        if (next == walked.end())
            return false;
        // Moves past the match, so a triangle handed twice but walked once is not accepted.
        ++next;
    }
    return true;
}

TEST_F(MeshContactTest, ASearchForContactsIsHandedOnlyTrianglesNearItsBox) {
    const Body body(OrientedBox{{}, {0.2f, 0.2f, 0.2f}, Quaternion::Identity()}, btTransform::getIdentity());
    const btCollisionObjectWrapper part(nullptr, body.Object().getCollisionShape(), &body.Object(),
                                        body.Object().getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper mesh(nullptr, m_mesh.getCollisionShape(), &m_mesh, m_mesh.getWorldTransform(), -1,
                                        -1);
    const auto& shape = static_cast<const btConcaveShape&>(*m_mesh.getCollisionShape());
    std::size_t walked = 0;
    std::size_t handed = 0;
    for (const float x : {-4.0f, -1.5f, 0.5f, 3.0f}) {
        for (const float z : {-3.5f, 0.0f, 2.5f}) {
            // A thin box on the ground, and a hand above it, where the triangles that its box meets slope away.
            for (const float above : {0.0f, 0.1f}) {
                const Vector3 center{x, GroundBelow({x, 0, z}) + above, z};
                const Vector3 min = center - Vector3{0.3f, 0.02f, 0.3f};
                const Vector3 max = center + Vector3{0.3f, 0.02f, 0.3f};
                ContactSearch search(m_dispatcher, part, mesh);
                shape.processAllTriangles(&search, ToBullet(min), ToBullet(max));
                std::vector<int> walkedIndices;
                for (const Reported& triangle : Walked(Mesh(), min, max))
                    walkedIndices.push_back(triangle.index);
                EXPECT_TRUE(InWalkOrder(search.handed, walkedIndices)) << x << ", " << z;
                // The thin box on the ground cuts the surface, so it must get something. The one
                // 0.1 higher may rightly get nothing.
                if (above == 0)
                    EXPECT_FALSE(search.handed.empty()) << x << ", " << z;
                walked += walkedIndices.size();
                handed += search.handed.size();
            }
        }
    }
    // Compared as sums, since at a single place each triangle met may be near enough to be handed
    // over.
    EXPECT_LT(handed, walked);
}

} // namespace
} // namespace platform
