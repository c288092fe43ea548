/*
 * Creates and removes networked objects for the network, from pools where a template id matches a
 * pool's name and through the template factory otherwise. OnCreate() gathers the pools and puts
 * this object in as the factory; OnDestroy() puts the former factory back. A removed object that
 * came from a pool is switched off and kept under the pool's root instead of being destroyed.
 */
#include "game/multiplayer/objects/extended_network_pool.h"

#include "game/app/api/scene_loader.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/singleton.h"
#include "game/match/api/game_processor.h"
#include "game/multiplayer/api/on_pre_disable_game_object.h"
#include "game/multiplayer/shortcuts.h"

namespace game {
namespace {

bool IsUnloadActive() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>() &&
           Game::CoreHandle().GameProcessor().SceneLoader().IsUnloadActive();
}

} // namespace

void ExtendedNetworkPool::Describe(Fields& fields) {
    fields.Optional("notPooledPrefabs", m_notPooledPrefabs);
    fields.Optional("pools", m_pools);
}

void ExtendedNetworkPool::OnCreate() {
    Ref<ExtendedNetworkPool>& instance = Singleton<ExtendedNetworkPool>::Get();
    if (instance)
        return Object().Destroy();
    instance = this;

    for (const Template* source : m_notPooledPrefabs)
        source->Original();
    std::ranges::copy(Object().FindAllInDescendants<GameObjectPool>(), std::back_inserter(m_pools));
    for (GameObjectPool* pool : m_pools) {
        pool->SetEnablePooledObjectOption(false);
        // A later pool of the same name replaces an earlier one, and those found below this object
        // come after the listed ones.
        m_poolsLibary[pool->Object().Name()] = pool;
    }
    m_previousFactory = &Net().SetFactory(*this);
}

void ExtendedNetworkPool::OnDestroy() {
    // Null in a duplicate, which left OnCreate() before it became the factory and so must not
    // restore anything.
    if (m_previousFactory)
        Net().SetFactory(*m_previousFactory);
}

GameObject* ExtendedNetworkPool::Create(std::string_view templateId, Vector3 position, Quaternion rotation) {
    const auto pool = m_poolsLibary.find(templateId);
    if (pool == m_poolsLibary.end())
        return m_templates.Create(templateId, position, rotation);

    GameObject& object = *pool->second->Get();
    m_pooledObjects[object.GetLife()] = pool->second;
    object.SetPose(position, rotation);
    return &object;
}

void ExtendedNetworkPool::Remove(GameObject& object) {
    // The listener hears of the removal before the object is switched off or handed on to the
    // template factory.
    if (auto* listener = object.FindInDescendants<IOnPreDisableGameObject>())
        listener->OnPreDisable(IsUnloadActive());

    const auto pooled = m_pooledObjects.find(object.GetLife());
    if (pooled == m_pooledObjects.end())
        return m_templates.Remove(object);
    object.SetActive(false);
    if (Transform* root = pooled->second->Root(); object.Parent() != root)
        object.SetParent(root);
}

} // namespace game
