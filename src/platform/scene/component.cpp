/*
 * Moves a component through its life steps. `Refresh` is the centre: it compares whether the
 * component should run with `m_isRunning` and runs `OnEnable` or `OnDisable` on a difference, so a
 * repeated call changes nothing. Start and destruction are queued with `World`. A `std::exception`
 * from a step is logged and the stage still advances.
 */
#include "platform/scene/component.h"

#include <algorithm>

#include "platform/base/type_name.h"
#include "platform/scene/coroutines/scheduler.h"
#include "platform/scene/world.h"

namespace platform {

// A component is freed only where no step of the world's runs it, but its place in a list must not outlive it.
Component::~Component() {
    if (std::ranges::any_of(m_steps, &StepState::isListed))
        World::Get().Unlist(*this);
}

void Component::SetEnabled(bool enabled) {
    m_isEnabled = enabled;
    if (m_object && m_stage != Stage::New)
        Refresh();
}

void Component::Destroy() {
    World::Get().m_doomedComponents.emplace_back(this);
}

SequenceHandle Component::Start(Sequence sequence) {
    if (!m_object->IsActiveInHierarchy())
        return {};
    return World::Get().GetScheduler().Start(std::move(sequence), GetLife(), m_object);
}

void Component::StopAllSequences() {
    World::Get().GetScheduler().StopAllOf(GetLife());
}

void Component::Refresh() {
    if (m_stage == Stage::New && m_object->IsActiveInHierarchy()) {
        // While `OnCreate` runs, a nested `Refresh` finds neither New nor Created and does
        // nothing, so `OnEnable` waits for it to return.
        m_stage = Stage::Creating;
        RunStep(&Component::OnCreate);
        m_stage = Stage::Created;
    }
    const bool isAlive = m_stage == Stage::Created || m_stage == Stage::Started;
    const bool shouldRun = isAlive && m_isEnabled && m_object->IsActiveInHierarchy();
    if (shouldRun == m_isRunning)
        return;
    m_isRunning = shouldRun;
    if (shouldRun) {
        World::Get().Schedule(*this);
        RunStep(&Component::OnEnable);
    } else {
        RunStep(&Component::OnDisable);
        // The span outlasts `OnDisable`, and the next enable starts a fresh one on demand.
        m_enabledSpan.reset();
    }
}

const Tracked& Component::EnabledSpan() {
    if (!m_isRunning)
        throw std::logic_error("a handler that lasts while enabled was added to a disabled component");
    if (!m_enabledSpan)
        m_enabledSpan.emplace();
    return *m_enabledSpan;
}

void Component::RunStartStep() {
    if (!m_isRunning || m_stage != Stage::Created)
        return;
    // The stage does not go back to Created, so enabling again does not repeat `OnStart`.
    m_stage = Stage::Started;
    RunStep(&Component::OnStart);
}

void Component::RunDestroyStep() {
    // Setting Destroyed first makes `Refresh` see a dead component and run `OnDisable` before
    // `OnDestroy`. One that was never created gets no `OnDestroy`.
    const Stage stage = std::exchange(m_stage, Stage::Destroyed);
    Refresh();
    if (stage != Stage::New && stage != Stage::Destroyed)
        RunStep(&Component::OnDestroy);
}

void Component::RunStep(void (Component::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& error) {
        LogStepError(error);
    }
}

void Component::LogStepError(const std::exception& error) const {
    LogError("{} on {}: {}", TypeName(typeid(*this)), m_object->Path(), error.what());
}

} // namespace platform
