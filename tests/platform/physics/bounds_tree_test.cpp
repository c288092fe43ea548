#include <gtest/gtest.h>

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

} // namespace
} // namespace platform
