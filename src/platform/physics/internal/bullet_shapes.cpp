#include "platform/physics/internal/bullet_shapes.h"

#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/physics/internal/mesh_tree.h"

namespace platform {
namespace {

constexpr float k_leastHalfSize = 0.02f;
constexpr float k_margin = 0.01f;

/// A part of a moving body, whose box reaches a little past it. The solver keeps a pair of a body's parts and what
/// they touch only while their boxes overlap, and it lifts a body resting on another out of it by a hair now and then:
/// with boxes that end at the surface the body lost its footing for a step each time, fell, and began its rest anew,
/// so that a stack of two never slept. The reach matches the distance at which contacts are kept.
template <typename Base>
class Padded final : public Base {
public:
    using Base::Base;

    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        constexpr float k_reach = 0.01f;
        Base::getAabb(pose, min, max);
        min -= btVector3(k_reach, k_reach, k_reach);
        max += btVector3(k_reach, k_reach, k_reach);
    }
};

/// The triangles about each part of a body that asks of a mesh, kept from step to step while the part's box stays
/// within them: a part at rest or slow asks for the same few triangles at every step. Any region kept that holds a
/// search serves it alike, so a part is known only as a guess by the callback it asks with: the solver makes those
/// anew as it makes its pairs anew, and one made where another was let go takes its address.
class TrianglesByAsker {
public:
    /// Triangles that hold all that a search's box `query` of the mesh's space may meet, `bounds` in the world.
    const KeptTriangles& For(const void* asker, const PlacedMesh& mesh, const btDbvtVolume& query,
                             const Bounds& bounds) {
        Entry& entry = Holding(asker, query);
        entry.lastAsked = ++m_asked;
        if (!entry.triangles.Holds(query)) {
            // Grown about the same centre, the region's box holds the query's, in the tree's form as well.
            entry.asker = asker;
            entry.triangles.Keep(mesh, mesh.ToLocal({bounds.center, bounds.extents + Vector3::One() * k_keptBeyond}));
        }
        return entry.triangles;
    }

private:
    /// How far past a part's box the triangles are kept, so that a part at rest or slow keeps them for many steps.
    static constexpr float k_keptBeyond = 0.1f;
    /// Regions kept at once; past this, the one asked for longest ago gives way.
    static constexpr std::size_t k_mostEntries = 32;

    struct Entry {
        const void* asker = nullptr;
        std::uint64_t lastAsked = 0;
        KeptTriangles triangles;
    };

    /// The asker's own entry if it holds the query, else any that does, else the one to keep the query's triangles in.
    Entry& Holding(const void* asker, const btDbvtVolume& query) {
        const auto own = std::ranges::find(m_entries, asker, &Entry::asker);
        if (own != m_entries.end() && own->triangles.Holds(query))
            return *own;
        const auto other =
            std::ranges::find_if(m_entries, [&](const Entry& entry) { return entry.triangles.Holds(query); });
        if (other != m_entries.end())
            return *other;
        return own != m_entries.end() ? *own : Vacant();
    }

    /// Room is made for all the entries at once, so that the mesh allocates for each only what it keeps.
    Entry& Vacant() {
        if (m_entries.size() < k_mostEntries) {
            m_entries.reserve(k_mostEntries);
            return m_entries.emplace_back();
        }
        return *std::ranges::min_element(m_entries, {}, &Entry::lastAsked);
    }

    std::vector<Entry> m_entries;
    std::uint64_t m_asked = 0;
};

/// How much further than the contacts' reach a triangle must lie from a part's box to be passed over: room for the
/// rounding of the test below and of the solver's own distances, far more than either needs at the island's size.
constexpr btScalar k_reachRounding = 1e-3f;

/// Whether a triangle's corners, projected on an axis at `a`, `b` and `c`, all lie past a box's `radius` on it, on one
/// side.
bool Beyond(btScalar a, btScalar b, btScalar c, btScalar radius) {
    return std::min(std::min(a, b), c) > radius || std::max(std::max(a, b), c) < -radius;
}

/// Whether the axes across an edge from `start` and each of the box's axes part the triangle from the box whose half
/// sizes are `half`. The edge's two ends project alike on such an axis, so only its start and the corner `opposite` it
/// are projected.
bool PartedAcross(const btVector3& edge, const btVector3& start, const btVector3& opposite, const btVector3& half) {
    const btVector3 size = edge.absolute();
    const btScalar alongX = edge.y() * start.z() - edge.z() * start.y();
    const btScalar alongY = edge.z() * start.x() - edge.x() * start.z();
    const btScalar alongZ = edge.x() * start.y() - edge.y() * start.x();
    return Beyond(alongX, alongX, edge.y() * opposite.z() - edge.z() * opposite.y(),
                  half.y() * size.z() + half.z() * size.y()) ||
           Beyond(alongY, alongY, edge.z() * opposite.x() - edge.x() * opposite.z(),
                  half.x() * size.z() + half.z() * size.x()) ||
           Beyond(alongZ, alongZ, edge.x() * opposite.y() - edge.y() * opposite.x(),
                  half.x() * size.y() + half.y() * size.x());
}

/// Whether a triangle may come within `reach` of the box from `min` to `max`. False only where an axis parts the
/// triangle from the box grown by `reach` on every side, which holds all within `reach` of the box: one of the box's
/// axes, the triangle's normal, or the cross of one of the box's axes with an edge.
bool MayReach(const btVector3* triangle, const btVector3& min, const btVector3& max, btScalar reach) {
    const btVector3 center = (min + max) * btScalar(0.5);
    const btVector3 half = (max - min) * btScalar(0.5) + btVector3(reach, reach, reach);
    const btVector3 corners[] = {triangle[0] - center, triangle[1] - center, triangle[2] - center};
    for (int i = 0; i < 3; ++i) {
        if (Beyond(corners[0][i], corners[1][i], corners[2][i], half[i]))
            return false;
    }
    const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    if (std::abs(normal.dot(corners[0])) > half.dot(normal.absolute()))
        return false;
    for (int i = 0; i < 3; ++i) {
        if (PartedAcross(corners[(i + 1) % 3] - corners[i], corners[i], corners[(i + 2) % 3], half))
            return false;
    }
    return true;
}

/// A point in double, for the exact distance of a rounded part's spine to a triangle: at the island's size the
/// rounding of floats would eat much of the millimetre that the test leaves, that of doubles none of it.
struct Exact {
    double x = 0;
    double y = 0;
    double z = 0;

    Exact() = default;
    Exact(double ex, double ey, double ez) : x(ex), y(ey), z(ez) {}
    explicit Exact(const btVector3& v) : x(v.x()), y(v.y()), z(v.z()) {}

    Exact operator+(const Exact& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Exact operator-(const Exact& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Exact operator*(double s) const { return {x * s, y * s, z * s}; }
    double Dot(const Exact& o) const { return x * o.x + y * o.y + z * o.z; }
    Exact Cross(const Exact& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
};

/// The square of the distance from `p` to the triangle `a`, `b`, `c`, through the nearest of its regions.
double SquaredToTriangle(const Exact& p, const Exact& a, const Exact& b, const Exact& c) {
    const Exact ab = b - a;
    const Exact ac = c - a;
    const Exact ap = p - a;
    const double d1 = ab.Dot(ap);
    const double d2 = ac.Dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return ap.Dot(ap);
    const Exact bp = p - b;
    const double d3 = ab.Dot(bp);
    const double d4 = ac.Dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return bp.Dot(bp);
    const Exact cp = p - c;
    const double d5 = ab.Dot(cp);
    const double d6 = ac.Dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return cp.Dot(cp);
    const double vc = d1 * d4 - d3 * d2;
    const double vb = d5 * d2 - d1 * d6;
    const double va = d3 * d6 - d5 * d4;
    Exact nearest;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        nearest = a + ab * (d1 / (d1 - d3));
    else if (vb <= 0 && d2 >= 0 && d6 <= 0)
        nearest = a + ac * (d2 / (d2 - d6));
    else if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        nearest = b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    else {
        const double sum = va + vb + vc;
        nearest = a + ab * (vb / sum) + ac * (vc / sum);
    }
    const Exact gap = p - nearest;
    return gap.Dot(gap);
}

/// The square of the distance between the segments from `p` to `q` and from `a` to `b`.
double SquaredBetweenSegments(const Exact& p, const Exact& q, const Exact& a, const Exact& b) {
    constexpr double k_point = 1e-18;
    const Exact u = q - p;
    const Exact v = b - a;
    const Exact w = p - a;
    const double uu = u.Dot(u);
    const double vv = v.Dot(v);
    const double vw = v.Dot(w);
    double s = 0;
    double t = 0;
    if (uu <= k_point && vv <= k_point) {
    } else if (uu <= k_point) {
        t = std::clamp(vw / vv, 0.0, 1.0);
    } else {
        const double uw = u.Dot(w);
        if (vv <= k_point) {
            s = std::clamp(-uw / uu, 0.0, 1.0);
        } else {
            const double uv = u.Dot(v);
            const double denominator = uu * vv - uv * uv;
            s = denominator > 0 ? std::clamp((uv * vw - uw * vv) / denominator, 0.0, 1.0) : 0.0;
            t = (uv * s + vw) / vv;
            if (t < 0) {
                t = 0;
                s = std::clamp(-uw / uu, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((uv - uw) / uu, 0.0, 1.0);
            }
        }
    }
    const Exact gap = (p + u * s) - (a + v * t);
    return gap.Dot(gap);
}

/// Whether the segment from `p` to `q` passes through the triangle `a`, `b`, `c`.
bool Crosses(const Exact& p, const Exact& q, const Exact& a, const Exact& b, const Exact& c) {
    const Exact normal = (b - a).Cross(c - a);
    const double atP = normal.Dot(p - a);
    const double atQ = normal.Dot(q - a);
    if ((atP > 0 && atQ > 0) || (atP < 0 && atQ < 0) || atP == atQ)
        return false;
    const Exact through = p + (q - p) * (atP / (atP - atQ));
    return (b - a).Cross(through - a).Dot(normal) >= 0 && (c - b).Cross(through - b).Dot(normal) >= 0 &&
           (a - c).Cross(through - c).Dot(normal) >= 0;
}

/// Whether a triangle lies further than `reach` from the segment from `p` to `q` (a point where they are one). Apart,
/// the two are nearest at an end of the segment or along an edge of the triangle. A distance that cannot be measured,
/// as of a triangle without area, parts nothing.
bool BeyondSegment(const btVector3* triangle, const Exact& p, const Exact& q, double reach) {
    const Exact a(triangle[0]);
    const Exact b(triangle[1]);
    const Exact c(triangle[2]);
    const double most = reach * reach;
    const auto beyond = [most](double squared) { return squared > most; };
    if (!beyond(SquaredToTriangle(p, a, b, c)) || !beyond(SquaredToTriangle(q, a, b, c)))
        return false;
    if (p.x == q.x && p.y == q.y && p.z == q.z)
        return true;
    return beyond(SquaredBetweenSegments(p, q, a, b)) && beyond(SquaredBetweenSegments(p, q, b, c)) &&
           beyond(SquaredBetweenSegments(p, q, c, a)) && !Crosses(p, q, a, b, c);
}

/// How near a triangle must come to the box of a part that asks for contacts for the solver to find one with it, and
/// infinite for any other search. The solver keeps a point of a part and a triangle only within the distance at which
/// its pair keeps contacts, and the box holds the part with its margin (and the triangle's). It measures the part
/// against each triangle once, from where it lies (the simulation asks for no points from the part turned about), with
/// a pair made anew for the triangle, so a triangle that gives no point leaves nothing for the next one either.
btScalar ContactReach(btTriangleCallback* callback) {
    const auto* contacts = dynamic_cast<btConvexTriangleCallback*>(callback);
    if (contacts == nullptr || contacts->m_manifoldPtr == nullptr)
        return BT_INFINITY;
    return contacts->m_manifoldPtr->getContactBreakingThreshold() + k_reachRounding;
}

class KeptContacts;

/// A part of a moving body while its pair with a mesh asks for the triangles about it: its pose in the mesh's space,
/// its box in its own, and how much further than its pair's contact distance the pair reaches (the triangle's margin,
/// and any distance asked for beyond contacts).
struct AskingPart {
    btTransform pose;
    btVector3 min;
    btVector3 max;
    btScalar beyond = 0;
    /// For a capsule or a sphere, its spine's ends in its own space and its radius: it reaches no further from them.
    bool rounded = false;
    /// Whether its body ended the last step all but still, so that it mostly lies where it lay to the bit, and asks as
    /// it asked.
    bool still = false;
    Exact spineStart;
    Exact spineEnd;
    double radius = 0;
    /// For a part all but still, the points found lately for the triangles it is handed.
    KeptContacts* contacts = nullptr;
};

/// Below this speed and spin a body mostly lies where it lay to the bit, its moves within the rounding of its pose.
constexpr btScalar k_stillSpeed = 1e-3f;

/// Tells `part` its spine where it is a capsule or a sphere, whose surface lies at its radius from the spine.
void NameSpine(const btCollisionShape& shape, AskingPart& part) {
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(&shape);
        btVector3 end(0, 0, 0);
        end[capsule->getUpAxis()] = capsule->getHalfHeight();
        part.spineStart = Exact(-end);
        part.spineEnd = Exact(end);
        part.radius = capsule->getRadius();
        part.rounded = true;
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        part.radius = static_cast<const btSphereShape&>(shape).getRadius();
        part.rounded = true;
    }
}

/// Where a question held as its values' bits is kept among `slots`.
template <std::size_t k_size>
std::size_t SlotAmong(const std::array<std::uint32_t, k_size>& values, std::size_t slots) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint32_t value : values) {
        hash ^= value;
        hash *= 16777619u;
    }
    return (hash ^ (hash >> 15)) % slots;
}

/// What decides the triangles that a mesh hands a part asking for contacts: the mesh, the box asked in, the reach of
/// the pair's contacts, and the part's pose, box and spine in the mesh's space. Held as the values' bits, so that equal
/// means the same to the bit.
struct TrianglesAsked {
    std::array<std::uint32_t, 43> values{};

    bool operator==(const TrianglesAsked&) const = default;
};

/// The triangles that meshes handed lately to parts asking for contacts, by what was asked: a part awake but at rest
/// asks the same of the same mesh at each step of its rest, and is handed the same triangles in the same order. A
/// question whose answer holds more triangles than an entry has room for is not kept.
class TrianglesHanded {
public:
    struct Handed {
        std::array<btVector3, 3> corners;
        int index = 0;
    };

    /// The triangles last handed for `asked`, where they are kept.
    std::optional<std::span<const Handed>> Find(const TrianglesAsked& asked, std::size_t slot) const {
        const Entry& entry = m_entries[slot];
        if (!entry.kept || entry.asked != asked)
            return std::nullopt;
        return std::span<const Handed>(entry.triangles.data(), entry.count);
    }

    /// Starts keeping an answer for `asked`, to which `Add` adds the triangles handed.
    void Begin(const TrianglesAsked& asked, std::size_t slot) {
        Entry& entry = m_entries[slot];
        entry.asked = asked;
        entry.count = 0;
        entry.kept = true;
        m_filling = &entry;
    }

    void Add(const btVector3* corners, int index) {
        if (!m_filling->kept)
            return;
        if (m_filling->count == k_most) {
            m_filling->kept = false;
            return;
        }
        m_filling->triangles[m_filling->count++] = {{corners[0], corners[1], corners[2]}, index};
    }

    static std::size_t SlotOf(const TrianglesAsked& asked) { return SlotAmong(asked.values, k_slots); }

private:
    static constexpr std::size_t k_slots = 256;
    static constexpr std::size_t k_most = 6;

    struct Entry {
        TrianglesAsked asked;
        std::array<Handed, k_most> triangles{};
        std::size_t count = 0;
        bool kept = false;
    };

    std::vector<Entry> m_entries = std::vector<Entry>(k_slots);
    Entry* m_filling = nullptr;
};

/// Hands the solver the triangles of our own tree, so that a mesh is sorted only once.
class MeshShape final : public btConcaveShape {
public:
    /// Names the part whose pair asks next, for as long as it is in scope.
    class Asking {
    public:
        Asking(const MeshShape& mesh, const AskingPart& part) : m_mesh(mesh) { m_mesh.m_part = &part; }
        ~Asking() { m_mesh.m_part = nullptr; }
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;

    private:
        const MeshShape& m_mesh;
    };

    explicit MeshShape(const PlacedMesh& mesh) : m_mesh(mesh), m_bounds(BoundsOf(mesh)) {
        // Not the "custom" type, whose number Bullet also uses for distance fields.
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
    }

    /// The triangles that a walk of the tree over the box would meet, in its order, less those that a part asking for
    /// contacts cannot touch.
    void processAllTriangles(btTriangleCallback* callback, const btVector3& min, const btVector3& max) const override {
        const btScalar reach = ContactReach(callback);
        const AskingPart* part = reach == BT_INFINITY ? nullptr : m_part;
        // What a moving part was handed is seldom asked again, and not worth the keeping.
        if (part == nullptr || !part->still) {
            Search(callback, min, max, reach, part, nullptr);
            return;
        }
        thread_local TrianglesHanded handed;
        const TrianglesAsked asked = Ask(min, max, reach, *part);
        const std::size_t slot = TrianglesHanded::SlotOf(asked);
        if (const auto kept = handed.Find(asked, slot)) {
            for (const TrianglesHanded::Handed& triangle : *kept) {
                std::array<btVector3, 3> corners = triangle.corners;
                Hand(callback, corners.data(), triangle.index, part);
            }
            return;
        }
        handed.Begin(asked, slot);
        Search(callback, min, max, reach, part, &handed);
    }

    /// The pose moved to the bounds' centre as `pose * btTransform(identity, centre)` would, without multiplying its
    /// basis by the identity: a rotation's terms times one and zero add up to themselves, and only their size counts.
    void getAabb(const btTransform& pose, btVector3& min, btVector3& max) const override {
        btTransformAabb(ToBullet(m_bounds.extents), k_margin,
                        btTransform(pose.getBasis(), pose(ToBullet(m_bounds.center))), min, max);
    }

    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return m_unitScale; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Mesh"; }

private:
    /// The triangles that a walk of the tree over the box would meet, in its order, less those that a part asking for
    /// contacts cannot touch, each added to `handed`, where given, before the solver's callback.
    void Search(btTriangleCallback* callback, const btVector3& min, const btVector3& max, btScalar reach,
                const AskingPart* part, TrianglesHanded* handed) const {
        const Bounds bounds = Bounds::FromMinMax(FromBullet(min), FromBullet(max));
        const btDbvtVolume query = BoundsTree<Triangle>::QueryBox(m_mesh.ToLocal(bounds));
        for (const KeptTriangle& kept : m_kept.For(callback, m_mesh, query, bounds).Parts()) {
            if (!BoundsTree<Triangle>::Touches(kept.box, query))
                continue;
            btVector3 corners[] = {ToBullet(kept.triangle.a), ToBullet(kept.triangle.b), ToBullet(kept.triangle.c)};
            if (reach == BT_INFINITY || MayTouch(corners, part, min, max, reach)) {
                if (handed != nullptr)
                    handed->Add(corners, kept.index);
                Hand(callback, corners, kept.index, part);
            }
        }
    }

    /// Hands a triangle to the solver's callback, or answers it as the callback would from the points kept for it.
    static void Hand(btTriangleCallback* callback, btVector3* corners, int index, const AskingPart* part);

    /// What decides the triangles handed to `part`, which asks in the box from `min` to `max` for contacts within
    /// `reach`.
    TrianglesAsked Ask(const btVector3& min, const btVector3& max, btScalar reach, const AskingPart& part) const {
        TrianglesAsked asked;
        std::size_t next = 0;
        const auto addValue = [&](btScalar value) { asked.values[next++] = std::bit_cast<std::uint32_t>(value); };
        const auto addExact = [&](double value) {
            const auto bits = std::bit_cast<std::uint64_t>(value);
            asked.values[next++] = static_cast<std::uint32_t>(bits);
            asked.values[next++] = static_cast<std::uint32_t>(bits >> 32);
        };
        const auto add = [&](const btVector3& v) {
            for (int i = 0; i < 3; ++i)
                addValue(v[i]);
        };
        asked.values[next++] = static_cast<std::uint32_t>(m_id);
        asked.values[next++] = static_cast<std::uint32_t>(m_id >> 32);
        add(min);
        add(max);
        addValue(reach);
        for (int row = 0; row < 3; ++row)
            add(part.pose.getBasis()[row]);
        add(part.pose.getOrigin());
        add(part.min);
        add(part.max);
        addValue(part.beyond);
        asked.values[next++] = part.rounded ? 1 : 0;
        for (const Exact& end : {part.spineStart, part.spineEnd}) {
            addExact(end.x);
            addExact(end.y);
            addExact(end.z);
        }
        addExact(part.radius);
        return asked;
    }

    /// Whether a triangle may come within `reach` of the part that asks, where known, or else of the box it asks in.
    static bool MayTouch(const btVector3* corners, const AskingPart* part, const btVector3& min, const btVector3& max,
                         btScalar reach) {
        if (part == nullptr)
            return MayReach(corners, min, max, reach);
        const btVector3 local[] = {part->pose.invXform(corners[0]), part->pose.invXform(corners[1]),
                                   part->pose.invXform(corners[2])};
        const btScalar beyond = reach + part->beyond;
        if (!MayReach(local, part->min, part->max, beyond))
            return false;
        return !part->rounded || !BeyondSegment(local, part->spineStart, part->spineEnd, part->radius + beyond);
    }

    /// Never the same for two meshes, so that what was handed is known by the mesh, not by its address.
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> last = 0;
        return ++last;
    }

    PlacedMesh m_mesh;
    std::uint64_t m_id = NextId();
    Bounds m_bounds;
    btVector3 m_unitScale{1, 1, 1};
    /// The solver asks through a const shape, on the one thread that steps it; what is kept changes no answer.
    mutable TrianglesByAsker m_kept;
    mutable const AskingPart* m_part = nullptr;
};

/// The solver's pair of a convex part and a mesh of ours, which tells the mesh which part asks of it, so that the mesh
/// passes over the triangles that the part lies clear of in its own space, not only in the world's. A part turned
/// across the world's axes has a box much larger than itself.
class PartOnMesh final : public btConvexConcaveCollisionAlgorithm {
public:
    using btConvexConcaveCollisionAlgorithm::btConvexConcaveCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* result) override;

    template <bool k_swapped>
    struct Make final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override {
            void* room = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PartOnMesh));
            return new (room) PartOnMesh(info, first, second, k_swapped);
        }
    };
};

/// What the closest points of a part and one of a mesh's triangles depend on: both poses, the part's shape (a box or a
/// capsule, which its box in its own space and its margin name), the triangle's corners and margin, and the distances
/// within which the pair keeps points. Held as the floats' bits, so that equal means the same to the bit (a zero's
/// sign too).
struct ClosestPointsAsked {
    std::array<std::uint32_t, 43> values{};
    int shapeType = 0;

    bool operator==(const ClosestPointsAsked&) const = default;
};

/// What the closest points of a part and a triangle handed on to the pair's result: the engine's test hands on at
/// most one point, and, should it ever hand on more, the answer is not kept.
struct ClosestPointsFound {
    static constexpr int k_most = 2;
    struct Point {
        btVector3 normal;
        btVector3 position;
        btScalar depth = 0;
    };
    std::array<Point, k_most> points{};
    int count = 0;
};

/// A pair's result that also notes what the engine's test hands on to it, as the result it copies would take it.
class NotingResult final : public btManifoldResult {
public:
    explicit NotingResult(const btManifoldResult& result) : btManifoldResult(result) {}

    void addContactPoint(const btVector3& normal, const btVector3& position, btScalar depth) override {
        if (m_found.count < ClosestPointsFound::k_most)
            m_found.points[static_cast<std::size_t>(m_found.count)] = {normal, position, depth};
        ++m_found.count;
        btManifoldResult::addContactPoint(normal, position, depth);
    }

    const ClosestPointsFound& Found() const { return m_found; }

private:
    ClosestPointsFound m_found;
};

/// The closest points of a part and a triangle found lately, by what was asked. A part at rest on the island asks
/// the same of the same triangles at step after step, as long as its pose holds to the bit, and the engine's test
/// answers alike to the bit for the same question: it starts each pair anew, with nothing kept from the last.
class ClosestPointsKept {
public:
    const ClosestPointsFound* Find(const ClosestPointsAsked& asked, std::size_t slot) const {
        const Entry& entry = m_entries[slot];
        return entry.kept && entry.asked == asked ? &entry.found : nullptr;
    }

    void Keep(const ClosestPointsAsked& asked, std::size_t slot, const ClosestPointsFound& found) {
        m_entries[slot] = {asked, found, found.count <= ClosestPointsFound::k_most};
    }

    static std::size_t SlotOf(const ClosestPointsAsked& asked) { return SlotAmong(asked.values, k_slots); }

private:
    static constexpr std::size_t k_slots = 1024;

    struct Entry {
        ClosestPointsAsked asked;
        ClosestPointsFound found;
        bool kept = false;
    };

    std::vector<Entry> m_entries = std::vector<Entry>(k_slots);
};

ClosestPointsKept& KeptClosestPoints() {
    thread_local ClosestPointsKept kept;
    return kept;
}

/// Where a question's triangle corners begin, after the two poses.
constexpr std::size_t k_askedCorners = 24;

/// Names in `asked` what the closest points of a part and a triangle of a mesh depend on, less the triangle's corners,
/// which `NameCorners` names.
void NameAllButCorners(const btCollisionObjectWrapper& part, const btTransform& trianglePose, btScalar triangleMargin,
                       const btManifoldResult& result, ClosestPointsAsked& asked) {
    std::size_t next = 0;
    const auto addValue = [&](btScalar value) { asked.values[next++] = std::bit_cast<std::uint32_t>(value); };
    const auto add = [&](const btVector3& v) {
        for (int i = 0; i < 3; ++i)
            addValue(v[i]);
    };
    const auto addPose = [&](const btTransform& pose) {
        for (int row = 0; row < 3; ++row)
            add(pose.getBasis()[row]);
        add(pose.getOrigin());
    };
    const btCollisionShape& shape = *part.getCollisionShape();
    addPose(part.getWorldTransform());
    addPose(trianglePose);
    next += 9;
    btVector3 min;
    btVector3 max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    add(min);
    add(max);
    addValue(shape.getMargin());
    addValue(triangleMargin);
    addValue(result.getPersistentManifold()->getContactBreakingThreshold());
    addValue(result.m_closestPointDistanceThreshold);
    asked.shapeType = shape.getShapeType();
}

void NameCorners(const btVector3* corners, ClosestPointsAsked& asked) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
        for (std::size_t axis = 0; axis < 3; ++axis)
            asked.values[k_askedCorners + corner * 3 + axis] = std::bit_cast<std::uint32_t>(corners[corner][axis]);
    }
}

/// Whether the closest points of a part of this shape and a triangle can be named as a question.
bool IsNamedShape(const btCollisionShape& shape) {
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

/// Hands what was found for a question to the result of the pair asking it again, in the calls of the engine's test.
void HandOn(const ClosestPointsFound& found, btManifoldResult& result) {
    for (int i = 0; i < found.count; ++i) {
        const ClosestPointsFound::Point& point = found.points[static_cast<std::size_t>(i)];
        result.addContactPoint(point.normal, point.position, point.depth);
    }
}

/// The engine's pair of a convex part and one triangle of a mesh, which answers again what it was asked lately
/// without measuring anew. Its answer reaches the result as the engine's own would, in the same calls.
class PartOnTriangle final : public btConvexConvexAlgorithm {
public:
    using btConvexConvexAlgorithm::btConvexConvexAlgorithm;

    void processCollision(const btCollisionObjectWrapper* part, const btCollisionObjectWrapper* triangle,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        ClosestPointsKept& kept = KeptClosestPoints();
        ClosestPointsAsked asked;
        if (!Ask(*part, *triangle, *result, asked)) {
            btConvexConvexAlgorithm::processCollision(part, triangle, info, result);
            return;
        }
        const std::size_t slot = ClosestPointsKept::SlotOf(asked);
        if (const ClosestPointsFound* found = kept.Find(asked, slot)) {
            result->setPersistentManifold(const_cast<btPersistentManifold*>(getManifold()));
            HandOn(*found, *result);
            return;
        }
        NotingResult noting(*result);
        btConvexConvexAlgorithm::processCollision(part, triangle, info, &noting);
        kept.Keep(asked, slot, noting.Found());
    }

    /// Whether the pair is one whose question can be named, naming it in `asked`.
    static bool Ask(const btCollisionObjectWrapper& part, const btCollisionObjectWrapper& triangle,
                    const btManifoldResult& result, ClosestPointsAsked& asked) {
        if (triangle.getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE ||
            !IsNamedShape(*part.getCollisionShape()) || result.getPersistentManifold() == nullptr)
            return false;
        const auto* corners = static_cast<const btTriangleShape*>(triangle.getCollisionShape());
        NameAllButCorners(part, triangle.getWorldTransform(), corners->getMargin(), result, asked);
        NameCorners(corners->m_vertices1, asked);
        return true;
    }

    /// Made as the engine makes its own convex pairs, with its solver of penetrations.
    struct Make final : btCollisionAlgorithmCreateFunc {
        explicit Make(const btConvexConvexAlgorithm::CreateFunc& engine)
            : penetrations(engine.m_pdSolver),
              perturbations(engine.m_numPerturbationIterations),
              leastPerturbed(engine.m_minimumPointsPerturbationThreshold) {}

        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override {
            void* room = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(PartOnTriangle));
            return new (room)
                PartOnTriangle(info.m_manifold, info, first, second, penetrations, perturbations, leastPerturbed);
        }

        btConvexPenetrationDepthSolver* penetrations;
        int perturbations;
        int leastPerturbed;
    };
};

// Made in the engine's pool, whose room is sized for the engine's own pairs.
static_assert(sizeof(PartOnTriangle) == sizeof(btConvexConvexAlgorithm));

/// The points that a part all but still found lately with the triangles of a mesh, handed to its pair's result as the
/// engine's callback hands them. A part at rest is handed the same triangles and asks the same of each at every step of
/// its rest, and around each question the callback makes a triangle's shape, tests it against the part and makes and
/// frees a pair for it, none of which reaches the result when the answer is kept: a kept answer was found by the same
/// tests of the same values, which let the triangle through, and by the pair that `PartOnTriangle` makes.
class KeptContacts {
public:
    /// Whether the questions of this part can be named.
    static bool CanName(const btCollisionObjectWrapper& part) { return IsNamedShape(*part.getCollisionShape()); }

    KeptContacts(const btCollisionObjectWrapper& part, const btCollisionObjectWrapper& mesh, btManifoldResult& result)
        : m_part(part), m_mesh(mesh), m_result(result) {}

    /// Whether the triangle was answered as the callback would answer it: passed over outside its box, or given the
    /// points kept for it.
    bool Answer(const btConvexTriangleCallback& callback, btVector3* corners, int index) {
        if (!TestTriangleAgainstAabb2(corners, callback.getAabbMin(), callback.getAabbMax()))
            return true;
        // The result takes the pair's manifold only once the engine's pair of the part and the mesh begins its work.
        if (!std::exchange(m_named, true)) {
            if (m_result.getPersistentManifold() != callback.m_manifoldPtr || callback.m_manifoldPtr == nullptr)
                m_unnamed = true;
            else
                NameAllButCorners(m_part, m_mesh.getWorldTransform(), m_mesh.getCollisionShape()->getMargin(), m_result,
                                  m_asked);
        }
        if (m_unnamed)
            return false;
        NameCorners(corners, m_asked);
        const ClosestPointsFound* found = KeptClosestPoints().Find(m_asked, ClosestPointsKept::SlotOf(m_asked));
        if (found == nullptr)
            return false;
        // As the callback tells the result which triangle it measures, the mesh's object standing for the triangle's.
        const bool meshFirst = m_result.getBody0Internal() == m_mesh.getCollisionObject();
        const btCollisionObjectWrapper* held = meshFirst ? m_result.getBody0Wrap() : m_result.getBody1Wrap();
        if (meshFirst) {
            m_result.setBody0Wrap(&m_mesh);
            m_result.setShapeIdentifiersA(0, index);
        } else {
            m_result.setBody1Wrap(&m_mesh);
            m_result.setShapeIdentifiersB(0, index);
        }
        HandOn(*found, m_result);
        if (meshFirst)
            m_result.setBody0Wrap(held);
        else
            m_result.setBody1Wrap(held);
        return true;
    }

private:
    const btCollisionObjectWrapper& m_part;
    const btCollisionObjectWrapper& m_mesh;
    btManifoldResult& m_result;
    ClosestPointsAsked m_asked;
    bool m_named = false;
    bool m_unnamed = false;
};

void PartOnMesh::processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                  const btDispatcherInfo& info, btManifoldResult* result) {
    const bool meshFirst = first->getCollisionShape()->isConcave();
    const btCollisionObjectWrapper& part = *(meshFirst ? second : first);
    const btCollisionObjectWrapper& mesh = *(meshFirst ? first : second);
    const auto* shape = dynamic_cast<const MeshShape*>(mesh.getCollisionShape());
    if (shape == nullptr) {
        btConvexConcaveCollisionAlgorithm::processCollision(first, second, info, result);
        return;
    }
    AskingPart asking;
    asking.pose = mesh.getWorldTransform().inverse() * part.getWorldTransform();
    part.getCollisionShape()->getAabb(btTransform::getIdentity(), asking.min, asking.max);
    asking.beyond = shape->getMargin() + result->m_closestPointDistanceThreshold;
    NameSpine(*part.getCollisionShape(), asking);
    const btRigidBody* body = btRigidBody::upcast(part.getCollisionObject());
    asking.still = body && body->getLinearVelocity().length2() < k_stillSpeed * k_stillSpeed &&
                   body->getAngularVelocity().length2() < k_stillSpeed * k_stillSpeed;
    std::optional<KeptContacts> contacts;
    if (asking.still && KeptContacts::CanName(part))
        asking.contacts = &contacts.emplace(part, mesh, *result);
    const MeshShape::Asking named(*shape, asking);
    btConvexConcaveCollisionAlgorithm::processCollision(first, second, info, result);
}

void MeshShape::Hand(btTriangleCallback* callback, btVector3* corners, int index, const AskingPart* part) {
    // A part is named only to a search for contacts, whose callback is the engine's.
    if (part != nullptr && part->contacts != nullptr &&
        part->contacts->Answer(static_cast<const btConvexTriangleCallback&>(*callback), corners, index))
        return;
    callback->processTriangle(corners, 0, index);
}

/// A fixed shape as it is, a moving one padded.
template <typename Base, typename... Arguments>
std::unique_ptr<Base> New(bool moving, Arguments... arguments) {
    return moving ? std::make_unique<Padded<Base>>(arguments...) : std::make_unique<Base>(arguments...);
}

BulletShape Make(const Capsule& capsule, bool moving) {
    const float radius = std::max(capsule.radius, k_leastHalfSize);
    const Vector3 spine = capsule.b - capsule.a;
    const btVector3 center = ToBullet((capsule.a + capsule.b) / 2);
    if (spine.Length() <= k_minVectorLength)
        return {New<btSphereShape>(moving, radius), btTransform(btQuaternion::getIdentity(), center)};
    return {New<btCapsuleShape>(moving, radius, spine.Length()),
            btTransform(ToBullet(Quaternion::FromToRotation(Vector3::Up(), spine)), center)};
}

BulletShape Make(const OrientedBox& box, bool moving) {
    auto shape = New<btBoxShape>(moving, ToBullet(Max(box.halfSize, Vector3::One() * k_leastHalfSize)));
    shape->setMargin(k_margin);
    return {std::move(shape), btTransform(BasisOf(box.axes[0], box.axes[1], box.axes[2]), ToBullet(box.center))};
}

BulletShape Make(const PlacedMesh& mesh, bool) {
    return {std::make_unique<MeshShape>(mesh), btTransform::getIdentity()};
}

BulletShape MakeHull(const PlacedMesh& mesh) {
    const Vector3 center = BoundsOf(mesh).center;
    auto hull = std::make_unique<Padded<btConvexHullShape>>();
    for (const Triangle& local : mesh.tree->Triangles()) {
        const Triangle triangle = mesh.ToWorld(local);
        for (const Vector3 corner : {triangle.a, triangle.b, triangle.c})
            hull->addPoint(ToBullet(corner - center), false);
    }
    hull->setMargin(k_leastHalfSize);
    hull->recalcLocalAabb();
    return {std::move(hull), btTransform(btQuaternion::getIdentity(), ToBullet(center))};
}

} // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> MakePairsOfPartsAndMeshes(btCollisionDispatcher& dispatcher) {
    static PartOnMesh::Make<false> partFirst;
    static PartOnMesh::Make<true> meshFirst;
    for (const int part :
         {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(part, FAST_CONCAVE_MESH_PROXYTYPE, &partFirst);
        dispatcher.registerCollisionCreateFunc(FAST_CONCAVE_MESH_PROXYTYPE, part, &meshFirst);
    }
    // The pairs of parts and triangles that the engine measures with its own convex test.
    btCollisionConfiguration& configuration = *dispatcher.getCollisionConfiguration();
    const auto* engine = dynamic_cast<const btConvexConvexAlgorithm::CreateFunc*>(
        configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE));
    if (engine == nullptr)
        return nullptr;
    auto partOnTriangle = std::make_unique<PartOnTriangle::Make>(*engine);
    for (const int part : {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        if (configuration.getCollisionAlgorithmCreateFunc(part, TRIANGLE_SHAPE_PROXYTYPE) == engine)
            dispatcher.registerCollisionCreateFunc(part, TRIANGLE_SHAPE_PROXYTYPE, partOnTriangle.get());
    }
    return partOnTriangle;
}

BulletShape MakeFixedShape(const Shape& shape) {
    return std::visit([](const auto& actual) { return Make(actual, false); }, shape);
}

BulletShape MakeMovingShape(const Shape& shape) {
    const auto* mesh = std::get_if<PlacedMesh>(&shape);
    return mesh ? MakeHull(*mesh) : std::visit([](const auto& actual) { return Make(actual, true); }, shape);
}

} // namespace platform
