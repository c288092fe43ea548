#pragma once

#include <optional>

#include "platform/scene/game_object.h"

namespace platform {

/// A tree of objects with their components, written in YAML (see docs/platform/scene.md).
class Template : public Asset {
public:
    static constexpr std::string_view k_folder = "templates";

    /// The objects that instances are cloned from. They are built on first use and are never active.
    const GameObject& Original() const;
    const Node& Definition() const { return m_definition; }

    void Read(Node node, Assets&) override { m_definition = std::move(node); }
    void Validate() const override;

private:
    Node m_definition;
    mutable Ref<GameObject> m_original;
};

class SceneTemplate final : public Template {
public:
    static constexpr std::string_view k_folder = "scenes";
};

/// Where an instance goes. Without a position or a rotation it keeps the original's local one.
struct Placement {
    Transform* parent = nullptr;
    /// In the world.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    /// Replaces the original's own flag; false lets the caller prepare the instance before its create steps.
    std::optional<bool> active;
};

/// Clones an object deeply: described fields are copied, and references into the original lead into the clone.
GameObject& Instantiate(const GameObject& original, const Placement& placement = {});
GameObject& Instantiate(const Template& source, const Placement& placement = {});

/// Clones a component's object and answers that component of the clone.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, const Placement& placement = {}) {
    return Instantiate(original.Object(), placement).template Require<T>();
}

/// Instantiates a template and answers its root's `T`.
template <typename T>
T& Instantiate(const Template& source, const Placement& placement = {}) {
    return Instantiate(source, placement).template Require<T>();
}

/// Builds objects from a definition in a template's syntax; for tests and tools.
GameObject& InstantiateYaml(std::string_view yaml, const Placement& placement = {});

} // namespace platform
