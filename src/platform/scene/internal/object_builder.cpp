/*
 * Turns an expanded definition, or an existing tree, into live objects below a held root. Both
 * ways first make the objects and components and only then fill in fields, since a field may refer
 * to something anywhere in the tree. If that fails, the root is destroyed and the exception goes
 * on to the caller. `Release` ends the hold once scene, parent and placement are set, and the
 * create and enable steps wait for that.
 */
#include "platform/scene/internal/object_builder.h"

#include <algorithm>
#include <cctype>

#include "platform/base/type_name.h"
#include "platform/scene/internal/template_expander.h"
#include "platform/scene/scenes.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

/// A component whose fields are read once every object exists.
struct AuthoredComponent {
    Component* component;
    // This view and `fields` point into the definition that `Build` holds, so its members must
    // stay in place until the last field is read.
    std::string_view key;
    Node* fields;
};

std::unique_ptr<Component> Make(const Registry::Class& type) {
    return std::unique_ptr<Component>(static_cast<Component*>(type.make().release()));
}

/// Resolves the paths in one component's fields.
class ReferenceResolver final : public ReadContext {
public:
    ReferenceResolver(GameObject& origin, std::span<const AuthoredComponent> components)
        : ReadContext(World::Get().GetAssets()), m_origin(origin), m_components(components) {}

    Tracked& Resolve(const Node& path, Accepts accepts, const std::type_info& type) const override {
        const auto text = ReadValue<std::string>(path);
        // In `Door:Hinge#2` the part before the colon finds the object, and the last part must
        // equal the component's whole key, label included. Without a colon the object itself is
        // tried first, then its components in order, and the first that `accepts` takes wins.
        const std::vector<std::string_view> pieces = Split(text, ':');
        GameObject* object = FindObject(pieces.front());
        if (!object)
            path.Fail(fmt::format("there is no object named '{}'", pieces.front()));
        if (pieces.size() == 1 && accepts(*object))
            return *object;
        for (const auto& component : object->Components())
            if (accepts(*component) && (pieces.size() == 1 || KeyOf(*component) == pieces.back()))
                return *component;
        path.Fail(fmt::format("'{}' has no {}", text, TypeName(type)));
    }

private:
    /// Looks below the component's own object first and then further and further out, like a name in nested scopes.
    GameObject* FindObject(std::string_view path) const {
        GameObject* scope = &m_origin;
        // Each leading `..` climbs one level: `../../Door` starts the search at the grandparent
        // with `Door` left. Climbing past the root leaves no scope.
        for (; scope && path.starts_with(".."); scope = scope->Parent())
            path.remove_prefix(path.starts_with("../") ? 3 : 2);
        if (path.empty() || path == ".")
            return scope;
        if (path == "/")
            return &m_origin.Root();
        for (; scope; scope = scope->Parent())
            if (GameObject* found = scope->FindChild(path))
                return found;
        // `FindChild` looks only at descendants, so the root's own name is tried here, and last.
        return path == m_origin.Root().Name() ? &m_origin.Root() : nullptr;
    }

    // Holds only for components in the list, which `AddComponent` fills as it attaches them.
    std::string_view KeyOf(const Component& component) const {
        return std::ranges::find(m_components, &component, &AuthoredComponent::component)->key;
    }

    GameObject& m_origin;
    std::span<const AuthoredComponent> m_components;
};

/// The lower-case keys of an object.
void ReadProperty(GameObject& object, std::string_view key, const Node& value) {
    if (key == "position")
        object.SetLocalPosition(ReadValue<Vector3>(value));
    else if (key == "rotation")
        object.SetLocalRotation(ReadValue<Quaternion>(value));
    else if (key == "scale")
        object.SetLocalScale(ReadValue<Vector3>(value));
    else if (key == "active")
        object.SetActive(value.AsBool());
    else if (key == "tag")
        object.SetTag(value.AsText());
    else if (key == "layer")
        object.SetLayer(ReadLayer(value));
    else
        value.Fail("unknown field");
}

// Adds the key to a `DataError` on its way out, so the message tells where in the definition it
// arose; other exceptions pass unchanged.
template <typename Action>
void Within(std::string_view key, Action action) {
    try {
        action();
    } catch (const DataError& error) {
        throw error.Within(fmt::format("in '{}'", key));
    }
}

class TreeReader {
public:
    void Read(GameObject& root, Node& definition) {
        ReadObject(root, definition);
        for (const AuthoredComponent& authored : m_components)
            Within(authored.key, [&] { ReadFields(*authored.component, *authored.fields); });
    }

private:
    void ReadObject(GameObject& object, Node& definition) {
        for (auto& [key, value] : definition.Members()) {
            // `Light#2` is a component and `layer` a property, by the first letter alone. The cast
            // matters because `isupper` is undefined for most negative values, which a plain
            // `char` may have.
            if (std::isupper(static_cast<unsigned char>(key[0])))
                AddComponent(object, key, value);
            else if (key != "children")
                Within(key, [&] { ReadProperty(object, key, value); });
        }
        if (Node* children = definition.Find("children")) {
            for (auto& [key, childDefinition] : children->Members()) {
                GameObject& child = GameObject::Create(std::string(WithoutLabel(key)), &object);
                // Inherited before the child's own keys are read, so that a `layer` among them
                // wins. Below a parent on layer 8, a child without one gets 8 and hands it on.
                // This is why children are read after all of the parent's own keys.
                child.SetLayer(object.Layer());
                ReadObject(child, childDefinition);
            }
        }
    }

    void AddComponent(GameObject& object, std::string_view key, Node& fields) {
        const Registry& types = World::Get().Types();
        const Registry::Class* type = types.FindComponent(WithoutLabel(key));
        if (!type && types.LeavesOutUnknownComponents())
            return;
        if (!type)
            fields.Fail(fmt::format("unknown component '{}'", key));
        // A component given as `false` is not made. Its class has been looked up by now, so an
        // unknown name still fails unless the registry leaves such out.
        const bool isRemoved = fields == false;
        if (!isRemoved)
            m_components.push_back({&object.Attach(Make(*type)), key, &fields});
    }

    void ReadFields(Component& component, Node& fields) const {
        if (const std::optional<Node> enabled = fields.Take("enabled"))
            component.SetEnabled(enabled->AsBool());
        Record(component).Read(fields, ReferenceResolver(component.Object(), m_components));
    }

    std::vector<AuthoredComponent> m_components;
};

class TreeCloner {
public:
    void Clone(GameObject& root, const GameObject& original) {
        // Made to their length at once: grown by doubling, they were most of what cloning a small tree allocated.
        const auto [objects, components] = CountTree(original);
        m_pairs.reserve(objects + components);
        m_components.reserve(components);
        CloneObject(root, original);
        // The map needs the pairs of the whole tree, so it is made after the last object. Through
        // it a copied field that refers into the original can be pointed at the copy.
        std::ranges::sort(m_pairs);
        const CloneMap clones(m_pairs);
        for (const auto& [source, copy] : m_components)
            Record(*copy).CopyFrom(Record(*source), clones);
    }

private:
    /// The objects and the components of a tree.
    static std::pair<std::size_t, std::size_t> CountTree(const GameObject& object) {
        std::pair<std::size_t, std::size_t> count{1, object.Components().size()};
        for (const GameObject* child : object.Children()) {
            const auto [objects, components] = CountTree(*child);
            count.first += objects;
            count.second += components;
        }
        return count;
    }

    void CloneObject(GameObject& object, const GameObject& original) {
        m_pairs.emplace_back(&original, &object);
        object.SetLocalPose(original.LocalPosition(), original.LocalRotation(), original.LocalScale());
        object.SetTag(original.Tag());
        object.SetLayer(original.Layer());
        object.SetActive(original.IsActiveSelf());
        for (const auto& component : original.Components())
            CloneComponent(object, *component);
        for (const GameObject* child : original.Children())
            CloneObject(GameObject::Create(child->Name(), &object), *child);
    }

    void CloneComponent(GameObject& object, const Component& original) {
        const Registry::Class* type = World::Get().Types().FindClass(typeid(original));
        if (!type)
            throw std::logic_error(TypeName(typeid(original)) + " is not registered, so it cannot be cloned");
        Component& copy = object.Attach(Make(*type));
        copy.SetEnabled(original.IsEnabled());
        m_pairs.emplace_back(&original, &copy);
        m_components.emplace_back(&original, &copy);
    }

    std::vector<CloneMap::Pair> m_pairs;
    std::vector<std::pair<const Component*, Component*>> m_components;
};

template <typename Fill>
GameObject& FillOrDestroy(GameObject& root, Fill fill) {
    try {
        fill(root);
    } catch (...) {
        root.Destroy();
        throw;
    }
    return root;
}

} // namespace

GameObject& ObjectBuilder::CreateHeld(std::string name) {
    GameObject& root = GameObject::Create(std::move(name));
    // Held before anything is attached, as `Attach` on an active object would run its steps at
    // once.
    root.SetHeld(true);
    // `Create` puts a root in the active scene. With that cleared, a held object such as a
    // template's original is not taken along when the scene unloads.
    root.m_scene = {};
    return root;
}

GameObject& ObjectBuilder::Build(std::string name, Node definition) {
    return FillOrDestroy(CreateHeld(std::move(name)), [&](GameObject& root) { TreeReader().Read(root, definition); });
}

GameObject& ObjectBuilder::Clone(const GameObject& original) {
    return FillOrDestroy(CreateHeld(original.Name()), [&](GameObject& root) { TreeCloner().Clone(root, original); });
}

GameObject& ObjectBuilder::Release(GameObject& held, const Placement& placement) {
    // While `Scenes` activates a scene, the active scene is this very root, so the root then
    // belongs to itself.
    held.m_scene = Service<Scenes>().ActiveScene();
    held.SetParent(placement.parent, Keep::LocalPose);
    held.ForEachObject([](GameObject& object) {
        // By index: a component may add one that it needs.
        for (std::size_t i = 0; i < object.Components().size(); ++i)
            object.Components()[i]->RunStep(&Component::OnInstantiated);
    });
    if (placement.position)
        held.SetPosition(*placement.position);
    if (placement.rotation)
        held.SetRotation(*placement.rotation);
    // Set while still held, so a tree placed inactive runs no create step here.
    if (placement.active)
        held.SetActive(*placement.active);
    // Last, because the steps start inside this call and must find fields, parent and pose in
    // place.
    held.SetHeld(false);
    return held;
}

} // namespace platform
