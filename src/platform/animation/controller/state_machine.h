#pragma once

#include "platform/animation/controller/blend_tree.h"

namespace platform {

/// The running form of one layer: its current state, and those that are still fading out beneath it.
class StateMachine {
public:
    /// The values of a state's blend parameters, in the order of `State::blendParameters`.
    using BlendValues = std::array<float, 8>;

    struct Playback {
        const AnimatorController::State* state = nullptr;
        /// 1 for each pass; it keeps growing after the end.
        double progress = 0;
        /// How far it has faded in over those before it.
        float presence = 1;
        float fadeSeconds = 0;
        bool isAtStart = true;
        std::vector<WeightedClip> clips;
        /// Of one pass, and the clip whose events it raises, as `clips` were last weighed.
        float passSeconds = 1;
        const AnimationClip* heaviest = nullptr;
        /// The values of the state's blend parameters that `clips` were weighed for, while `isWeighed`.
        BlendValues weighedFor{};
        bool isWeighed = false;

        /// From 0 to 1 within the current pass.
        float Phase() const;
        /// A state without clips lasts a second.
        double PassesPerSecond(std::span<const float> parameters) const {
            const int speed = state->speedParameter;
            return (speed == AnimatorController::k_none ? 1.0 : std::max(0.0f, parameters[speed])) /
                   std::max(passSeconds, k_shortestPass);
        }
        /// Weighs the clips anew unless the parameters that they are weighed by are as they were, to the bit.
        void Weigh(std::span<const float> parameters);
    };

    StateMachine(const AnimatorController& controller, const AnimatorController::Layer& layer);

    void Enter(int state, float progress, float fadeSeconds);
    /// Takes each transition at the moment that it is due, so that a long frame passes through short states and raises
    /// their events.
    void Advance(float seconds, std::span<float> parameters, std::vector<const ClipEvent*>& events) {
        if (m_isAtRest)
            return MoveOn(seconds, parameters);
        Step(seconds, parameters, events);
    }
    /// Nothing to mix, nothing to weigh and nothing to raise: only time passes.
    bool IsAtRest() const { return m_isAtRest; }

    /// Oldest first.
    std::span<const Playback> Playbacks() const { return std::span(m_playbacks).first(m_count); }
    const Playback& Current() const { return m_playbacks[m_count - 1]; }

private:
    static constexpr size_t k_mostPlaybacks = 4;
    static constexpr float k_shortestPass = 1e-3f;

    struct Departure {
        const AnimatorController::Transition* transition = nullptr;
        float seconds = 0;
        double progress = 0;
    };

    void Step(float seconds, std::span<float> parameters, std::vector<const ClipEvent*>& events);
    /// A lone playback, weighed, of a state that weighs by no parameter and has no way out: it only moves on.
    bool IsSettled() const;
    /// Such a playback with no clip, which has passed once: its clips, presence and events stay as they are.
    void MoveOn(float seconds, std::span<const float> parameters) {
        Playback& playback = m_playbacks[0];
        playback.progress = playback.progress + seconds * playback.PassesPerSecond(parameters);
    }
    Departure NextDeparture(float seconds, std::span<const float> parameters) const;
    void Pass(float seconds, std::optional<double> arrival, std::span<const float> parameters,
              std::vector<const ClipEvent*>& events);
    void DropOldest(size_t count);

    const AnimatorController* m_controller;
    const AnimatorController::Layer* m_layer;
    std::array<Playback, k_mostPlaybacks> m_playbacks;
    size_t m_count = 0;
    /// The current playback is settled and has no clip; entering a state ends it.
    bool m_isAtRest = false;
};

} // namespace platform
