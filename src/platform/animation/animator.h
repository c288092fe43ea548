#pragma once

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_target.h"
#include "platform/animation/controller/pose_mixer.h"
#include "platform/base/enum_names.h"
#include "platform/model/pose_reader.h"

namespace platform {

class RigBuilder;

/// When an animator poses its objects. Its states, events and curves run in either case.
enum class Sampling {
    Always,
    /// At each advance while a `PoseReader` under it asks for the pose; else the pose of the advance is held back
    /// until one of the animated transforms is read or changed, or `EnsurePose` is called. An animator that also
    /// animates other properties, or has a rig, or shares a transform with another animator, holds nothing back: its
    /// pose is then written only by `EnsurePose`.
    WhenRead
};
ENUM_NAMES(Sampling, Always, WhenRead);

/// The parts of a transform's pose that a channel may set.
enum class PosePart : uint8_t { Position, Rotation, Scale };

/// Some parts of a pose, one bit for each.
using PoseParts = uint8_t;

constexpr PoseParts PartsOf(PosePart part) {
    return static_cast<PoseParts>(1u << static_cast<unsigned>(part));
}

/// Held transforms that a reader goes through together, with the held ones above them, as `Animator::FindHeldSet` found
/// them. It stays good for as long as the animator keeps the same objects.
struct HeldSet {
    std::vector<uint16_t> held;
    /// The channels of `held`, in its order, less those of the parts that the reader sets itself.
    std::vector<uint16_t> channels;
    /// Where the channels of each of `held` end in `channels`; empty when the reader sets no part itself.
    std::vector<uint16_t> ends;
    const void* animator = nullptr;
    uint32_t binding = 0;

    /// Keeps its room for the next finding.
    void Forget() { animator = nullptr; }
};

/// Runs the state machines of an `AnimatorController` and poses the objects under its own. Disabled, it is frozen and
/// writes nothing; deactivating its object takes it back to its default states. Unknown parameters, states and layers
/// are harmless.
class Animator final : public AnimationPlayer, private PoseSource {
public:
    static constexpr int k_anyLayer = -1;

    Event<const ClipEvent&> OnClipEvent;

    const AnimatorController* Controller() const { return m_controller; }
    void SetController(const AnimatorController* controller);

    bool HasParameter(AnimatorId id) const;
    float GetFloat(AnimatorId id) const;
    bool GetBool(AnimatorId id) const { return GetFloat(id) != 0; }
    void SetFloat(AnimatorId id, float value);
    void SetBool(AnimatorId id, bool value) { SetFloat(id, value ? 1 : 0); }
    /// It stays set until a transition uses it.
    void SetTrigger(AnimatorId id) { SetBool(id, true); }
    void ResetTrigger(AnimatorId id) { SetBool(id, false); }

    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = std::max(speed, 0.0f); }

    bool HasState(int layer, AnimatorId state) const;
    /// Starts a state afresh, also when it is the current one. False when there is none.
    bool Play(AnimatorId state, int layer = k_anyLayer, float progress = 0) {
        return CrossFade(state, 0, layer, progress);
    }
    bool CrossFade(AnimatorId state, float seconds, int layer = k_anyLayer, float progress = 0);
    AnimatorId CurrentState(int layer = 0) const;
    /// 1 for each pass through the current state.
    float Progress(int layer = 0) const;
    /// The seconds that one pass through a state takes with the present parameters; 0 when there is none.
    float StateLength(AnimatorId state, int layer = k_anyLayer) const;

    void Advance(float seconds) override;
    /// Poses the objects now, unless that was done since the last advance.
    void EnsurePose();
    /// Whether its pose waits for a reading of the transforms that it animates.
    bool HoldsPose() const { return m_canHold; }
    /// Fills `set` with the transforms among these whose pose it holds back, and those above them: none while it holds
    /// nothing back. `setFirst`, when given, has for each of `transforms` the parts of its pose that the reader sets
    /// before anything reads them, there or below: the set neither mixes nor writes them, and they keep their values
    /// until then.
    void FindHeldSet(std::span<const Transform* const> transforms, HeldSet& set,
                     std::span<const PoseParts> setFirst = {}) const;
    /// Whether `set` was found by this animator with its present objects.
    bool Keeps(const HeldSet& set) const { return set.animator == this && set.binding == m_bindings; }
    /// Poses the transforms of `set` now, unless that was done since the last advance; the rest of a held pose waits
    /// for a reading of its own. A set that it does not keep poses the objects whole.
    void EnsurePoseOf(const HeldSet& set);
    /// Goes back to the default states and parameters, puts the objects back as it found them, and looks for them anew.
    void Reset();

    void Describe(Fields& fields) override;

private:
    struct Layer {
        StateMachine machine;
        float weight = 1;
        std::vector<float> mask;
    };

    void OnDisable() override;
    void OnDestroy() override;
    void WriteHeldPose(const Transform& read) override;

    /// The running state is made on first use, since an animator may be given orders before its object is ever active.
    std::vector<Layer>& Layers() const {
        if (m_layers.empty() && m_controller)
            MakeLayers();
        return m_layers;
    }
    void MakeLayers() const;
    Layer* FindLayer(int layer) const;
    std::pair<int, int> FindState(AnimatorId state, int layer) const;
    void Bind();
    void HoldTransforms();
    void ReleaseTransforms();
    /// Before anything that the pose is made of changes.
    void WriteHeldPoseFirst();
    void Mix();
    void MixPose(std::span<const uint16_t> only = {});
    /// Writes the held pose of these transforms, of those that it has not written yet; `channels` are theirs, in their
    /// order, or empty for the whole pose. Given `ends`, where the channels of each end, it writes only `channels`.
    void WriteHeld(std::span<const uint16_t> held, std::span<const uint16_t> channels,
                   std::span<const uint16_t> ends = {});
    /// Appends the channels of these held transforms, in their order.
    void AddChannelsOf(std::span<const uint16_t> held, std::vector<uint16_t>& channels) const;
    /// Sets the parts of the transform's pose that these of its channels give.
    void WriteHeldTransform(size_t index, std::span<const uint16_t> channels);
    /// What lies at and below the held transforms must be read anew.
    void NoteHeldPose();
    size_t IndexOfHeld(const GameObject* object) const;
    void WritePose(std::span<const Vector4> values);

    const AnimatorController* m_controller = nullptr;
    Sampling m_sampling = Sampling::Always;
    float m_speed = 1;

    mutable std::vector<Layer> m_layers;
    mutable std::vector<float> m_parameters;
    ClipTarget m_target;
    PoseMixer m_mixer;
    ClipEventQueue m_events;
    std::vector<Ref<PoseReader>> m_readers;
    /// The transforms whose pose it holds back, each once, with the channels of each, and each one's own index with
    /// those of the held transforms above it.
    std::vector<Ref<GameObject>> m_held;
    std::vector<std::vector<uint16_t>> m_heldChannels;
    /// For each channel of a held transform, the part of its pose that it sets.
    std::vector<PosePart> m_heldParts;
    std::vector<std::vector<uint16_t>> m_heldChains;
    /// The channels of each chain, in its order.
    std::vector<std::vector<uint16_t>> m_heldChainChannels;
    /// For each held transform, whether the pose held back has been written to it; a reading poses only what it needs.
    std::vector<char> m_isWritten;
    size_t m_writtenCount = 0;
    int m_partialMixes = 0;
    std::vector<uint16_t> m_allHeld;
    mutable std::vector<char> m_isInSet;
    mutable std::vector<PoseParts> m_partsSetFirst;
    std::vector<uint16_t> m_only;
    Ref<RigBuilder> m_rig;
    /// Counts the changes of the held transforms, which leave a `HeldSet` of before behind.
    uint32_t m_bindings = 0;
    bool m_isBound = false;
    bool m_canHold = false;
    /// The mixer holds the pose of the last advance.
    bool m_isMixed = false;
    /// The held transforms were marked as holding a new pose, and none has been written or read since: they are all
    /// still stale, and marking them again would change nothing.
    bool m_isHeldPoseNoted = false;
};

} // namespace platform
