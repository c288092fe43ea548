/*
 * Keeps a growing list of instances cloned from one template and hands out the first free one.
 * PreInit or the described fields supply the template, root and count, and must do so before the
 * list is first filled. OnStart does that filling once, and Get calls it too, so a pool can be
 * used before its own start.
 */
#include "game/core/pools/game_object_pool.h"

namespace game {

void GameObjectPool::Describe(Fields& fields) {
    fields.Optional("root", m_root);
    fields.Optional("template", m_template);
    fields.Optional("original", m_original);
    fields.Optional("cacheCount", m_cacheCount);
    fields.Optional("layer", m_layer);
    fields.Optional("templatePosition", m_templatePosition);
    fields.Optional("templateScale", m_templateScale);
    fields.Optional("templateRotate", m_templateRotate);
    fields.Optional("enablePooledObject", m_enablePooledObject);
    fields.Optional("items", m_items);
    fields.Optional("preInitializedPooledItems", m_preInitializedPooledItems);
}

void GameObjectPool::PreInit(GameObject* original, Transform* root, int cacheCount) {
    if (!original)
        return;
    original->SetParent(root);
    original->SetActive(false);
    m_original = original;
    m_root = root;
    m_cacheCount = cacheCount;
}

void GameObjectPool::PreInit(const platform::Template* source, Transform* root, int cacheCount) {
    if (!source)
        return;
    m_template = source;
    m_root = root;
    m_cacheCount = cacheCount;
}

const GameObject* GameObjectPool::Template() const {
    // The scene object wins if both sources are set.
    return m_original ? m_original.Get() : m_template ? &m_template->Original() : nullptr;
}

void GameObjectPool::OnStart() {
    if (std::exchange(m_isInitialized, true))
        return;
    // The list only ever grows here: with 3 authored items, a count of 5 makes it 5 long and a
    // count of 2 leaves it at 3. Without a template, or with a negative count, nothing is added.
    m_items.resize(std::max<std::size_t>(m_items.size(), Template() ? std::max(m_cacheCount, 0) : 0));
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i])
            m_items[i] = Create();
    // Authored items may still be active and would count as taken, so they are released too,
    // except the pre-initialized ones, which keep their state.
    ReleaseAll(true);
}

GameObject* GameObjectPool::Get() {
    OnStart();
    // An empty slot counts as free and is refilled below, so the list grows only when every slot
    // holds an active instance.
    const auto isFree = [](const Ref<GameObject>& item) { return !item || !item->IsActiveSelf(); };
    const auto index = static_cast<std::size_t>(std::ranges::find_if(m_items, isFree) - m_items.begin());
    if (index == m_items.size())
        m_items.emplace_back();
    if (!m_items[index])
        m_items[index] = Create();

    GameObject* instance = m_items[index];
    // With the option off the instance stays inactive and so still counts as free: the caller must
    // activate it before the next Get, or that call returns the same one.
    if (instance)
        instance->SetActive(m_enablePooledObject);
    return instance;
}

GameObject* GameObjectPool::Get(Transform& parent) {
    GameObject* instance = Get();
    if (instance)
        instance->SetParent(&parent, Keep::LocalPose);
    return instance;
}

// Inactive, or every pooled effect would play once as the level starts.
GameObject* GameObjectPool::Create() {
    const GameObject* original = Template();
    if (!original)
        return nullptr;
    GameObject& instance = Instantiate(*original, {.parent = m_root, .active = false});
    if (m_root && m_layer == PoolLayerType::Root)
        instance.SetLayer(m_root->Object().Layer());
    // Each flag chooses between the template's own value and the neutral one, so by default an
    // instance sits at the root's origin, unrotated and at scale one.
    instance.SetLocalPose(m_templatePosition ? original->LocalPosition() : Vector3::Zero(),
                          m_templateRotate ? original->LocalRotation() : Quaternion::Identity(),
                          m_templateScale ? original->LocalScale() : Vector3::One());
    return &instance;
}

void GameObjectPool::ReleaseAll(bool exceptPreInitializedPooledItems) {
    // The count is taken once and items are read by index, so instances added while the loop runs
    // are neither visited nor able to upset it.
    for (std::size_t i = 0, count = m_items.size(); i < count; ++i) {
        GameObject* instance = m_items[i];
        const bool isKept = exceptPreInitializedPooledItems &&
                            std::ranges::count(m_preInitializedPooledItems, instance, &Ref<GameObject>::Get);
        if (!instance || isKept)
            continue;
        instance->SetActive(false);
        // Get may have moved the instance under another parent. Merely deactivating it does not
        // bring it back here.
        if (m_root)
            instance->SetParent(m_root);
    }
}

} // namespace game
