/*
 * A described animator is turned into tables of indices in two passes. The first reads the
 * parameters, then each layer with its states and transitions, resolving names as it goes and
 * gathering the clips' channels into one shared list. The second walks the finished states,
 * because its slot tables need the full list of channels and its motion pointers need states that
 * no longer move. The parameters are hashed last, once the list is complete.
 */
#include "platform/animation/controller/animator_controller.h"

#include <sstream>

#include <fmt/core.h>

#include "platform/animation/controller/blend_tree.h"

namespace platform {
namespace {

using Controller = AnimatorController;
using NamedNodes = std::vector<std::pair<std::string, Node>>;

constexpr float k_defaultFadeSeconds = 0.15f;

// The motions stay raw nodes here, since reading them needs the model's name, the parameters and
// the reference of the enclosing motion.
struct MotionSource {
    Node clip, blend, motions, speedBy, reference;
    float speed = 1;
    std::optional<bool> loop;

    void Describe(Fields& fields) {
        fields.Optional("clip", clip);
        fields.Optional("blend", blend);
        fields.Optional("motions", motions);
        fields.Optional("reference", reference);
        fields.Optional("speed", speed);
        fields.Optional("speedBy", speedBy);
        fields.Optional("loop", loop);
        // Weighing divides a clip's length by its speeds, so 0 would give no finite time.
        fields.Check(speed > 0, "a speed must be above 0");
        // Both may be absent: without a clip as well, the motion is empty and adds nothing when
        // weighed.
        fields.Check(blend.IsNull() == motions.IsNull(), "'blend' and 'motions' go together");
    }
};

struct TransitionSource {
    Node from, to, when;
    std::optional<float> exit;
    float fade = k_defaultFadeSeconds;

    void Describe(Fields& fields) {
        fields.Required("from", from);
        fields.Required("to", to);
        fields.Optional("when", when);
        fields.Optional("exit", exit);
        fields.Optional("fade", fade);
        fields.Check(exit || !when.IsNull(), "a transition needs 'when' or 'exit'");
    }
};

struct LayerSource {
    NamedNodes states;
    std::vector<TransitionSource> transitions;
    Controller::Layer layer;

    void Describe(Fields& fields) {
        fields.Optional("states", states);
        fields.Optional("transitions", transitions);
        fields.Optional("mask", layer.mask);
        fields.Optional("weight", layer.weight);
        fields.Optional("additive", layer.isAdditive);
    }
};

/// A controller of one layer holds that layer's fields itself.
struct ControllerSource : LayerSource {
    std::string model;
    NamedNodes parameters;
    std::vector<LayerSource> layers;

    void Describe(Fields& fields) {
        LayerSource::Describe(fields);
        fields.Optional("model", model);
        fields.Optional("parameters", parameters);
        fields.Optional("layers", layers);
        fields.Check(states.empty() != layers.empty(), "an animator has either 'states' or 'layers'");
    }
};

// Null gives an empty array, so a key left out means no rounds of the caller's loop.
Node::Array OneOrMany(const Node& node) {
    return node.IsArray() ? node.Items() : node.IsNull() ? Node::Array() : Node::Array{node};
}

/// Whether a transition may be taken from a state.
bool Leaves(const Controller::Transition& transition, int state) {
    // A transition from any state to state 2 leaves 0 and 1 but not 2, which it would keep
    // restarting; one that names its state may lead back to it.
    return transition.from == Controller::k_none ? transition.to != state : transition.from == state;
}

void AddBlendParameters(const Controller::Motion& motion, std::vector<int>& parameters) {
    for (const int parameter : {motion.parameterX, motion.parameterY})
        if (parameter != Controller::k_none && std::ranges::find(parameters, parameter) == parameters.end())
            parameters.push_back(parameter);
    for (const Controller::Motion& child : motion.children)
        AddBlendParameters(child, parameters);
}

// `count` counts the ways kept, not the motions seen, so the lanes fill without gaps. Of six
// motions at different places, each gets five ways: the four lanes of a first entry and lane 0 of
// a second.
void AddWays(Controller::Motion& motion, std::span<const Controller::Motion> blended) {
    size_t count = 0;
    for (const Controller::Motion& other : blended) {
        const Vector2 way = other.position - motion.position;
        // Skips the motion itself and those at the same place, whose squared length of 0 would
        // later be divided by.
        if (way.SqrLength() <= 0)
            continue;
        if (count % 4 == 0)
            motion.ways.push_back({Lanes{}, Lanes{}, Splat(1)});
        Controller::FourWays& four = motion.ways.back();
        four.x[count % 4] = way.x;
        four.y[count % 4] = way.y;
        four.sqrLength[count++ % 4] = way.SqrLength();
    }
}

bool Loops(const Controller::Motion& motion) {
    return motion.clip ? motion.clip->IsLooping() : std::ranges::any_of(motion.children, Loops);
}

// The model's name and the additive flag are set along the way and read by the methods further
// down, so the order of the steps matters.
class ControllerReader {
public:
    ControllerReader(Controller& controller, Assets& assets) : m_controller(controller), m_context(assets) {}

    void Read(const Node& node) {
        const auto source = ReadValue<ControllerSource>(node, m_context);
        m_model = source.model;
        // Comes before the layers, whose blends, speeds and conditions look parameters up by name
        // and keep the index.
        for (const auto& [name, value] : source.parameters) {
            const bool isTrigger = value == Node("trigger");
            m_controller.parameters.push_back({name,
                                               isTrigger        ? 0
                                               : value.IsBool() ? Pack(value.AsBool()).x
                                                                : value.AsFloat(),
                                               isTrigger});
        }
        // Without 'layers', the source is copied as its `LayerSource` part and read as the one
        // layer.
        for (const LayerSource& layer : source.layers.empty() ? std::vector<LayerSource>{source} : source.layers)
            m_controller.layers.push_back(ReadLayer(layer));
        for (Controller::Layer& layer : m_controller.layers)
            for (Controller::State& state : layer.states) {
                // A slot table has an entry for each channel of the controller, so it waits until
                // the last layer has added its own.
                IndexSlots(state.motion);
                ListClipped(state.motion, state);
                state.shape = WeighingShape(state.motion);
            }
        for (size_t slot = 0; slot < m_controller.channels.size(); ++slot) {
            const ClipChannel& channel = m_controller.channels[slot];
            // A parameter channel has the parameter's name as its target; one that names none of
            // this controller's gets no curve.
            if (const int parameter = m_controller.FindParameter(channel.target);
                channel.property == ClipChannel::k_parameter && parameter != Controller::k_none)
                m_controller.curves.emplace_back(slot, parameter);
        }
    }

private:
    Controller::Layer ReadLayer(const LayerSource& source) {
        Controller::Layer layer = source.layer;
        // Set before the states are read, since `UseClip` goes by it to decide whether a clip
        // needs reference values.
        m_isAdditive = layer.isAdditive;
        for (const auto& [name, state] : source.states)
            layer.states.push_back(ReadState(name, state));
        // The first state is the default, so a layer without any gets an empty one.
        if (layer.states.empty())
            layer.states.emplace_back();
        // Read after the states, so a transition can name any of them. A 'from' of two states
        // makes two transitions, next to each other in precedence.
        for (const TransitionSource& transition : source.transitions)
            for (const Node& from : OneOrMany(transition.from))
                layer.transitions.push_back(ReadTransition(transition, from, layer));
        for (size_t state = 0; state < layer.states.size(); ++state)
            for (size_t index = 0; index < layer.transitions.size(); ++index)
                if (Leaves(layer.transitions[index], static_cast<int>(state)))
                    layer.states[state].departures.push_back(static_cast<uint16_t>(index));
        return layer;
    }

    MotionSource ReadMotionSource(const Node& node) const {
        return node.IsMap() ? ReadValue<MotionSource>(node, m_context) : MotionSource{.clip = node};
    }

    Controller::State ReadState(const std::string& name, const Node& node) {
        const MotionSource source = ReadMotionSource(node);
        Controller::State state{name, ReadMotion(source, nullptr)};
        // An explicit 'loop' wins over what the clips say, even when it is false.
        state.isLooping = source.loop.value_or(Loops(state.motion));
        AddBlendParameters(state.motion, state.blendParameters);
        if (!source.speedBy.IsNull())
            state.speedParameter = RequireParameter(source.speedBy.AsText(), source.speedBy);
        return state;
    }

    Controller::Motion ReadMotion(const MotionSource& source, const AnimationClip* reference) {
        Controller::Motion motion{.speed = source.speed};
        // Replaces the reference handed down, both for this motion and for the children of its
        // blend.
        if (!source.reference.IsNull())
            reference = ReadClip(source.reference);
        if (!source.clip.IsNull())
            UseClip(*ReadClip(source.clip), reference, motion);
        else if (!source.blend.IsNull())
            ReadBlend(source, reference, motion);
        return motion;
    }

    void ReadBlend(const MotionSource& source, const AnimationClip* reference, Controller::Motion& motion) {
        const Node::Array axes = OneOrMany(source.blend);
        const size_t count = source.motions.Members().size();
        // Weighing puts the influences into an array of `k_mostBlendedMotions`, which more
        // children would overrun. The check on the axes comes before the first one is read.
        if (axes.empty() || axes.size() > 2 || count == 0 || count > Controller::k_mostBlendedMotions)
            source.blend.Fail(
                fmt::format("a blend has one or two parameters and 1 to {} motions", Controller::k_mostBlendedMotions));
        motion.parameterX = RequireParameter(axes[0].AsText(), axes[0]);
        if (axes.size() == 2)
            motion.parameterY = RequireParameter(axes[1].AsText(), axes[1]);

        for (const auto& [place, child] : source.motions.Members()) {
            Vector2 position;
            std::istringstream numbers(place);
            // The whole key must be used up. With one parameter '0.5' passes, while '0 1' fails
            // because ' 1' is left over; with two, '0' fails for want of a second number.
            if (!(numbers >> position.x) || (axes.size() == 2 && !(numbers >> position.y)) || !numbers.eof())
                child.Fail("a motion's key has a number for each parameter, such as '0.5' or '0 1'");
            motion.children.emplace_back(ReadMotion(ReadMotionSource(child), reference)).position = position;
        }
        // Waits until all children have their places, since each needs the way to the others.
        for (Controller::Motion& child : motion.children)
            AddWays(child, motion.children);
        motion.blendShape = BlendShape(motion);
    }

    /// A plain name is first looked for among the clips of the controller's model.
    const AnimationClip* ReadClip(const Node& node) const {
        // The clip 'run' of a model 'hero' is loaded as 'hero#run'; when that gives null, the node
        // is read like any other clip reference.
        const AnimationClip* own =
            node.IsText() && !m_model.empty() ? LoadClip(m_model + "#" + node.AsText()) : nullptr;
        return own ? own : ReadValue<const AnimationClip*>(node, m_context);
    }

    void UseClip(const AnimationClip& clip, const AnimationClip* reference, Controller::Motion& motion) {
        motion.clip = &clip;
        for (const ClipChannel& channel : clip.Channels()) {
            // Equal channels of different clips get the same slot, which is how blended clips meet
            // on one property.
            motion.slots.push_back(SlotOf(channel));
            // A turned bone is also put back in its place each frame, so that what late steps add to it does not pile
            // up.
            if (channel.isBone && channel.kind == ValueKind::Rotation)
                SlotOf({channel.target, "position", ValueKind::Vector, true});
            // The first value of the reference clip stands for no change, or the clip's own first
            // value where there is no reference or it lacks the channel. The inner lookup is
            // dereferenced unchecked because the channel comes from that very clip.
            if (m_isAdditive)
                motion.reference.push_back(FirstValue(reference, channel).value_or(*FirstValue(&clip, channel)));
        }
    }

    /// Once the state's motions have their places.
    static void ListClipped(Controller::Motion& motion, Controller::State& state) {
        if (motion.clip) {
            motion.ordinal = static_cast<uint16_t>(state.clipped.size());
            state.clipped.push_back(&motion);
        }
        for (Controller::Motion& child : motion.children)
            ListClipped(child, state);
    }

    /// Once every clip has found its slots.
    void IndexSlots(Controller::Motion& motion) const {
        for (Controller::Motion& child : motion.children)
            IndexSlots(child);
        if (!motion.clip)
            return;
        motion.channelOfSlot.assign(m_controller.channels.size(), Controller::k_none);
        // An earlier entry coming back means that two channels share a slot, which one number
        // cannot express, so the table is emptied. Slots 4, 0, 4 set entry 4 to 0 and entry 0 to
        // 1, then get the 0 back from entry 4.
        for (size_t channel = 0; channel < motion.slots.size(); ++channel)
            if (std::exchange(motion.channelOfSlot[motion.slots[channel]], static_cast<int16_t>(channel)) !=
                Controller::k_none)
                return motion.channelOfSlot.clear();
    }

    static std::optional<Vector4> FirstValue(const AnimationClip* clip, const ClipChannel& channel) {
        for (size_t i = 0; clip && i < clip->Channels().size(); ++i)
            if (clip->Channels()[i] == channel)
                return clip->At(0).Value(i, channel.kind);
        return std::nullopt;
    }

    uint16_t SlotOf(const ClipChannel& channel) {
        std::vector<ClipChannel>& channels = m_controller.channels;
        // A channel not found gets the index one past the end, which is its own once pushed: with
        // three known, 3. Entries are only appended, so slots handed out earlier stay valid.
        const auto slot = std::ranges::find(channels, channel) - channels.begin();
        if (slot == std::ssize(channels))
            channels.push_back(channel);
        return static_cast<uint16_t>(slot);
    }

    Controller::Transition ReadTransition(const TransitionSource& source, const Node& from,
                                          const Controller::Layer& layer) const {
        const auto requireState = [&](const Node& name) {
            const int state = layer.FindState(name.AsText());
            if (state == Controller::k_none)
                name.Fail(fmt::format("the layer has no state '{}'", name.AsText()));
            return state;
        };
        // 'any' is tested before the names, so a state called that cannot be named in 'from'.
        // Unknown names fail here, while loading.
        Controller::Transition transition{from == Node("any") ? Controller::k_none : requireState(from),
                                          requireState(source.to),
                                          {},
                                          source.exit,
                                          source.fade};
        for (const Node& condition : OneOrMany(source.when))
            transition.conditions.push_back(ReadCondition(condition));
        return transition;
    }

    /// "jump", "not ground" or "velocity > 0.1".
    Controller::Condition ReadCondition(const Node& text) const {
        using enum Controller::Condition::Test;
        const std::vector<std::string_view> words = Split(text.AsText(), ' ');
        // Truth is a value other than 0: 'jump' becomes jump != 0, and 'not ground' becomes ground
        // == 0.
        if (words.size() == 1 || (words.size() == 2 && words[0] == "not"))
            return {RequireParameter(words.back(), text), words.size() == 1 ? Unequal : Equal, 0};
        // Words are split at spaces, so 'velocity>0.1' is a single word and was already looked up
        // above as a parameter's name.
        for (const auto& [sign, test] : {std::pair{">", Greater}, {"<", Less}, {"==", Equal}, {"!=", Unequal}})
            if (words.size() == 3 && words[1] == sign && ParseNumber(words[2]))
                return {RequireParameter(words[0], text), test, static_cast<float>(*ParseNumber(words[2]))};
        text.Fail("a condition reads like 'jump', 'not ground' or 'velocity > 0.1'");
    }

    int RequireParameter(std::string_view name, const Node& source) const {
        const int parameter = m_controller.FindParameter(name);
        if (parameter == Controller::k_none)
            source.Fail(fmt::format("there is no parameter '{}'", name));
        return parameter;
    }

    Controller& m_controller;
    ReadContext m_context;
    std::string m_model;
    bool m_isAdditive = false;
};

template <typename Item>
int IndexOf(const std::vector<Item>& items, AnimatorId id) {
    const auto found = std::ranges::find(items, id, &Item::id);
    return found == items.end() ? Controller::k_none : static_cast<int>(found - items.begin());
}

} // namespace

int AnimatorController::Layer::FindState(AnimatorId id) const {
    return IndexOf(states, id);
}

int AnimatorController::FindParameter(AnimatorId id) const {
    // The table is out of use when there are too many parameters for it or their number has
    // changed since indexing.
    if (m_indexedParameters == 0 || m_indexedParameters != parameters.size())
        return IndexOf(parameters, id);
    // Probes onward from the hash's slot. A hash of 130 starts at slot 2 and moves to 3 if another
    // id sits there; a free slot ends the search with `k_none`. At most half the slots are filled,
    // so the loop is sure to end.
    for (size_t slot = id.Hash() % k_parameterSlots;; slot = (slot + 1) % k_parameterSlots)
        if (const int index = m_parameterSlots[slot]; index == k_none || parameters[index].id == id)
            return index;
}

// Of two parameters of the same id, the first is found, as one by one.
void AnimatorController::IndexParameters() {
    m_parameterSlots.fill(k_none);
    m_indexedParameters = 0;
    if (parameters.size() > k_parameterSlots / 2)
        return;
    for (size_t i = 0; i < parameters.size(); ++i) {
        size_t slot = parameters[i].id.Hash() % k_parameterSlots;
        // Stops at a free slot or at the same id; a repeated id is then not stored, and the first
        // one keeps its place.
        while (m_parameterSlots[slot] != k_none && parameters[m_parameterSlots[slot]].id != parameters[i].id)
            slot = (slot + 1) % k_parameterSlots;
        if (m_parameterSlots[slot] == k_none)
            m_parameterSlots[slot] = static_cast<int8_t>(i);
    }
    m_indexedParameters = parameters.size();
}

float AnimatorController::StateLength(AnimatorId state, int layer) const {
    if (layer < 0 || layer >= std::ssize(layers))
        return 0;
    const int index = layers[layer].FindState(state);
    if (index == k_none)
        return 0;
    std::vector<float> initial;
    for (const Parameter& parameter : parameters)
        initial.push_back(parameter.initial);
    std::vector<WeightedClip> clips;
    WeighClips(layers[layer].states[index].motion, initial, clips);
    // A mean by weight: 1 second at 0.25 and 2 seconds at 0.75 give 1.75. The state's speed
    // parameter has no part in it.
    return PassSeconds(clips);
}

void AnimatorController::Read(Node node, Assets& assets) {
    ControllerReader(*this, assets).Read(node);
    IndexParameters();
}

} // namespace platform
