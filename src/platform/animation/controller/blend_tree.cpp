#include "platform/animation/controller/blend_tree.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

using Motion = AnimatorController::Motion;

/// Shares below this are not worth sampling.
constexpr float k_leastInfluence = 0.002f;

/// 1 at a motion's own place, and falling to 0 towards each of the others. Along one axis this is plain linear
/// blending. Four ways are weighed at once, each lane as one way alone; a way of nought adds a 1, which changes no
/// least. The least of any values is the same whichever order they are taken in, but for the sign of a zero, and a zero
/// is below the least influence.
float Influence(const Motion& motion, Vector2 point) {
    const Vector2 offset = point - motion.position;
    const Lanes x = Splat(offset.x);
    const Lanes y = Splat(offset.y);
    const Lanes leastInfluence = Splat(k_leastInfluence);
    Lanes influence = Splat(1);
    for (const AnimatorController::FourWays& ways : motion.ways) {
        const Lanes toward = 1 - (x * ways.x + y * ways.y) / ways.sqrLength;
        const LaneMask isLess = toward < influence;
        influence = std::bit_cast<Lanes>((isLess & std::bit_cast<LaneMask>(toward)) |
                                         (~isLess & std::bit_cast<LaneMask>(influence)));
        if (LaneBits(influence < leastInfluence) != 0)
            return 0;
    }
    return std::min(std::min(influence[0], influence[1]), std::min(influence[2], influence[3]));
}

/// Everything that weighing reads, to the bit.
void DescribeShape(const Motion& motion, std::string& shape) {
    const auto add = [&](auto value) { shape.append(reinterpret_cast<const char*>(&value), sizeof value); };
    add(motion.clip ? motion.clip->Length() : -1.0f);
    add(motion.speed);
    add(motion.position);
    add(motion.parameterX);
    add(motion.parameterY);
    add(motion.children.size());
    for (const Motion& child : motion.children)
        DescribeShape(child, shape);
}

/// A number of its own for each description, from 1.
class ShapeNumbers {
public:
    uint32_t NumberOf(std::string description) {
        const std::scoped_lock lock(m_mutex);
        return m_numbers.try_emplace(std::move(description), static_cast<uint32_t>(m_numbers.size() + 1)).first->second;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, uint32_t> m_numbers;
};

using Influences = std::array<float, AnimatorController::k_mostBlendedMotions>;

/// The influences of the motions of a blend at a point, kept for blends of the same places.
struct KeptInfluences {
    static constexpr size_t k_mostMotions = 8;

    uint32_t blendShape = 0;
    Vector2 point;
    float total = 0;
    std::array<float, k_mostMotions> influences{};
};

/// The influences last worked out on this thread, by their blend's places and the point to the bit. The outer blends of
/// a state are most often weighed again at the same point while only the innermost blend's parameters change, and the
/// states of characters alike are weighed at the same points.
class InfluencesKept {
public:
    bool Recall(const Motion& blend, Vector2 point, Influences& influences, float& total) const {
        const KeptInfluences& kept = m_kept[SlotOf(blend.blendShape, point)];
        if (blend.blendShape == 0 || kept.blendShape != blend.blendShape || !IsSameBits(kept.point, point))
            return false;
        std::copy_n(kept.influences.begin(), blend.children.size(), influences.begin());
        total = kept.total;
        return true;
    }

    void Remember(const Motion& blend, Vector2 point, const Influences& influences, float total) {
        if (blend.blendShape == 0)
            return;
        KeptInfluences& kept = m_kept[SlotOf(blend.blendShape, point)];
        kept.blendShape = blend.blendShape;
        kept.point = point;
        kept.total = total;
        std::copy_n(influences.begin(), blend.children.size(), kept.influences.begin());
    }

private:
    static constexpr size_t k_slots = 256;

    static bool IsSameBits(Vector2 a, Vector2 b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

    /// The top eight bits of a hash.
    static size_t SlotOf(uint32_t blendShape, Vector2 point) {
        static_assert(k_slots == 256);
        const auto x = std::bit_cast<uint32_t>(point.x);
        const auto y = std::bit_cast<uint32_t>(point.y);
        return ((blendShape * 0x9E3779B1u) ^ (x * 0x85EBCA77u) ^ (y * 0xC2B2AE3Du)) >> 24;
    }

    std::array<KeptInfluences, k_slots> m_kept;
};

thread_local InfluencesKept t_influences;

void AddClips(const Motion& motion, float weight, float speed, std::span<const float> parameters,
              std::vector<WeightedClip>& clips) {
    speed *= motion.speed;
    if (motion.clip)
        clips.push_back({&motion, weight, motion.clip->Length() / speed});
    if (motion.children.empty())
        return;

    const Vector2 point{parameters[motion.parameterX],
                        motion.parameterY == AnimatorController::k_none ? 0 : parameters[motion.parameterY]};
    Influences influences;
    float total = 0;
    if (!t_influences.Recall(motion, point, influences, total)) {
        for (size_t i = 0; i < motion.children.size(); ++i)
            total += influences[i] = Influence(motion.children[i], point);
        t_influences.Remember(motion, point, influences, total);
    }
    for (size_t i = 0; i < motion.children.size(); ++i)
        if (influences[i] > 0)
            AddClips(motion.children[i], weight * influences[i] / total, speed, parameters, clips);
}

} // namespace

void WeighClips(const Motion& motion, std::span<const float> parameters, std::vector<WeightedClip>& clips) {
    clips.clear();
    AddClips(motion, 1, 1, parameters, clips);
}

uint32_t WeighingShape(const Motion& motion) {
    static ShapeNumbers shapes;
    std::string shape;
    DescribeShape(motion, shape);
    return shapes.NumberOf(std::move(shape));
}

// The places are all that the influences read: the ways between them follow from them.
uint32_t BlendShape(const Motion& blend) {
    static ShapeNumbers shapes;
    if (blend.children.empty() || blend.children.size() > KeptInfluences::k_mostMotions)
        return 0;
    std::string shape;
    for (const Motion& child : blend.children)
        shape.append(reinterpret_cast<const char*>(&child.position), sizeof child.position);
    return shapes.NumberOf(std::move(shape));
}

float PassSeconds(std::span<const WeightedClip> clips) {
    float seconds = 0;
    for (const WeightedClip& clip : clips)
        seconds += clip.weight * clip.seconds;
    return seconds;
}

} // namespace platform
