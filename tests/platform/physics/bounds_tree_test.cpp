#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/internal/bounds_tree.h"

namespace platform {
namespace {

using Tree = BoundsTree<int>;

Bounds Cube(Vector3 center) {
    return {center, Vector3::One()};
}

std::vector<int> Found(const Tree& tree, Vector3 at) {
    std::vector<int> found;
    tree.ForEach(Bounds{at, Vector3::One() * 0.01f}, [&](int& item) { found.push_back(item); });
    return found;
}

/// A leaf keeps room around where it was last moved to. A move that stays within it leaves the box and the changes
/// kept as they were; one beyond it moves the box, which the walks and the changes kept follow.
TEST(BoundsTreeTest, AMoveWithinALeafsRoomChangesNothingAndOneBeyondItMovesTheBox) {
    Tree tree;
    tree.TrackChanges();
    int item = 7;
    btDbvtNode* leaf = tree.Insert(Cube({}), &item);
    struct Case {
        float x;
        bool moves;
    };
    // A leaf is inserted without room; the first move gives it half a metre on every side.
    for (const Case& move :
         {Case{0.2f, true}, Case{0.6f, false}, Case{-0.2f, false}, Case{3, true}, Case{3.4f, false}}) {
        SCOPED_TRACE(move.x);
        const btDbvtVolume before = leaf->volume;
        const std::size_t changes = tree.ChangeCount();
        EXPECT_EQ(tree.Update(leaf, Tree::QueryBox(Cube({move.x, 0, 0}))), move.moves);
        EXPECT_EQ(leaf->volume.Mins() != before.Mins() || leaf->volume.Maxs() != before.Maxs(), move.moves);
        EXPECT_EQ(tree.ChangeCount(), changes + (move.moves ? 2 : 0));
        EXPECT_TRUE(leaf->volume.Contain(Tree::QueryBox(Cube({move.x, 0, 0}))));
    }
    EXPECT_EQ(Found(tree, {4.3f, 0, 0}), std::vector<int>{7});
    EXPECT_TRUE(Found(tree, {-1, 0, 0}).empty());
    // After the insert's box come the first move's boxes, then the box that the fourth move left and its new one.
    EXPECT_TRUE(tree.ChangedWithin(Cube({-1.1f, 0, 0}), 3));
    EXPECT_FALSE(tree.ChangedWithin(Cube({-1.1f, 0, 0}), 4));
}

/// The trees test a box against a query on the three axes at once: they must pass exactly the boxes that the library's
/// own test passes, whatever the unused fourth float of each corner holds.
TEST(BoundsTreeTest, ABoxTouchesAQueryExactlyWhereTheLibrarysTestSaysItIntersects) {
    const auto corner = [](float x, float y, float z, float unused) {
        btVector3 v(x, y, z);
        v.setW(unused);
        return v;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const btDbvtVolume query = btDbvtVolume::FromMM(corner(-1, -1, -1, nan), corner(1, 1, 1, -nan));
    // Each axis in turn: apart, touching at a face, overlapping, and a zero of the other sign at the face.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float low : {1.5f, 1.0f, 0.5f, -3.0f, -0.0f}) {
            for (const float unused : {0.0f, nan, -1e30f}) {
                SCOPED_TRACE(testing::Message() << "axis " << axis << " low " << low << " unused " << unused);
                btVector3 mins = corner(-0.5f, -0.5f, -0.5f, unused);
                btVector3 maxs = corner(0.5f, 0.5f, 0.5f, -unused);
                mins[axis] = low;
                maxs[axis] = low + (low == -3.0f ? 2.0f : 1.0f);
                const btDbvtVolume box = btDbvtVolume::FromMM(mins, maxs);
                EXPECT_EQ(Tree::Touches(box, query), Intersect(box, query));
                EXPECT_EQ(Tree::Touches(query, box), Intersect(query, box));
            }
        }
    }
    EXPECT_TRUE(Tree::Touches(btDbvtVolume::FromMM(corner(1, 0, 0, 0), corner(2, 0, 0, 0)), query));
    EXPECT_FALSE(Tree::Touches(btDbvtVolume::FromMM(corner(0, 0, 1.01f, 0), corner(0, 0, 2, 0)), query));
    EXPECT_FALSE(Tree::Touches(btDbvtVolume::FromMM(corner(0, nan, 0, 0), corner(0, 0, 0, 0)), query));
}

} // namespace
} // namespace platform
