/*
 * Owns the objects of a run and drives them frame by frame: phases, component steps and resumed
 * coroutines alternate in a fixed order. Enabled components enter the step lists through Schedule,
 * and RunSteps compacts a list while it walks it. Destruction is collected first and carried out
 * in DestroyDoomed, after the late steps, so that the walks do not meet objects freed under them.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/base/files.h"
#include "platform/scene/coroutines/scheduler.h"
#include "platform/scene/template.h"

namespace platform {
namespace {

std::vector<std::filesystem::path> OrOwnContent(std::vector<std::filesystem::path> roots) {
    return roots.empty() ? std::vector{ContentFolder() / "assets", ContentFolder() / "baked"} : roots;
}

} // namespace

World::World(const Clock& clock, WorldOptions options)
    : m_frameClock(clock),
      m_random(options.seed),
      m_assets(OrOwnContent(std::move(options.assetRoots))),
      m_scheduler(std::make_unique<Scheduler>()) {
    // Throwing from a constructor does not run the destructor, so the pointer to the standing
    // world is left alone.
    if (s_current)
        throw std::logic_error("There is a world already");
    s_current = this;
    Types().AddAssets<Template, SceneTemplate>();
}

// Components go first, while the services that they use are still there; assets go last.
World::~World() {
    m_isQuitting = true;
    m_scheduler->Close();
    // Destroy steps may make new objects, so this repeats until none is left. Only parentless
    // objects are doomed here, as the ones below them are freed with them.
    while (!m_objects.empty()) {
        for (const auto& object : m_objects)
            if (!object->Parent())
                object->Destroy();
        DestroyDoomed();
    }
    m_scheduler->Close();
    // Services are cleared while the world can still be reached, since their destructors may ask
    // for it.
    m_services.Clear();
    s_current = nullptr;
}

void World::RunFrame() {
    m_frameClock.BeginFrame();
    RunPhase(Phase::Devices);
    RunPhase(Phase::Network);
    RunPhase(Phase::Pointers);
    RunStarts();
    while (m_frameClock.BeginFixedStep()) {
        RunSteps<Component::Fixed, &Component::FixedStep>();
        RunPhase(Phase::Physics);
        m_scheduler->Resume(ResumePoint::FixedStep);
    }
    RunPhase(Phase::AfterFixedSteps);
    RunSteps<Component::Frame, &Component::FrameStep>();
    m_scheduler->Resume(ResumePoint::Frame);
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animation);
    RunSteps<Component::Late, &Component::LateStep>();
    RunPhase(Phase::AfterLateSteps);
    // What was doomed up to here is gone before layout and drawing; what is doomed later in the
    // frame waits for the next one.
    DestroyDoomed();
    RunPhase(Phase::Layout);
    RunPhase(Phase::Audio);
    RunPhase(Phase::Draw);
    m_scheduler->Resume(ResumePoint::EndOfFrame);
    m_scheduler->FreeEnded();
}

void World::Quit() {
    // The flag is set before the event is raised, so a handler that calls Quit does not raise it
    // again.
    if (!std::exchange(m_isQuitting, true))
        RunLogged("Quit", OnQuitEvent);
}

// The order is that of the object table, which Free changes, so it need not be the order of
// making.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects)
        if (!object->Parent() && !object->m_isHeld)
            roots.push_back(object.get());
    return roots;
}

GameObject& World::Adopt(std::unique_ptr<GameObject> object) {
    object->m_indexInWorld = m_objects.size();
    return *m_objects.emplace_back(std::move(object));
}

void World::Schedule(Component& component) {
    // RunSteps skips a component whose mark equals its own pass. One enabled during pass 7 is
    // marked 7, sits out the rest of that pass and steps in pass 8.
    component.m_enabledInPass = m_pass;
    if (component.m_stage == Component::Stage::Created)
        m_unstarted.emplace_back(&component);
    for (std::size_t kind = 0; kind < m_stepping.size(); ++kind) {
        Component::StepState& step = component.m_steps[kind];
        // A component disabled and enabled again before its entry is dropped keeps that entry, and
        // so is never listed twice.
        if (step.isOverridden && !std::exchange(step.isListed, true)) {
            step.place = static_cast<std::uint32_t>(m_stepping[kind].size());
            m_stepping[kind].push_back(&component);
        }
    }
}

// The entry is set to null and not erased, because the places of other components, and a walk
// under way, count on the positions.
void World::Unlist(Component& component) {
    for (std::size_t kind = 0; kind < m_stepping.size(); ++kind)
        if (component.m_steps[kind].isListed)
            m_stepping[kind][component.m_steps[kind].place] = nullptr;
}

void World::RunStarts() {
    // The loop goes by index and reads the size each time: a start step may append components,
    // which are then started in this same call.
    for (std::size_t i = 0; i < m_unstarted.size(); ++i)
        if (Component* component = m_unstarted[i])
            component->RunStartStep();
    m_unstarted.clear();
}

// A step may enable components, which join the end of the list and wait for the next pass, and disable or destroy
// others, which leave it here.
template <Component::StepKind kind, void (Component::*step)()>
void World::RunSteps() {
    RunStarts();
    // The number is raised after the starts, so components that those enable still step in this
    // pass.
    const std::uint64_t pass = ++m_pass;
    std::vector<Component*>& list = m_stepping[kind];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (!component)
            continue;
        if (component->m_isRunning && component->m_enabledInPass != pass)
            component->RunStep<step>();
        Component::StepState& state = component->m_steps[kind];
        state.isListed = component->m_isRunning && state.isOverridden;
        if (state.isListed) {
            // Survivors move down over the gaps. From A, null, B, C with B disabled, A stays at 0,
            // C moves from 3 to 1, and the list is cut to 2. The place must follow each move, or
            // Unlist would clear another component's entry.
            state.place = static_cast<std::uint32_t>(kept);
            list[kept++] = component;
        }
    }
    list.resize(kept);
}

void World::RunPhase(Phase phase) {
    RunLogged("Frame", On(phase));
}

// Destroy steps may doom more, which then goes in the same frame.
void World::DestroyDoomed() {
    while (!m_doomedComponents.empty() || !m_doomedObjects.empty()) {
        // Each batch is taken out of its list first, so what the destroy steps doom collects in
        // the emptied list for the next round.
        for (const Ref<Component>& doomed : std::exchange(m_doomedComponents, {})) {
            if (Component* component = doomed) {
                component->RunDestroyStep();
                std::erase_if(component->m_object->m_components, [=](auto& own) { return own.get() == component; });
            }
        }
        DestroyObjects(std::exchange(m_doomedObjects, {}));
    }
}

// Works in three passes over the whole batch, so that every destroy step runs before the first
// object is freed and can still reach the others. The references are tested anew in each pass:
// when a parent and its child are both doomed, freeing the parent frees the child too.
void World::DestroyObjects(std::span<const Ref<GameObject>> objects) {
    const auto forEachLeft = [&](auto action) {
        for (GameObject* object : objects)
            if (object)
                action(*object);
    };
    forEachLeft([](GameObject& object) { object.SetHeld(true); });
    forEachLeft([](GameObject& object) {
        for (Component* component : object.FindAllInDescendants<Component>(Inactive::Include))
            component->RunDestroyStep();
    });
    forEachLeft([this](GameObject& object) {
        object.Link(nullptr);
        Free(object);
    });
}

void World::Free(GameObject& object) {
    for (GameObject* child : object.Children())
        Free(*child);
    object.m_children.clear();
    object.m_components.clear();
    // The index is read only now, because freeing the children may have moved this object. The
    // last object then fills the gap: freeing index 1 of 5 moves the object at 4 to 1. The object
    // is gone after the pop.
    const std::size_t index = object.m_indexInWorld;
    m_objects.back()->m_indexInWorld = index;
    std::swap(m_objects[index], m_objects.back());
    m_objects.pop_back();
}

} // namespace platform
