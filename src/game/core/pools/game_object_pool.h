#pragma once

#include "game/core/prelude.h"

namespace game {

enum class PoolLayerType { None, Template, Root };
ENUM_NAMES(PoolLayerType, None, Template, Root);

/// Reusable instances of one template. An instance is free exactly while its own active flag is off, so whoever
/// deactivates one gives it back.
class GameObjectPool final : public Component {
public:
    /// Sets up a pool from code, before it starts. The object stays under the root, inactive.
    void PreInit(GameObject* original, Transform* root, int cacheCount);
    void PreInit(const platform::Template* source, Transform* root, int cacheCount);
    /// Whether instances are handed out active.
    void SetEnablePooledObjectOption(bool enable) { m_enablePooledObject = enable; }

    Transform* Root() const { return m_root; }
    const GameObject* Template() const;
    std::span<const Ref<GameObject>> PreInitializedPooledItems() const { return m_preInitializedPooledItems; }

    /// The first free instance, or a new one. Null without a template.
    GameObject* Get();
    GameObject* Get(Transform& parent);
    template <typename T>
    T* Get() {
        return Find<T>(Get());
    }
    template <typename T>
    T* Get(Transform& parent) {
        return Find<T>(Get(parent));
    }

    void ReleaseAll(bool exceptPreInitializedPooledItems = false);

    void Describe(Fields& fields) override;

private:
    template <typename T>
    static T* Find(const GameObject* instance) {
        return instance ? instance->Find<T>() : nullptr;
    }

    void OnStart() override;
    GameObject* Create();

    Ref<Transform> m_root;
    const platform::Template* m_template = nullptr;
    Ref<GameObject> m_original;
    int m_cacheCount = 0;
    PoolLayerType m_layer = PoolLayerType::Root;
    bool m_templatePosition = false;
    bool m_templateScale = false;
    bool m_templateRotate = false;
    bool m_enablePooledObject = true;
    std::vector<Ref<GameObject>> m_items;
    std::vector<Ref<GameObject>> m_preInitializedPooledItems;
    bool m_isInitialized = false;
};

} // namespace game
