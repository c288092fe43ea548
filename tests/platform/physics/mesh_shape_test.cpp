#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <gtest/gtest.h>

#include "platform/model/mesh.h"
#include "platform/physics/internal/bullet_shapes.h"
#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

struct Reported {
    std::array<btVector3, 3> corners;
    int index = 0;

    bool operator==(const Reported& other) const {
        return corners[0] == other.corners[0] && corners[1] == other.corners[1] && corners[2] == other.corners[2] &&
               index == other.index;
    }
};

class Recorder final : public btTriangleCallback {
public:
    void processTriangle(btVector3* triangle, int, int index) override {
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
    explicit MeshShapeTest(const OrientedBox& frame = {{}, Vector3::One(), Quaternion::Identity()})
        : m_mesh{std::make_shared<const MeshTree>(Hills(12)), frame}, m_shape(MakeFixedShape(m_mesh)) {}

    /// Whether the part is handed what a walk of the tree meets in the box around `center`.
    testing::AssertionResult AsksAsAWalk(Recorder& part, Vector3 center, Vector3 size) const {
        const Vector3 min = center - size / 2;
        const Vector3 max = center + size / 2;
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
    PlacedMesh m_mesh;
    BulletShape m_shape;
};

class PlacedMeshShapeTest : public MeshShapeTest {
protected:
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
            if (i == 0 && step % 40 == 39)
                center += Vector3{6, 0, -5};
            if (i == 0 && step >= 80)
                size = size * 3;
            ASSERT_TRUE(AsksAsAWalk(parts[i], center, size)) << "part " << i << ", step " << step;
        }
    }
}

TEST_F(MeshShapeTest, MorePartsThanItKeepsRegionsForStillGetWhatAWalkMeets) {
    std::vector<Recorder> parts(100);
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Vector3 center{static_cast<float>(i % 10) * 2 - 9, 0, static_cast<float>(i / 10) * 2 - 9};
            ASSERT_TRUE(AsksAsAWalk(parts[i], center, Vector3::One() * 0.8f)) << "part " << i << ", round " << round;
        }
    }
}

TEST_F(PlacedMeshShapeTest, ItsBoxInAnyPoseIsTheBoundsCarriedByThePose) {
    const btCollisionShape& shape = Shape();
    const Bounds bounds = BoundsOf(Mesh());
    constexpr float k_margin = 0.01f;
    for (const Vector3 euler : {Vector3{}, Vector3{0, 90, 0}, Vector3{180, 0, 90}, Vector3{17, -123, 61.5f}}) {
        const btTransform pose(ToBullet(Quaternion::Euler(euler)), {4.5f, -7, 0.25f});
        btVector3 min;
        btVector3 max;
        shape.getAabb(pose, min, max);
        btVector3 carriedMin;
        btVector3 carriedMax;
        btTransformAabb(ToBullet(bounds.extents), k_margin,
                        pose * btTransform(btQuaternion::getIdentity(), ToBullet(bounds.center)), carriedMin,
                        carriedMax);
        EXPECT_TRUE(min == carriedMin && max == carriedMax) << euler.x << ", " << euler.y << ", " << euler.z;
    }
}

} // namespace
} // namespace platform
