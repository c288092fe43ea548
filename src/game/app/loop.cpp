/*
 * Turns the engine's start, step, focus, pause and quit signals into Loop's own events, and runs
 * coroutines on a host component. Initialize creates that host and makes the subscriptions; until
 * it has run, no event is relayed. Coroutines given before the host has started wait on
 * m_hostStart, which OnStart completes.
 */
#include "game/app/api/loop.h"

namespace game {

/// Relays the engine's steps as events.
class EngineLoopBehaviour final : public Component {
public:
    Event<> StartEvent;
    Event<> FixedUpdateEvent;
    Event<> UpdateEvent;
    Event<> LateUpdateEvent;

private:
    void OnStart() override { StartEvent(); }
    void FixedStep() override { FixedUpdateEvent(); }
    void FrameStep() override { UpdateEvent(); }
    void LateStep() override { LateUpdateEvent(); }
};

void Loop::Initialize(Transform& parent) {
    m_engineLoop = &GameObject::Create("[Loop]", &parent).Add<EngineLoopBehaviour>();
    m_engineLoop->StartEvent.Add(this, &Loop::OnStart);
    m_engineLoop->FixedUpdateEvent.Add(this, [this] { FixedUpdateEvent(); });
    m_engineLoop->UpdateEvent.Add(this, [this] { UpdateEvent(); });
    m_engineLoop->LateUpdateEvent.Add(this, [this] { LateUpdateEvent(); });

    World& world = World::Get();
    world.OnFocusEvent.Add(this, &Loop::OnFocus);
    world.OnPauseEvent.Add(this, &Loop::OnPause);
    world.OnQuitEvent.Add(this, &Loop::OnQuit);
}

SequenceHandle Loop::StartCoroutine(Sequence sequence) {
    // Before the start the sequence runs on the Loop itself, wrapped so that it first waits for
    // the host.
    return IsStarted() ? m_engineLoop->Start(std::move(sequence))
                       : StartSequence(*this, RunAfterStart(std::move(sequence)));
}

Sequence Loop::RunAfterStart(Sequence sequence) {
    co_await m_hostStart.GetTask();
    co_await sequence;
}

void Loop::OnStart() {
    // Completed ahead of StartEvent, so waiting sequences are released before its handlers run.
    m_hostStart.Complete();
    StartEvent();
    StartCoroutine(RaiseEndFrames());
}

Sequence Loop::RaiseEndFrames() {
    while (!m_isQuitting) {
        co_await NextFrame();
        RunLogged("Loop:EndFrameEvent", EndFrameEvent);
    }
}

void Loop::OnPause(bool pause) {
    PauseEvent(pause);
    // A system may report one change several times over; changes within one second count once.
    const int now = TruncateToInt(Time::UnscaledNow());
    // Reports at 5.2 and 5.9 s both truncate to 5, so only the first reaches SetPaused; one at 6.1
    // s gets through.
    if (std::exchange(m_pauseTime, now) != now)
        SetPaused(pause);
}

void Loop::OnFocus(bool focus) {
    FocusEvent(focus);
    SetPaused(!focus);
}

void Loop::OnQuit() {
    SetPaused(true);
    m_isQuitting = true;
    QuitEvent();
}

void Loop::SetPaused(bool pause) {
    // Focus, pause and quit all end here, so a pause that follows a lost focus raises no second
    // SuspendEvent.
    if (pause != m_isPaused)
        (pause ? SuspendEvent : ResumeEvent)();
    m_isPaused = pause;
}

} // namespace game
