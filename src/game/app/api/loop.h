#pragma once

#include "game/core/prelude.h"

namespace game {

class EngineLoopBehaviour;

/// The bridge between the engine's frames and code that is no component, and the host of such code's sequences.
class Loop : public Tracked {
public:
    Event<> StartEvent;
    Event<> FixedUpdateEvent;
    Event<> UpdateEvent;
    /// Between `UpdateEvent` and `LateUpdateEvent`, from the frame after the start.
    Event<> EndFrameEvent;
    Event<> LateUpdateEvent;

    Event<bool> FocusEvent;
    Event<bool> PauseEvent;
    /// Once on the first of losing the focus, pausing and quitting, and not again until after `ResumeEvent`.
    Event<> SuspendEvent;
    Event<> ResumeEvent;
    Event<> QuitEvent;

    void Initialize(Transform& parent);

    bool IsStarted() const { return m_engineLoop.GetLife().IsAlive(); }
    bool IsPaused() const { return m_isPaused; }
    bool IsQuitting() const { return m_isQuitting; }

    /// Runs the sequence to its first wait. One handed over before `Initialize` begins when the host starts.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(SequenceHandle& handle) { handle.Stop(); }

private:
    Sequence RunAfterStart(Sequence sequence);
    Sequence RaiseEndFrames();
    void OnStart();
    void OnPause(bool pause);
    void OnFocus(bool focus);
    void OnQuit();
    void SetPaused(bool pause);

    Ref<EngineLoopBehaviour> m_engineLoop;
    TaskSource<> m_hostStart;
    int m_pauseTime = 0;
    bool m_isPaused = false;
    bool m_isQuitting = false;
};

} // namespace game
