#pragma once

#include <array>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_id.h"
#include "platform/animation/avatar_mask.h"
#include "platform/math/lanes.h"

namespace platform {

/// The state machines that an `Animator` runs, shared by all animators that use them. Names are resolved to indices on
/// loading.
class AnimatorController final : public Asset {
public:
    static constexpr std::string_view k_folder = "animators";
    static constexpr int k_none = -1;
    static constexpr size_t k_mostBlendedMotions = 32;

    struct Parameter {
        AnimatorId id;
        float initial = 0;
        bool isTrigger = false;
    };

    struct FourWays {
        Lanes x, y, sqrLength;
    };

    /// A clip, a blend of other motions along one or two parameters, or nothing.
    struct Motion {
        const AnimationClip* clip = nullptr;
        /// For each channel of the clip, its index among the controller's.
        std::vector<uint16_t> slots;
        /// For each of the controller's channels, the clip's channel at it or `k_none`; empty when the clip drives a
        /// channel twice.
        std::vector<int16_t> channelOfSlot;
        /// On an additive layer: for each channel of the clip, the value that stands for no change.
        std::vector<Vector4> reference;
        std::vector<Motion> children;
        /// Within a blend, the way from this motion to each other one that lies elsewhere, in their order, and its
        /// squared length, four at a time. The last four are filled up with ways of nought and a length of 1.
        std::vector<FourWays> ways;
        int parameterX = k_none;
        int parameterY = k_none;
        /// Where it lies in its parent's blend.
        Vector2 position;
        float speed = 1;
        /// Among its state's motions that have a clip, in the order of `State::clipped`.
        uint16_t ordinal = 0;
        /// As `BlendShape` gives it, or 0 for influences that are not kept.
        uint32_t blendShape = 0;
    };

    struct State {
        AnimatorId id;
        Motion motion;
        int speedParameter = k_none;
        bool isLooping = false;
        /// The parameters that its blends weigh their motions by, each once.
        std::vector<int> blendParameters;
        /// The layer's transitions that may leave it, in their order.
        std::vector<uint16_t> departures;
        /// Its motions that have a clip, parents before children.
        std::vector<const Motion*> clipped;
        /// The same for states of any controller whose motions weigh their clips alike for the same parameters; 0 for
        /// none.
        uint32_t shape = 0;
    };

    struct Condition {
        enum class Test { Greater, Less, Equal, Unequal };

        int parameter = 0;
        Test test = Test::Unequal;
        float threshold = 0;
    };

    struct Transition {
        /// `k_none` for any state but the destination.
        int from = k_none;
        int to = 0;
        std::vector<Condition> conditions;
        /// The progress through the state before which it is not left.
        std::optional<float> exit;
        float fadeSeconds = 0;
    };

    struct Layer {
        /// The first is the default.
        std::vector<State> states;
        /// In the order of precedence.
        std::vector<Transition> transitions;
        const AvatarMask* mask = nullptr;
        float weight = 1;
        bool isAdditive = false;

        int FindState(AnimatorId id) const;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    /// Everything that any of its clips animates.
    std::vector<ClipChannel> channels;
    /// The channels that drive parameters, with those parameters.
    std::vector<std::pair<size_t, int>> curves;

    int FindParameter(AnimatorId id) const;
    /// The seconds of one pass through a state while every parameter holds its initial value; 0 when there is none.
    /// It lets data that names states know their lengths as it loads, before any animator runs them.
    float StateLength(AnimatorId state, int layer = 0) const;

    void Read(Node node, Assets& assets) override;

private:
    /// Room for twice the most parameters that are found by their ids' hashes rather than one by one.
    static constexpr size_t k_parameterSlots = 64;

    void IndexParameters();

    /// Each parameter's index in the slot of its id's hash, or the next free one; `k_none` in the others. It is
    /// searched only while it holds every parameter.
    std::array<int8_t, k_parameterSlots> m_parameterSlots{};
    size_t m_indexedParameters = 0;
};

} // namespace platform
