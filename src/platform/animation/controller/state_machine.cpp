#include "platform/animation/controller/state_machine.h"

#include <bit>

namespace platform {
namespace {

using Controller = AnimatorController;

/// Bounds the work on states that lead to each other without taking any time.
constexpr int k_mostTransitionsInAFrame = 16;
/// The clips that a state's weighing usually gives, at most.
constexpr size_t k_usualClipCount = 8;

bool Holds(const Controller::Condition& condition, std::span<const float> parameters) {
    using enum Controller::Condition::Test;
    const float value = parameters[condition.parameter];
    switch (condition.test) {
    case Greater: return value > condition.threshold;
    case Less: return value < condition.threshold;
    case Equal: return value == condition.threshold;
    default: return value != condition.threshold;
    }
}

/// A looping state offers its exit once in each pass; any other keeps it open from then on.
double ExitProgress(const StateMachine::Playback& playback, float exit) {
    if (!playback.state->isLooping || exit > 1 || playback.progress <= exit)
        return std::max<double>(exit, playback.progress);
    return exit + std::ceil(playback.progress - exit);
}

bool IsSameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

/// A weighing of a state, for the values of its blend parameters.
struct Weighing {
    uint32_t shape = 0;
    StateMachine::BlendValues values{};
    /// For each clip, its motion's ordinal, its weight and its seconds.
    std::vector<std::tuple<uint16_t, float, float>> clips;
};

/// The last weighings on this thread. A character's animators often run copies of the same blends with the same
/// parameters, one after the other.
class Weighings {
public:
    Weighings() {
        for (Weighing& weighing : m_weighings)
            weighing.clips.reserve(k_usualClipCount);
    }

    bool Recall(const Controller::State& state, const StateMachine::BlendValues& values,
                std::vector<WeightedClip>& clips) const {
        // The newest first, and the last values first: the states of one shape are most often told apart by the
        // inner blends' parameters, which are listed last.
        const auto count = static_cast<std::ptrdiff_t>(state.blendParameters.size());
        for (size_t age = 1; age <= m_weighings.size(); ++age) {
            const Weighing& weighing = m_weighings[(m_next - age) % m_weighings.size()];
            if (weighing.shape != state.shape ||
                !std::equal(values.rend() - count, values.rend(), weighing.values.rend() - count, IsSameBits))
                continue;
            clips.clear();
            for (const auto& [ordinal, weight, seconds] : weighing.clips)
                clips.push_back({state.clipped[ordinal], weight, seconds});
            return true;
        }
        return false;
    }

    void Remember(const Controller::State& state, const StateMachine::BlendValues& values,
                  std::span<const WeightedClip> clips) {
        Weighing& weighing = m_weighings[m_next++ % m_weighings.size()];
        weighing.shape = state.shape;
        weighing.values = values;
        weighing.clips.clear();
        for (const WeightedClip& clip : clips)
            weighing.clips.emplace_back(clip.motion->ordinal, clip.weight, clip.seconds);
    }

private:
    std::array<Weighing, 4> m_weighings;
    size_t m_next = 0;
};

thread_local Weighings t_weighings;

} // namespace

float StateMachine::Playback::Phase() const {
    return static_cast<float>(state->isLooping ? progress - std::floor(progress) : std::min(progress, 1.0));
}

void StateMachine::Playback::Weigh(std::span<const float> parameters) {
    const std::span<const int> watched = state->blendParameters;
    const bool fits = watched.size() <= weighedFor.size();
    bool isSame = isWeighed;
    for (size_t i = 0; fits && i < watched.size(); ++i) {
        const float value = parameters[watched[i]];
        isSame &= IsSameBits(value, weighedFor[i]);
        weighedFor[i] = value;
    }
    if (isSame && fits)
        return;
    // The shape and the values are all that the weighing reads.
    if (!fits || state->shape == 0 || !t_weighings.Recall(*state, weighedFor, clips)) {
        WeighClips(state->motion, parameters, clips);
        if (fits && state->shape != 0)
            t_weighings.Remember(*state, weighedFor, clips);
    }
    isWeighed = fits;
    passSeconds = clips.empty() ? 1 : PassSeconds(clips);
    heaviest = clips.empty() ? nullptr : std::ranges::max_element(clips, {}, &WeightedClip::weight)->motion->clip;
}

StateMachine::StateMachine(const Controller& controller, const Controller::Layer& layer)
    : m_controller(&controller), m_layer(&layer) {
    for (Playback& playback : m_playbacks)
        playback.clips.reserve(k_usualClipCount);
    Enter(0, 0, 0);
}

void StateMachine::Enter(int state, float progress, float fadeSeconds) {
    m_isAtRest = false;
    if (fadeSeconds <= 0)
        m_count = 0;
    if (m_count == k_mostPlaybacks)
        DropOldest(1);
    Playback& playback = m_playbacks[m_count++];
    playback = {&m_layer->states[state],  std::max(0.0f, progress), m_count == 1 ? 1.0f : 0.0f, fadeSeconds, true,
                std::move(playback.clips)};
    playback.clips.clear();
}

void StateMachine::DropOldest(size_t count) {
    std::rotate(m_playbacks.begin(), m_playbacks.begin() + count, m_playbacks.begin() + m_count);
    m_count -= count;
    m_playbacks[0].presence = 1;
}

void StateMachine::Step(float seconds, std::span<float> parameters, std::vector<const ClipEvent*>& events) {
    if (IsSettled()) {
        Pass(seconds, {}, parameters, events);
        m_isAtRest = Current().clips.empty();
        return;
    }
    for (int taken = 0;; ++taken) {
        for (Playback& playback : std::span(m_playbacks).first(m_count))
            playback.Weigh(parameters);
        const Departure departure =
            taken < k_mostTransitionsInAFrame ? NextDeparture(seconds, parameters) : Departure();
        if (!departure.transition)
            return Pass(seconds, {}, parameters, events);

        Pass(departure.seconds, departure.progress, parameters, events);
        seconds -= departure.seconds;
        for (const Controller::Condition& condition : departure.transition->conditions)
            if (m_controller->parameters[condition.parameter].isTrigger)
                parameters[condition.parameter] = 0;
        Enter(departure.transition->to, 0, departure.transition->fadeSeconds);
    }
}

// Weighing such a playback again would keep its clips, and there is no transition to test.
bool StateMachine::IsSettled() const {
    const Playback& current = Current();
    return m_count == 1 && current.isWeighed && current.state->blendParameters.empty() &&
           current.state->departures.empty();
}

StateMachine::Departure StateMachine::NextDeparture(float seconds, std::span<const float> parameters) const {
    const Playback& current = Current();
    Departure first;
    for (const uint16_t index : current.state->departures) {
        const Controller::Transition& transition = m_layer->transitions[index];
        if (!std::ranges::all_of(transition.conditions,
                                 [&](const auto& condition) { return Holds(condition, parameters); }))
            continue;
        const double progress = transition.exit ? ExitProgress(current, *transition.exit) : current.progress;
        const float wait = progress > current.progress
                               ? static_cast<float>((progress - current.progress) / current.PassesPerSecond(parameters))
                               : 0;
        if (wait <= seconds && (!first.transition || wait < first.seconds))
            first = {&transition, wait, progress};
    }
    return first;
}

/// `arrival` is the exact progress at which the current state is left, which rounding must not fall short of.
void StateMachine::Pass(float seconds, std::optional<double> arrival, std::span<const float> parameters,
                        std::vector<const ClipEvent*>& events) {
    size_t covered = 0;
    for (size_t i = 0; i < m_count; ++i) {
        Playback& playback = m_playbacks[i];
        const double from = playback.progress;
        playback.progress =
            arrival && i + 1 == m_count ? *arrival : from + seconds * playback.PassesPerSecond(parameters);
        if (playback.heaviest)
            playback.heaviest->CollectEvents(from, playback.progress, playback.isAtStart, playback.state->isLooping,
                                             events);
        playback.isAtStart = false;
        if (playback.presence < 1)
            playback.presence = Clamp01(playback.presence + seconds / playback.fadeSeconds);
        covered = playback.presence == 1 ? i : covered;
    }
    // The oldest is always wholly present, and covers nothing.
    if (covered > 0)
        DropOldest(covered);
}

} // namespace platform
