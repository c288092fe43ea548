/*
 * Rebuilds the nav mesh surface on request and tells listeners when the new one is ready.
 * RequestUpdate merely sets a flag; LateStep starts the rebuild, watches for its end and then
 * raises the event, with a cooldown before the next start. One instance is registered at a time,
 * and requests count only on the master client.
 */
#include "game/ai/navigation/nav_mesh_updater.h"

#include "game/app/api/loop.h"
#include "game/app/api/scene_loader.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/network_callbacks_events_handle.h"
#include "platform/navigation/navigation.h"

namespace game {
namespace {

bool IsQuitting() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<Loop>() && Game::CoreHandle().Loop().IsQuitting();
}

/// Outside a room this client is the only one, and so its own master.
bool IsMaster() {
    return !Net().InRoom() || Net().IsMasterClient();
}

} // namespace

void NavMeshUpdater::Describe(Fields& fields) {
    fields.Required("navMeshSurface", m_navMeshSurface);
}

void NavMeshUpdater::OnCreate() {
    if (INavMeshUpdater::Instance()) {
        // A second instance removes itself. It never sets m_isRegistered, so its OnDestroy leaves
        // the first one's registration alone.
        Object().Destroy();
        return;
    }
    INavMeshUpdater::Instance() = this;
    m_isRegistered = true;
    if (!Game::HasCoreHandle())
        return;
    if (Game::CoreHandle().Has<IGameProcessor>())
        m_sceneLoader = &Runner().SceneLoader();
    if (Game::CoreHandle().Has<IConnectionController>())
        NetEvents().OnMasterClientSwitchedEvent.Add(this, &NavMeshUpdater::OnMasterClientSwitched);
}

void NavMeshUpdater::OnDestroy() {
    if (!m_isRegistered)
        return;
    m_surfaceChanged.Clear();
    if (INavMeshUpdater::Instance().Get() == this)
        INavMeshUpdater::Instance() = nullptr;
    if (Game::HasCoreHandle() && Game::CoreHandle().Has<IConnectionController>())
        NetEvents().OnMasterClientSwitchedEvent.RemoveAll(this);
}

bool NavMeshUpdater::IsUnloading() const {
    return m_sceneLoader && m_sceneLoader->IsUnloadActive();
}

void NavMeshUpdater::RequestUpdate() {
    if (IsQuitting() || IsUnloading() || !IsMaster())
        return;
    m_updateRequired = true;
}

void NavMeshUpdater::OnMasterClientSwitched(Player& master) {
    // Requests made here before the switch were dropped, so a new local master asks for a rebuild
    // itself.
    if (master.IsLocal())
        RequestUpdate();
}

void NavMeshUpdater::LateStep() {
    if (!Game::HasCoreHandle() || IsQuitting() || IsUnloading())
        return;
    if (m_isUpdating) {
        // A surface that has gone away also ends the update, which would otherwise wait for good.
        if (!m_navMeshSurface || !m_navMeshSurface->IsRebuilding()) {
            m_isUpdating = false;
            m_nextUpdateTime = Time::Real() + k_updateCooldown;
            m_surfaceChanged();
        }
        return;
    }
    if (m_updateRequired && m_navMeshSurface && Time::Real() >= m_nextUpdateTime) {
        m_isUpdating = true;
        // Cleared before the rebuild starts, so a request arriving during it sets the flag again
        // and leads to another rebuild after the cooldown. Several such requests merge into one.
        m_updateRequired = false;
        m_navMeshSurface->Rebuild();
    }
}

} // namespace game
