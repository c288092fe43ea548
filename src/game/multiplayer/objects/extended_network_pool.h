#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/object_factory.h"

namespace game {

class GameObjectPool;

/// The level's factory of networked objects: the frequent ones come from pools, each named for its template id, and
/// the rest are cloned and destroyed.
class ExtendedNetworkPool final : public Component, private ObjectFactory {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    GameObject* Create(std::string_view templateId, Vector3 position, Quaternion rotation) override;
    void Remove(GameObject& object) override;

    /// Listing them has them loaded with the level.
    std::vector<const Template*> m_notPooledPrefabs;
    /// Besides those below this object.
    std::vector<Ref<GameObjectPool>> m_pools;

    TextMap<Ref<GameObjectPool>> m_poolsLibary;
    /// An entry stays when its object goes back, so that taking it again allocates nothing.
    std::unordered_map<Life, Ref<GameObjectPool>> m_pooledObjects;
    TemplateFactory m_templates;
    ObjectFactory* m_previousFactory = nullptr;
};

} // namespace game
