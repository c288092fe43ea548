/*
 * Makes sections of a structure collapse once their bindings are destroyed. Each section listens
 * to the health of its bindings and announces when too few stand; the controller answers by
 * starting a timed sequence that destroys the main pieces one by one. Sections are set up once on
 * creation, while the controller listens to them only as long as it is enabled.
 */
#include "game/world/environment/building_destruction_controller.h"

#include "game/world/environment/environment_object_health.h"
#include "platform/render/mesh_renderer.h"

namespace game {
namespace {

EnvironmentObjectHealth* HealthOf(const Ref<MeshRenderer>& renderer) {
    return renderer ? renderer->Object().Find<EnvironmentObjectHealth>() : nullptr;
}

} // namespace

void DestructionPart::Describe(Fields& fields) {
    fields.Required("mainPartGOs", mainPartGOs);
    fields.Required("bindingsGOs", bindingsGOs);
    fields.Optional("destroyMainPartIfOneMissingBinding", destroyMainPartIfOneMissingBinding);
}

void DestructionPart::Init(float timingOfDestroy) {
    m_delay = timingOfDestroy;
    // Pieces without a health component cannot be broken, so they are left out. The same holds for
    // bindings: of three, one without health, only two count as standing.
    for (const Ref<MeshRenderer>& renderer : mainPartGOs)
        if (EnvironmentObjectHealth* health = HealthOf(renderer))
            m_mainParts.emplace_back(renderer, health);
    for (const Ref<MeshRenderer>& renderer : bindingsGOs) {
        if (EnvironmentObjectHealth* health = HealthOf(renderer)) {
            ++m_standingBindings;
            health->OnDestructObjectEvent.Add(this, &DestructionPart::OnDestructObjectBindingPart);
        }
    }
}

void DestructionPart::OnDestructObjectBindingPart() {
    m_standingBindings = std::max(0, m_standingBindings - 1);
    // With three bindings the count goes 2, 1, 0 and only the last loss gets through. With
    // destroyMainPartIfOneMissingBinding the first loss does, and so does each later one while a
    // main piece stands.
    if (MainPartIsDesctructed() || (m_standingBindings > 0 && !destroyMainPartIfOneMissingBinding))
        return;
    OnAllBindingsIsDesctructedEvent(*this);
}

bool DestructionPart::MainPartIsDesctructed() const {
    // An empty list counts as destroyed, so a section without breakable main pieces never
    // announces a collapse.
    return std::ranges::all_of(m_mainParts, [](const auto& entry) {
        const auto& [renderer, health] = entry;
        return !renderer || !health || health->IsDead();
    });
}

Sequence DestructionPart::DestroyMainPartGOsProcessing() {
    for (std::size_t i = 0; i < m_mainParts.size(); ++i) {
        // Looked up afresh after every wait, since a piece may have been shot or removed
        // meanwhile. Such a piece is skipped without a delay.
        EnvironmentObjectHealth* health = m_mainParts[i].second.Get();
        if (!m_mainParts[i].first || !health || health->IsDead())
            continue;
        // The largest float outweighs any health left, and the null source means that no player is
        // credited with the damage.
        health->TrySubtractHealth(nullptr, std::numeric_limits<float>::max(), Vector3::Zero());
        co_await RealSeconds(m_delay);
    }
}

void BuildingDestructionController::Describe(Fields& fields) {
    fields.Required("destructionParts", m_destructionParts);
    fields.Optional("timingOfDestroy", m_timingOfDestroy);
    fields.Optional("showConnectionLines", m_showConnectionLines);
    fields.Optional("showAllConnections", m_showAllConnections);
    fields.Optional("connectionLineColor", m_connectionLineColor);
    fields.Optional("connectionLineWidth", m_connectionLineWidth);
}

void BuildingDestructionController::OnCreate() {
    for (DestructionPart& part : m_destructionParts)
        part.Init(m_timingOfDestroy);
}

void BuildingDestructionController::OnEnable() {
    for (DestructionPart& part : m_destructionParts)
        part.OnAllBindingsIsDesctructedEvent.Add(
            this, &BuildingDestructionController::StartCheckMainPartDestructedProcessing);
}

void BuildingDestructionController::OnDisable() {
    for (DestructionPart& part : m_destructionParts)
        part.OnAllBindingsIsDesctructedEvent.Remove(
            this, &BuildingDestructionController::StartCheckMainPartDestructedProcessing);
    // A collapse under way is abandoned here; enabling the controller again does not resume it.
    for (SequenceHandle& collapse : m_collapses)
        collapse.Stop();
    m_collapses.clear();
}

void BuildingDestructionController::StartCheckMainPartDestructedProcessing(DestructionPart& part) {
    if (!Object().IsActiveInHierarchy())
        return;
    // Finished sequences are dropped first, so the list does not grow with every collapse.
    std::erase_if(m_collapses, [](const SequenceHandle& collapse) { return !collapse.IsRunning(); });
    m_collapses.push_back(Start(CheckMainPartDestructedProcessing(&part)));
}

Sequence BuildingDestructionController::CheckMainPartDestructedProcessing(Ref<DestructionPart> part) {
    // With a timing of 0.5 the first piece breaks half a second after the announcement, the next
    // at 1 second, the third at 1.5.
    co_await RealSeconds(m_timingOfDestroy);
    if (part)
        co_await part->DestroyMainPartGOsProcessing();
}

} // namespace game
