#include "physics_fixture.h"

#include "platform/base/random.h"
#include "platform/physics/internal/collider_proxy.h"
#include "platform/physics/internal/obstacle_cache.h"

namespace platform {
namespace {

class ObstacleCacheTest : public PhysicsTest {};

Walker AWalker(float radius) {
    return {{{0, radius, 0}, {0, 1.7f - radius, 0}, radius}, 0.02f, 0.35f, std::cos(50 * k_degreesToRadians)};
}

// A walker that roams keeps its region made anew again and again, and most of each new region overlaps the last. What
// it is handed must be what a search of the mesh's tree finds, in its order, and a gap that it takes from before must
// still hold for the capsule it has now, which grows and shrinks as it goes.
TEST_F(ObstacleCacheTest, HandsWhatASearchFindsWithGapsThatHoldWhereverTheRegionMoves) {
    MeshCollider& terrain =
        AddTerrain(12, [](float x, float z) { return 0.6f * std::sin(x * 1.3f) * std::cos(z * 1.1f); });
    terrain.Object().SetRotation(Quaternion::Euler(3, 25, -2));
    terrain.Object().SetLocalScale({0.7f, 1, 0.9f});
    RunFrames(2);
    const ColliderProxy& proxy = ColliderProxy::Of(terrain);
    const PlacedMesh& mesh = std::get<PlacedMesh>(proxy.shape);

    Random random(5);
    ObstacleCache cache;
    CapsuleMover mover;
    Vector3 feet{0, 0.2f, 0};
    float radius = 0.3f;
    int checked = 0;
    for (int stride = 0; stride < 600; ++stride) {
        if (stride % 50 == 25)
            radius = radius == 0.3f ? 0.45f : 0.3f;
        const Vector3 heading = (OnUnitSphere(random) - feet / 5).WithY(0).Normalized();
        feet += heading * random.Range(0.0f, 0.3f);
        feet.y = 0.6f * std::sin(feet.x * 1.3f) + random.Range(-0.2f, 0.4f);

        const Walker walker = AWalker(radius);
        mover.Reset(walker, feet);
        const Bounds body = BoundsOf(walker.body.MovedBy(feet));
        const Bounds reach{body.center, body.extents + Vector3::One() * 0.5f};
        const Bounds near{reach.center, {body.extents.x + 0.15f, reach.extents.y, body.extents.z + 0.15f}};
        cache.AddTriangles(proxy, mesh, reach, near, heading, mover);

        std::vector<Triangle> searched;
        mesh.tree->Tree().ForEach(mesh.ToLocal(near),
                                  [&](const Triangle& local) { searched.push_back(mesh.ToWorld(local)); });
        const std::optional<ObstacleCache::Kept> kept = cache.KeptWithin(proxy, mesh, near);
        ASSERT_TRUE(kept) << "stride " << stride;
        const btDbvtVolume query = BoundsTree<Triangle>::QueryBox(mesh.ToLocal(near));
        std::vector<Triangle> handed;
        for (const ObstacleCache::Part& part : kept->parts) {
            if (!BoundsTree<Triangle>::Touches(part.box, query))
                continue;
            handed.push_back(part.triangle);
            ASSERT_TRUE(part.gap) << "stride " << stride;
            const SurfacePoint now = mover.GapAt(FacedTriangle(part.triangle));
            EXPECT_LE(part.gap->distance + Dot(part.gap->normal, feet - part.from), now.distance + 1e-5f)
                << "stride " << stride;
            ++checked;
        }
        ASSERT_EQ(handed.size(), searched.size()) << "stride " << stride;
        for (std::size_t i = 0; i < handed.size(); ++i)
            ASSERT_TRUE(SameBits(handed[i], searched[i])) << "stride " << stride << ", triangle " << i;
    }
    EXPECT_GT(checked, 3000);
}

} // namespace
} // namespace platform
