#include "platform/animation/animator.h"

#include "platform/animation/rig/rig.h"

namespace platform {
namespace {

constexpr int k_none = AnimatorController::k_none;
/// Readings of single bones that are each mixed on their own before the rest of a held pose is mixed at once: a
/// reader that goes through the whole skeleton bone by bone must not mix it again for each.
constexpr int k_mostPartialMixes = 3;

} // namespace

void Animator::Describe(Fields& fields) {
    AnimationPlayer::Describe(fields);
    fields.Optional("controller", m_controller);
    fields.Optional("sampling", m_sampling);
    fields.Optional("speed", m_speed);
}

void Animator::SetController(const AnimatorController* controller) {
    Reset();
    m_controller = controller;
}

void Animator::Reset() {
    m_isHolding = false;
    ReleaseTransforms();
    if (std::exchange(m_isBound, false))
        WritePose(m_target.RestValues());
    m_layers.clear();
}

void Animator::OnDisable() {
    // A pose held back is where it stopped; one that is not held back is written only when asked for.
    WriteHeldPoseFirst();
    m_isHolding = false;
    if (Object().IsActiveInHierarchy() || m_layers.empty())
        return;
    for (Layer& layer : m_layers)
        layer.machine.Enter(0, 0, 0);
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_controller->parameters[i].isTrigger)
            m_parameters[i] = 0;
}

void Animator::MakeLayers() const {
    for (const AnimatorController::Layer& layer : m_controller->layers)
        m_layers.push_back({StateMachine(*m_controller, layer), layer.weight});
    m_parameters.clear();
    for (const AnimatorController::Parameter& parameter : m_controller->parameters)
        m_parameters.push_back(parameter.initial);
}

Animator::Layer* Animator::FindLayer(int layer) const {
    return layer >= 0 && layer < std::ssize(Layers()) ? &m_layers[layer] : nullptr;
}

std::pair<int, int> Animator::FindState(AnimatorId state, int wantedLayer) const {
    for (int layer = 0; layer < std::ssize(Layers()); ++layer)
        if (wantedLayer == k_anyLayer || wantedLayer == layer)
            if (const int index = m_controller->layers[layer].FindState(state); index != k_none)
                return {layer, index};
    return {k_none, k_none};
}

bool Animator::HasParameter(AnimatorId id) const {
    return m_controller && m_controller->FindParameter(id) != k_none;
}

float Animator::GetFloat(AnimatorId id) const {
    const int parameter = Layers().empty() ? k_none : m_controller->FindParameter(id);
    return parameter == k_none ? 0 : m_parameters[parameter];
}

void Animator::SetFloat(AnimatorId id, float value) {
    const int parameter = Layers().empty() ? k_none : m_controller->FindParameter(id);
    if (parameter != k_none && std::isfinite(value))
        m_parameters[parameter] = value;
}

float Animator::LayerWeight(int layer) const {
    return FindLayer(layer) ? FindLayer(layer)->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Layer* found = FindLayer(layer);
    if (!found || found->weight == Clamp01(weight))
        return;
    WriteHeldPoseFirst();
    found->weight = Clamp01(weight);
}

bool Animator::HasState(int layer, AnimatorId state) const {
    return FindState(state, layer).first != k_none;
}

bool Animator::CrossFade(AnimatorId state, float seconds, int wantedLayer, float progress) {
    const auto [layer, index] = FindState(state, wantedLayer);
    if (layer == k_none)
        return false;
    // Until the next advance the pose is still that of the old state, so sample it while that is known.
    EnsurePose();
    m_layers[layer].machine.Enter(index, progress, seconds);
    return true;
}

AnimatorId Animator::CurrentState(int layer) const {
    return FindLayer(layer) ? FindLayer(layer)->machine.Current().state->id : AnimatorId();
}

float Animator::Progress(int layer) const {
    return FindLayer(layer) ? static_cast<float>(FindLayer(layer)->machine.Current().progress) : 0;
}

float Animator::StateLength(AnimatorId state, int wantedLayer) const {
    const auto [layer, index] = FindState(state, wantedLayer);
    std::vector<WeightedClip> clips;
    if (layer != k_none)
        WeighClips(m_controller->layers[layer].states[index].motion, m_parameters, clips);
    return PassSeconds(clips);
}

void Animator::Advance(float seconds) {
    if (Layers().empty())
        return;
    if (!m_isBound)
        Bind();
    // Every reading or writing of a held transform goes through `WriteHeld` while the pose is held, which counts it.
    const bool isNotedAndUntouched = m_isHeldPoseNoted && m_isHolding && m_writtenCount == 0;
    for (Layer& layer : m_layers)
        layer.machine.Advance(seconds * m_speed, m_parameters, m_events.Pending());

    // A pose held back from the last advance and never read is dropped: this one sets every channel anew.
    m_isHolding = true;
    const bool posesNow =
        m_sampling == Sampling::Always ||
        std::ranges::any_of(m_readers, [](const PoseReader* reader) { return reader && reader->NeedsPose(); });
    m_isMixed = posesNow || !m_controller->curves.empty();
    if (m_isMixed)
        Mix();
    // Each transform marked written was counted, so with none counted there is no mark to clear.
    if (std::exchange(m_writtenCount, 0) != 0)
        std::ranges::fill(m_isWritten, 0);
    m_partialMixes = 0;
    m_isHeldPoseNoted = !posesNow;
    if (posesNow)
        EnsurePose();
    else if (!isNotedAndUntouched)
        NoteHeldPose();
    m_events.Raise(Object(), OnClipEvent);
}

// The curves were taken at the advance, and game code may have set their parameters since: only the pose is mixed.
void Animator::EnsurePose() {
    if (!m_isHolding)
        return;
    if (m_canHold)
        return WriteHeld(m_allHeld, {});
    m_isHolding = false;
    if (!std::exchange(m_isMixed, true))
        MixPose();
    WritePose(m_mixer.Values());
    if (m_rig)
        m_rig->Apply();
}

void Animator::FindHeldSet(std::span<const Transform* const> transforms, HeldSet& set,
                           std::span<const PoseParts> setFirst) const {
    set.held.clear();
    set.held.reserve(m_held.size());
    set.animator = this;
    set.binding = m_bindings;
    m_isInSet.assign(m_held.size(), 0);
    m_partsSetFirst.assign(m_held.size(), 0);
    for (size_t i = 0; i < transforms.size(); ++i) {
        const Transform* transform = transforms[i];
        if (!transform || transform->PoseSourceOf() != this || transform->PoseIndex() >= m_heldChains.size())
            continue;
        if (!setFirst.empty())
            m_partsSetFirst[transform->PoseIndex()] = setFirst[i];
        for (const uint16_t index : m_heldChains[transform->PoseIndex()])
            if (!std::exchange(m_isInSet[index], 1))
                set.held.push_back(index);
    }
    set.channels.clear();
    set.channels.reserve(m_heldParts.size());
    set.ends.clear();
    if (std::ranges::none_of(set.held, [&](uint16_t index) { return m_partsSetFirst[index] != 0; }))
        return AddChannelsOf(set.held, set.channels);
    for (const uint16_t index : set.held) {
        for (const uint16_t channel : m_heldChannels[index])
            if ((m_partsSetFirst[index] & PartsOf(m_heldParts[channel])) == 0)
                set.channels.push_back(channel);
        set.ends.push_back(static_cast<uint16_t>(set.channels.size()));
    }
}

void Animator::AddChannelsOf(std::span<const uint16_t> held, std::vector<uint16_t>& channels) const {
    for (const uint16_t index : held)
        channels.insert(channels.end(), m_heldChannels[index].begin(), m_heldChannels[index].end());
}

void Animator::EnsurePoseOf(const HeldSet& set) {
    if (m_isHolding && m_canHold && Keeps(set))
        return WriteHeld(set.held, set.channels, set.ends);
    EnsurePose();
}

// A transform is written with all those above it, so one that is written needs nothing more.
void Animator::WriteHeldPose(const Transform& read) {
    const size_t index = read.PoseIndex();
    if (index >= m_held.size() || m_held[index].Get() != &read)
        return EnsurePose();
    if (!m_isWritten[index])
        WriteHeld(m_heldChains[index], m_heldChainChannels[index]);
}

// Each channel is mixed on its own, so the bones from a read one up to the root come out as in the whole pose.
void Animator::WriteHeld(std::span<const uint16_t> held, std::span<const uint16_t> channels,
                         std::span<const uint16_t> ends) {
    if (std::ranges::all_of(held, [&](uint16_t index) { return m_isWritten[index] != 0; }))
        return;
    if (!m_isMixed && (held.size() == m_held.size() || ++m_partialMixes > k_mostPartialMixes)) {
        MixPose();
        m_isMixed = true;
    } else if (!m_isMixed && m_writtenCount == 0) {
        // The reader may set every part itself; no channel at all would mix the whole pose.
        if (!channels.empty())
            MixPose(channels);
    } else if (!m_isMixed) {
        // The bones above that an earlier reading wrote keep their values.
        m_only.clear();
        for (const uint16_t index : held)
            if (!m_isWritten[index])
                m_only.insert(m_only.end(), m_heldChannels[index].begin(), m_heldChannels[index].end());
        MixPose(m_only);
    }
    // Writing a transform reads it, which must not ask for the pose again.
    m_isHolding = false;
    const auto write = [&](uint16_t index, std::span<const uint16_t> own) {
        if (std::exchange(m_isWritten[index], 1))
            return;
        ++m_writtenCount;
        WriteHeldTransform(index, own);
    };
    if (ends.empty()) {
        for (const uint16_t index : held)
            write(index, m_heldChannels[index]);
    } else {
        for (size_t i = 0, begin = 0; i < held.size(); begin = ends[i++])
            write(held[i], channels.subspan(begin, ends[i] - begin));
    }
    m_isHolding = m_writtenCount < m_held.size();
}

// The channels of one transform are its position, rotation and scale, which are set at once.
void Animator::WriteHeldTransform(size_t index, std::span<const uint16_t> channels) {
    GameObject* object = m_held[index];
    if (!object)
        return;
    object->NotePoseWritten();
    Vector3 position = object->LocalPosition();
    Quaternion rotation = object->LocalRotation();
    Vector3 scale = object->LocalScale();
    for (const uint16_t channel : channels) {
        const Vector4 value = m_mixer.Values()[channel];
        switch (m_heldParts[channel]) {
        case PosePart::Position: position = Unpack<Vector3>(value); break;
        case PosePart::Rotation: rotation = Unpack<Quaternion>(value); break;
        default: scale = Unpack<Vector3>(value);
        }
    }
    object->SetLocalPose(position, rotation, scale);
}

void Animator::NoteHeldPose() {
    for (GameObject* object : m_held)
        if (object)
            object->NoteHeldPose();
}

void Animator::WriteHeldPoseFirst() {
    if (m_canHold)
        EnsurePose();
}

void Animator::OnDestroy() {
    ReleaseTransforms();
}

void Animator::Bind() {
    m_isBound = true;
    m_target.Bind(Object(), m_controller->channels);
    m_rig = Object().Find<RigBuilder>();
    const std::vector<PoseReader*> readers = Object().FindAllInDescendants<PoseReader>(Inactive::Include);
    m_readers.assign(readers.begin(), readers.end());
    HoldTransforms();
    for (size_t layer = 0; layer < m_layers.size(); ++layer) {
        const AvatarMask* mask = m_controller->layers[layer].mask;
        for (size_t channel = 0; mask && channel < m_controller->channels.size(); ++channel) {
            const GameObject* object = m_target.ObjectOf(channel);
            m_layers[layer].mask.push_back(!object || mask->Covers(*object) ? 1 : 0);
        }
    }
}

// A rig reads other objects, and other properties than a transform's may switch objects on and off: the pose of such
// an animator, or of a transform that another animator also poses, cannot wait for a reading.
void Animator::HoldTransforms() {
    ++m_bindings;
    m_canHold = m_sampling == Sampling::WhenRead && !m_rig;
    for (size_t channel = 0; m_canHold && channel < m_controller->channels.size(); ++channel) {
        const std::string& property = m_controller->channels[channel].property;
        const GameObject* object = m_target.ObjectOf(channel);
        if (property == ClipChannel::k_parameter || !object)
            continue;
        m_canHold = (property == "position" || property == "rotation" || property == "scale") &&
                    (!object->PoseSourceOf() || object->PoseSourceOf() == this);
    }
    if (m_canHold)
        m_heldParts.assign(m_controller->channels.size(), PosePart::Position);
    for (size_t channel = 0; m_canHold && channel < m_controller->channels.size(); ++channel) {
        GameObject* object = m_target.ObjectOf(channel);
        if (!object)
            continue;
        if (!object->PoseSourceOf()) {
            object->SetPoseSource(this, static_cast<uint16_t>(m_held.size()));
            m_held.emplace_back(object);
            m_heldChannels.emplace_back();
        }
        m_heldChannels[IndexOfHeld(object)].push_back(static_cast<uint16_t>(channel));
        const std::string& property = m_controller->channels[channel].property;
        m_heldParts[channel] = property == "position"   ? PosePart::Position
                               : property == "rotation" ? PosePart::Rotation
                                                        : PosePart::Scale;
    }
    for (size_t index = 0; index < m_held.size(); ++index) {
        m_allHeld.push_back(static_cast<uint16_t>(index));
        std::vector<uint16_t>& chain = m_heldChains.emplace_back(1, static_cast<uint16_t>(index));
        for (const GameObject* above = m_held[index]->Parent(); above; above = above->Parent())
            if (above->PoseSourceOf() == this)
                chain.push_back(static_cast<uint16_t>(IndexOfHeld(above)));
        AddChannelsOf(chain, m_heldChainChannels.emplace_back());
    }
    m_isWritten.assign(m_held.size(), 0);
    if (m_canHold)
        m_only.reserve(m_controller->channels.size());
}

size_t Animator::IndexOfHeld(const GameObject* object) const {
    return std::ranges::find(m_held, object, &Ref<GameObject>::Get) - m_held.begin();
}

void Animator::ReleaseTransforms() {
    ++m_bindings;
    for (GameObject* object : m_held)
        if (object && object->PoseSourceOf() == this)
            object->SetPoseSource(nullptr);
    m_held.clear();
    m_heldChannels.clear();
    m_heldParts.clear();
    m_heldChains.clear();
    m_heldChainChannels.clear();
    m_allHeld.clear();
    m_isWritten.clear();
    m_canHold = false;
}

void Animator::Mix() {
    MixPose();
    for (const auto& [channel, parameter] : m_controller->curves)
        m_parameters[parameter] = m_mixer.Values()[channel].x;
}

void Animator::MixPose(std::span<const uint16_t> only) {
    m_mixer.Begin(m_controller->channels, m_target.RestValues(), only);
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (!m_layers[i].machine.IsAtRest())
            m_mixer.AddLayer(m_layers[i].machine, m_layers[i].weight, m_layers[i].mask,
                             m_controller->layers[i].isAdditive);
}

void Animator::WritePose(std::span<const Vector4> values) {
    if (m_rig)
        m_rig->Undo();
    for (size_t channel = 0; channel < values.size(); ++channel)
        m_target.Write(channel, values[channel]);
}

} // namespace platform
