/*
 * Keeps the tree of scene objects and tells their components when it changes. A change of parent
 * relinks the tree first, then informs the components, and refreshes activation last. Activation
 * flows down from parent to child as flags, and the affected components then run their steps from
 * a stack shared through the world. Changes to links, order or activation also raise the world's
 * hierarchy version.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/base/type_name.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Searches level by level, so a shallow match wins over a deeper one and siblings are tried in
// order. Trying the direct children first avoids filling a queue when one of them matches.
GameObject* FindNearest(const GameObject& top, std::string_view name) {
    if (const auto child = std::ranges::find(top.Children(), name, &GameObject::Name); child != top.Children().end())
        return *child;
    std::vector<GameObject*> queue(top.Children().begin(), top.Children().end());
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const GameObject& object = *queue[next];
        if (object.Name() == name)
            return queue[next];
        queue.insert(queue.end(), object.Children().begin(), object.Children().end());
    }
    return nullptr;
}

} // namespace

GameObject& GameObject::Create(std::string name, Transform* parent) {
    GameObject& object = World::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    if (parent)
        object.Link(&parent->Object());
    else
        object.m_scene = Service<Scenes>().ActiveScene();
    object.m_isActiveInHierarchy = !parent || parent->Object().m_isActiveInHierarchy;
    return object;
}

void GameObject::Destroy() {
    World::Get().m_doomedObjects.emplace_back(this);
}

std::string GameObject::Path() const {
    return Parent() ? Parent()->Path() + "/" + m_name : m_name;
}

void GameObject::SetLayerWithDescendants(int layer) {
    ForEachObject([=](GameObject& object) { object.SetLayer(layer); });
}

void GameObject::SetActive(bool active) {
    m_isActiveSelf = active;
    RefreshActivation();
}

void GameObject::SetHeld(bool held) {
    m_isHeld = held;
    RefreshActivation();
}

// All flags change before any step runs, and the steps run from a list, so they are free to rearrange the hierarchy.
// The list is shared as a stack with the activations that those steps cause.
void GameObject::RefreshActivation() {
    std::vector<Component*>& changed = World::Get().m_activationStack;
    // This call owns the entries from `first` to `end`. Activations nested in a step push above
    // them and shrink back: with 5 entries here, a nested call for 3 components uses 5 to 7 and
    // resizes to 5. Access is by index because a push may move the storage.
    const std::size_t first = changed.size();
    PropagateActivation(changed);
    for (std::size_t i = first, end = changed.size(); i < end; ++i)
        changed[i]->Refresh();
    changed.resize(first);
}

void GameObject::PropagateActivation(std::vector<Component*>& changed) {
    const bool isActive = m_isActiveSelf && !m_isHeld && (!Parent() || Parent()->m_isActiveInHierarchy);
    // Descendants depend on this object only through this flag, so if it stays the same, nothing
    // below can change. A child switched off by itself thus keeps its whole branch out when its
    // parent is shown.
    if (isActive == m_isActiveInHierarchy)
        return;
    m_isActiveInHierarchy = isActive;
    // Counts deactivations only; fibers hosted on this object compare it with the count at their
    // start to see that they have ended.
    m_deactivationCount += isActive ? 0 : 1;
    ++World::Get().m_hierarchyVersion;
    for (const auto& component : m_components)
        changed.push_back(component.get());
    for (GameObject* child : Children())
        child->PropagateActivation(changed);
}

void GameObject::SetParent(Transform* parent, Keep keep) {
    GameObject* newParent = parent ? &parent->Object() : nullptr;
    if (newParent == Parent())
        return;
    // An object counts as within itself, so this also refuses making it its own parent. A cycle
    // would make the recursive walks up to the root endless.
    if (newParent && newParent->IsWithin(*this))
        throw std::invalid_argument(Path() + " cannot be put below itself");

    // Both the pose and the scene must be read while the old parent is still linked. `Create`
    // gives a scene to roots alone, so an object about to become a root takes over that of its old
    // root.
    const CachedPose before = WorldPose();
    m_scene = Root().m_scene;
    Link(newParent);
    if (keep == Keep::WorldPose) {
        SetPose(before.matrix.Translation(), before.rotation);
        SetLocalScale(newParent ? Unscale(before.scale, newParent->WorldScale()) : before.scale);
    }
    // By index, since a handler may attach a component and so move the vector's storage.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->OnParentChanged(keep);
    NotifyHierarchyChanged();
    // Comes last, so that components know their new parent before any enable or disable step that
    // it causes.
    RefreshActivation();
}

void GameObject::Link(GameObject* parent) {
    GameObject* oldParent = std::exchange(m_parent, parent);
    if (oldParent)
        std::erase(oldParent->m_children, this);
    if (parent)
        parent->m_children.push_back(this);
    MarkStale();
    // Both lists are already up to date here, so the handlers of either parent see the finished
    // move.
    for (GameObject* affected : {oldParent, parent})
        if (affected)
            affected->NotifyHierarchyChanged();
}

void GameObject::NotifyHierarchyChanged() {
    ++World::Get().m_hierarchyVersion;
    // Components that have not begun their create step are passed over.
    for (std::size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i]->m_stage != Component::Stage::New)
            m_components[i]->RunStep(&Component::OnHierarchyChanged);
}

GameObject& GameObject::Root() {
    return Parent() ? Parent()->Root() : *this;
}

bool GameObject::IsWithin(const Transform& ancestor) const {
    return this == &ancestor || (Parent() && Parent()->IsWithin(ancestor));
}

int GameObject::SiblingIndex() const {
    return Parent() ? static_cast<int>(std::ranges::find(Parent()->m_children, this) - Parent()->m_children.begin())
                    : 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!Parent())
        return;
    std::vector<GameObject*>& siblings = Parent()->m_children;
    std::erase(siblings, this);
    // The index applies to the list without this object: moving A to 2 in A, B, C leaves B, C and
    // gives B, C, A. An index of 9 is clamped to the same place, and -1 to the front.
    siblings.insert(siblings.begin() + Clamp<std::ptrdiff_t>(index, 0, std::ssize(siblings)), this);
    Parent()->NotifyHierarchyChanged();
}

// Each part of the path may lie at any depth below the one before. There is no second try: for
// "Arm/Hand", if the nearest Arm has no Hand below it, the result is null even if another Arm has
// one.
GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    GameObject* found = FindNearest(*this, path.substr(0, slash));
    return found && slash != path.npos ? found->FindChild(path.substr(slash + 1)) : found;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *m_components.emplace_back(std::move(component));
    // Must be set before `Refresh`, whose create and enable steps may already ask for the object.
    // `added` stays valid if those steps attach more, because the vector moves only the pointers.
    added.m_object = this;
    added.Refresh();
    return added;
}

void GameObject::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(fmt::format("{} has no {}", Path(), TypeName(type)));
}

} // namespace platform
