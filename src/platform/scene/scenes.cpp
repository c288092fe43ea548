#include "platform/scene/scenes.h"

#include <malloc.h>

#include "platform/scene/internal/object_builder.h"
#include "platform/scene/internal/template_expander.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

constexpr float k_progressWhenRead = 0.35f;
constexpr float k_progressWhenBuilt = 0.9f;
/// Two to three milliseconds of a frame: a level goes in a tenth of a second or so.
constexpr std::size_t k_componentsDestroyedAFrame = 1000;

Node ReadScene(std::string_view name) {
    return ExpandTemplate(RequireAsset<SceneTemplate>(name).Definition(), World::Get().GetAssets());
}

} // namespace

SceneOperation Scenes::Load(std::string name) {
    const auto progress = std::make_shared<float>();
    return {LoadOverFrames(std::move(name), progress), progress};
}

GameObject& Scenes::LoadNow(std::string_view name) {
    return Activate(ObjectBuilder::Build(std::string(name), ReadScene(name)));
}

SceneOperation Scenes::Unload(std::string name) {
    return {UnloadNextFrame(std::move(name)), std::make_shared<float>()};
}

Task<> Scenes::LoadOverFrames(std::string name, std::shared_ptr<float> progress) {
    co_await NextFrame();
    Node definition = ReadScene(name);
    *progress = k_progressWhenRead;
    co_await NextFrame();
    const Ref<GameObject> root = &ObjectBuilder::Build(name, std::move(definition));
    *progress = k_progressWhenBuilt;
    co_await NextFrame();
    Activate(*root);
}

Task<> Scenes::UnloadNextFrame(std::string name) {
    co_await NextFrame();
    GameObject* scene = Find(name);
    if (!scene)
        co_return;
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : World::Get().Roots())
        if (root == scene || root->m_scene == scene->GetLife())
            roots.emplace_back(root);
    // A level is some ten thousand components, and destroying them costs one frame tens of milliseconds. Once its
    // objects are inactive nothing of the scene runs or is found any more, and its destruction is shared among frames.
    for (GameObject* root : roots)
        root->SetActive(false);
    std::vector<DoomedPart> parts;
    for (GameObject* root : roots)
        SplitForDestruction(*root, parts);
    std::size_t thisFrame = 0;
    for (const DoomedPart& part : parts) {
        if (thisFrame >= k_componentsDestroyedAFrame) {
            co_await NextFrame();
            thisFrame = 0;
        }
        if (part.object)
            part.object->Destroy();
        thisFrame += part.components;
    }
    co_await NextFrame();
    // What a level held is scattered over the allocator's arenas, its loading threads' among them; without this, each
    // level loaded after another keeps a little more of the system's memory.
    malloc_trim(0);
}

// Children go before their parents, so that a part destroyed is never one of a part still to come.
std::size_t Scenes::SplitForDestruction(GameObject& object, std::vector<DoomedPart>& parts) {
    const std::size_t first = parts.size();
    std::size_t components = object.Components().size();
    for (GameObject* child : object.Children())
        components += SplitForDestruction(*child, parts);
    if (components <= k_componentsDestroyedAFrame) {
        parts.resize(first);
        parts.push_back({&object, components});
    } else {
        parts.push_back({&object, object.Components().size()});
    }
    return components;
}

// What the scene's create steps make belongs to it, whichever scene is active.
GameObject& Scenes::Activate(GameObject& heldRoot) {
    std::erase_if(m_roots, [](const Ref<GameObject>& root) { return !root; });
    m_roots.emplace_back(&heldRoot);
    const Ref<GameObject> active = std::exchange(m_active, &heldRoot);
    ObjectBuilder::Release(heldRoot, {});
    m_active = active;
    OnLoadedEvent(heldRoot);
    return heldRoot;
}

GameObject* Scenes::Find(std::string_view name) const {
    for (GameObject* root : m_roots)
        if (root && root->Name() == name)
            return root;
    return nullptr;
}

Life Scenes::ActiveScene() const {
    if (m_active)
        return m_active.GetLife();
    for (const Ref<GameObject>& root : m_roots)
        if (root)
            return root.GetLife();
    return {};
}

void Scenes::KeepAcrossScenes(GameObject& object) {
    object.SetParent(nullptr);
    object.m_scene = {};
}

} // namespace platform
