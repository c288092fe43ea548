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

void AddClips(const Motion& motion, float weight, float speed, std::span<const float> parameters,
              std::vector<WeightedClip>& clips) {
    speed *= motion.speed;
    if (motion.clip)
        clips.push_back({&motion, weight, motion.clip->Length() / speed});
    if (motion.children.empty())
        return;

    const Vector2 point{parameters[motion.parameterX],
                        motion.parameterY == AnimatorController::k_none ? 0 : parameters[motion.parameterY]};
    std::array<float, AnimatorController::k_mostBlendedMotions> influences;
    float total = 0;
    for (size_t i = 0; i < motion.children.size(); ++i)
        total += influences[i] = Influence(motion.children[i], point);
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
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> shapes;
    std::string shape;
    DescribeShape(motion, shape);
    const std::scoped_lock lock(mutex);
    return shapes.try_emplace(std::move(shape), static_cast<uint32_t>(shapes.size() + 1)).first->second;
}

float PassSeconds(std::span<const WeightedClip> clips) {
    float seconds = 0;
    for (const WeightedClip& clip : clips)
        seconds += clip.weight * clip.seconds;
    return seconds;
}

} // namespace platform
