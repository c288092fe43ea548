#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/lanes.h"
#include "platform/physics/internal/bullet_math.h"

namespace platform {

/// A vector's axes in the first three lanes and zero in the fourth, for tests of boxes that work on the three axes at
/// once, each lane with the operations of one axis in their order.
inline Lanes AxisLanes(Vector3 v) {
    return Lanes{v.x, v.y, v.z, 0};
}

/// `yes` in the lanes where `mask` holds, `no` in the others.
inline Lanes SelectLanes(LaneMask mask, Lanes yes, Lanes no) {
    return std::bit_cast<Lanes>((mask & std::bit_cast<LaneMask>(yes)) | (~mask & std::bit_cast<LaneMask>(no)));
}

/// A corner of a box as four lanes, the fourth whatever the library keeps there.
inline Lanes CornerLanes(const btVector3& corner) {
    Lanes lanes;
    std::memcpy(&lanes, corner.m_floats, sizeof(lanes));
    return lanes;
}

/// A query's box as the trees test boxes against it, the three axes at once with the library's own comparisons (each
/// lower corner at most the query's upper, each upper at least its lower), so that it passes the same boxes.
class BoxReach {
public:
    explicit BoxReach(const btDbvtVolume& query)
        : m_low(CornerLanes(query.Mins())), m_high(CornerLanes(query.Maxs())) {}

    /// Inlined: walks and the loops over kept boxes ask it of every box.
    [[gnu::always_inline]] bool operator()(const btDbvtVolume& box) const {
        constexpr unsigned k_axes = 0b111;
        return (LaneBits((CornerLanes(box.Mins()) <= m_high) & (CornerLanes(box.Maxs()) >= m_low)) & k_axes) == k_axes;
    }

private:
    Lanes m_low;
    Lanes m_high;
};

/// A box carried along a line, as the trees see a ray or a cast. A visitor shortens `length` to stop looking beyond a
/// hit.
struct BoxSweep {
    Vector3 origin;
    Vector3 direction;
    float length = 0;
    Vector3 extents;
};

/// A tree of bounding boxes that point at items. Walking it allocates nothing and is safe on several threads.
template <typename Item>
class BoundsTree {
public:
    btDbvtNode* Insert(const Bounds& bounds, Item* item) {
        ++m_insertsSinceBalance;
        btDbvtNode* leaf = m_tree.insert(ToVolume(bounds), item);
        NoteChange(leaf->volume);
        return leaf;
    }

    void Remove(btDbvtNode* leaf) {
        NoteChange(leaf->volume);
        m_tree.remove(leaf);
    }

    /// Moves a leaf to the bounds whose `QueryBox` is `box`, leaving some slack around what has moved, so that the next
    /// small moves cost nothing. Returns whether the leaf's box changed: most moves stay within the room that it keeps.
    bool Update(btDbvtNode* leaf, const btDbvtVolume& box) {
        // The library's own first test, made here without the call.
        return !leaf->volume.Contain(box) && Reinsert(leaf, box);
    }

    /// Keeps the boxes of the leaves that are added, removed or moved from now on, so that a caller may keep what a
    /// walk found for as long as nothing changes within its region.
    void TrackChanges() { m_tracksChanges = true; }
    /// As `TrackChanges`, forgetting the older half of what is kept once it has grown to `most`.
    void TrackRecentChanges(std::size_t most) {
        m_tracksChanges = true;
        m_mostChanges = most;
        m_changes.reserve(most);
    }
    /// Counts every change noted, those forgotten too.
    std::uint64_t ChangesNoted() const { return m_changesForgotten + m_changes.size(); }
    /// Whether a change since `ChangesNoted` was `noted` is within `bounds`, or may have been.
    bool ChangedWithinSince(const Bounds& bounds, std::uint64_t noted) const {
        // Most walkers ask again before anything has changed.
        return noted < m_changesForgotten ||
               (noted != ChangesNoted() && ChangedWithin(bounds, noted - m_changesForgotten));
    }
    /// Of the changes kept from the `since`th on.
    bool ChangedWithin(const Bounds& bounds, std::size_t since = 0) const {
        const BoxReach reaches(ToVolume(bounds));
        return std::any_of(m_changes.begin() + static_cast<std::ptrdiff_t>(since), m_changes.end(), reaches);
    }
    std::size_t ChangeCount() const { return m_changes.size(); }
    void ForgetChanges(std::size_t count) {
        m_changes.erase(m_changes.begin(), m_changes.begin() + static_cast<std::ptrdiff_t>(count));
        m_changesForgotten += count;
    }

    /// Items that are inserted in rows, as a level's are, leave the tree lopsided.
    void BalanceIfGrown() {
        constexpr int k_fewInserts = 64;
        constexpr int k_bottomUpLeaves = 4;
        if (m_insertsSinceBalance < std::max(k_fewInserts, m_tree.m_leaves / 2))
            return;
        m_tree.optimizeTopDown(k_bottomUpLeaves);
        m_insertsSinceBalance = 0;
        ++m_balances;
    }
    /// How often the tree has been balanced, which puts its items in a new order.
    int Balances() const { return m_balances; }

    /// Visits the items whose boxes may reach into `bounds`: `visit(item)`, or `visit(item, box)` with the item's own
    /// box. A smaller query's items are those whose boxes `Touches` its box, in this order, since every node's box
    /// holds those below it. A visit that returns false ends the walk.
    template <typename Visit>
    void ForEach(const Bounds& bounds, Visit&& visit) const {
        Walk(m_tree.m_root, BoxReach(ToVolume(bounds)), visit);
    }

    /// A query's box, as the tree compares it with its nodes.
    static btDbvtVolume QueryBox(const Bounds& bounds) { return ToVolume(bounds); }
    static bool Touches(const btDbvtVolume& box, const btDbvtVolume& query) { return BoxReach(query)(box); }

    /// Whether a sweep may reach into a box, as the tree tests its nodes. It follows the sweep's `length` as a visitor
    /// shortens it.
    class SweepReach {
    public:
        explicit SweepReach(const BoxSweep& sweep)
            : m_sweep(sweep),
              m_origin(AxisLanes(sweep.origin)),
              m_extents(AxisLanes(sweep.extents)),
              m_inverse{Invert(sweep.direction.x), Invert(sweep.direction.y), Invert(sweep.direction.z), 0} {}

        /// The three axes' slabs at once, each lane with the operations of one axis in their order; the nearer and the
        /// farther side of each are chosen as `std::min` and `std::max` would choose them, then gathered axis by axis.
        bool operator()(const btDbvtVolume& box) const {
            const Lanes low = (CornerLanes(box.Mins()) - m_extents - m_origin) * m_inverse;
            const Lanes high = (CornerLanes(box.Maxs()) + m_extents - m_origin) * m_inverse;
            const Lanes nearer = SelectLanes(high < low, high, low);
            const Lanes farther = SelectLanes(low < high, high, low);
            float enter = 0;
            float leave = m_sweep.length;
            for (int axis = 0; axis < 3; ++axis) {
                enter = std::max(enter, nearer[axis]);
                leave = std::min(leave, farther[axis]);
            }
            return enter <= leave * k_roundingAllowance;
        }

    private:
        const BoxSweep& m_sweep;
        Lanes m_origin;
        Lanes m_extents;
        Lanes m_inverse;
    };

    /// As `ForEach` for a region, of the items that the sweep may reach as it stands when the walk comes to them.
    template <typename Visit>
    void ForEach(const BoxSweep& sweep, Visit&& visit) const {
        Walk(m_tree.m_root, SweepReach(sweep), visit);
    }

private:
    static constexpr float k_roundingAllowance = 1.00001f;
    /// Gives flat things a thickness, and keeps a ray that runs along a face inside the box.
    static constexpr float k_padding = 0.001f;

    static float Invert(float value) { return value == 0 ? BT_LARGE_FLOAT : 1 / value; }

    static btDbvtVolume ToVolume(const Bounds& bounds) {
        const btVector3 padding(k_padding, k_padding, k_padding);
        return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.extents) + padding);
    }

    template <typename Visit>
    static bool VisitLeaf(Visit& visit, const btDbvtNode& leaf) {
        Item& item = *static_cast<Item*>(leaf.data);
        if constexpr (std::is_invocable_v<Visit&, Item&, const btDbvtVolume&>) {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Item&, const btDbvtVolume&>, bool>)
                return visit(item, leaf.volume);
            visit(item, leaf.volume);
        } else {
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Item&>, bool>)
                return visit(item);
            visit(item);
        }
        return true;
    }

    /// Returns false once a visit has ended the walk.
    template <typename Reaches, typename Visit>
    static bool Walk(const btDbvtNode* node, const Reaches& reaches, Visit& visit) {
        for (; node && reaches(node->volume); node = node->childs[1]) {
            if (node->isleaf())
                return VisitLeaf(visit, *node);
            if (!Walk(node->childs[0], reaches, visit))
                return false;
        }
        return true;
    }

    /// Puts a leaf that has left its room back into the tree, with the slack. Kept out of line, so that the test in
    /// `Update` stays small where it is called.
    [[gnu::noinline]] bool Reinsert(btDbvtNode* leaf, btDbvtVolume box) {
        constexpr float k_slack = 0.5f;
        const btDbvtVolume before = leaf->volume;
        if (!m_tree.update(leaf, box, k_slack))
            return false;
        NoteChange(before);
        NoteChange(leaf->volume);
        return true;
    }

    void NoteChange(const btDbvtVolume& volume) {
        if (!m_tracksChanges)
            return;
        if (m_changes.size() == m_mostChanges)
            ForgetChanges(m_mostChanges / 2);
        m_changes.push_back(volume);
    }

    btDbvt m_tree;
    int m_insertsSinceBalance = 0;
    int m_balances = 0;
    bool m_tracksChanges = false;
    std::size_t m_mostChanges = SIZE_MAX;
    std::vector<btDbvtVolume> m_changes;
    std::uint64_t m_changesForgotten = 0;
};

} // namespace platform
