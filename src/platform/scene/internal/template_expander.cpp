/*
 * Flattens a definition into one map by laying parts over each other, later ones winning.
 * Parameters and theme constants are filled in first; then come templates and other sources, the
 * definition's own members, its children and last its overrides. Children and overrides go through
 * the same `Apply`, and a nested template through a whole expansion with parameters of its own.
 * Names still unfilled at the end are refused.
 */
#include "platform/scene/internal/template_expander.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/assets/node_edit.h"
#include "platform/scene/template.h"

namespace platform {
namespace {

/// The nearest descendant of that name, as `GameObject::FindChild` would find it.
Node* FindDescendant(Node& top, std::string_view path) {
    // For `A/B` this finds the nearest `A` and then the nearest `B` below it, at whatever depth.
    // The first `A` decides: if it has no `B`, no other `A` is tried.
    const std::string_view name = path.substr(0, path.find('/'));
    std::vector<Node*> queue{&top};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        Node* children = queue[next]->Find("children");
        if (!children)
            continue;
        for (auto& [key, child] : children->Members()) {
            // `Crate` takes the first crate met, `Crate#2` only the one with that key.
            if (key == name || WithoutLabel(key) == name)
                return name == path ? &child : FindDescendant(child, path.substr(name.size() + 1));
            queue.push_back(&child);
        }
    }
    return nullptr;
}

class Expander {
public:
    explicit Expander(Assets& assets) : m_assets(assets) {}

    Node ExpandWithParameters(Node definition, const Node& arguments) {
        // What `params` holds are defaults: with `{size: 1, color: red}` and the argument `size:
        // 3`, the result is 3 and red. Taking them out keeps `params` from reaching the object.
        Node parameters = definition.Take("params").value_or(Node::MakeMap());
        if (!arguments.IsNull()) {
            for (const auto& [name, value] : arguments.Members()) {
                if (!parameters.Find(name))
                    value.Fail(fmt::format("the template has no parameter '{}'", name));
                parameters.Set(name, value);
            }
        }
        // Constants first, or one handed on to a nested template could be taken for a parameter of that.
        SubstituteNames(parameters, m_assets.Theme());
        // Done before `Apply`, so that arguments under `with` have their values when the nested
        // template receives them.
        SubstituteNames(definition, parameters);
        SubstituteNames(definition, m_assets.Theme());

        Node object = Node::MakeMap();
        Apply(object, std::move(definition));
        return object;
    }

private:
    /// Lays a definition over an expanded object. What the definition holds is moved into the object, not copied:
    /// copying the nodes of nested templates was most of the work of expanding a scene.
    void Apply(Node& object, Node definition) {
        if (definition.IsNull())
            return;
        if (!definition.IsMap())
            definition.Fail("expected an object's map");
        ApplySources(object, definition);
        // `children` and `at` are taken out before the merge because their entries may name
        // templates, which `Apply` has to expand. Overrides wait until last, so that they also
        // find children added here.
        std::optional<Node> children = definition.Take("children");
        std::optional<Node> overrides = definition.Take("at");
        MergeNodes(object, std::move(definition));
        if (children)
            ApplyChildren(object, std::move(*children));
        if (overrides)
            ApplyOverrides(object, std::move(*overrides));
    }

    void ApplySources(Node& object, Node& definition) {
        if (const std::optional<Node> name = definition.Take("template"); name && !name->IsNull())
            MergeNodes(object, ExpandNamed(*name, definition.Take("with").value_or(Node())));
        for (const auto& [key, source] : m_assets.Types().TemplateSources())
            if (const std::optional<Node> value = definition.Take(key); value && !value->IsNull())
                Apply(object, source(*value, m_assets));
    }

    Node ExpandNamed(const Node& name, const Node& arguments) {
        const Template* nested = ReadValue<const Template*>(name, ReadContext(m_assets));
        if (std::ranges::find(m_open, nested) != m_open.end())
            name.Fail(fmt::format("the template '{}' includes itself, in 'template'", nested->Name()));
        // `m_open` is the chain being expanded, so a template used twice side by side is allowed.
        // An exception may leave it unpopped, as the expander goes with it.
        m_open.push_back(nested);
        Node object = ExpandWithParameters(nested->Definition(), arguments);
        m_open.pop_back();
        return object;
    }

    void ApplyChildren(Node& object, Node definitions) {
        Node& children = object.Find("children") ? *object.Find("children") : object.Set("children", Node::MakeMap());
        if (definitions.IsArray()) {
            for (Node& definition : definitions.Items())
                AppendChild(children, std::move(definition));
            return;
        }
        for (auto& [key, definition] : definitions.Members()) {
            // A key already there is changed in place, while entries of a list become new
            // children.
            Node* existing = children.Find(key);
            Apply(existing ? *existing : children.Set(key, Node::MakeMap()), std::move(definition));
        }
    }

    /// A child given in a list is named by its `name`, or else for what it is made from.
    void AppendChild(Node& children, Node definition) {
        Node name = definition.Take("name").value_or(definition["template"]);
        for (const auto& [key, source] : m_assets.Types().TemplateSources())
            name = name.IsNull() ? definition[key] : name;
        Node child = Node::MakeMap();
        Apply(child, std::move(definition));
        // A third child made from `Crate` becomes `Crate#2`: the label is the number of children
        // before it.
        const std::string key =
            fmt::format("{}#{}", name.IsText() ? name.AsText() : "Object", children.Members().size());
        children.Members().push_back({key, std::move(child)});
    }

    void ApplyOverrides(Node& object, Node overrides) {
        for (auto& [path, definition] : overrides.Members()) {
            Node* target = FindDescendant(object, path);
            if (!target)
                definition.Fail(fmt::format("there is no object named '{}', in 'at'", path));
            Apply(*target, std::move(definition));
        }
    }

    Assets& m_assets;
    std::vector<const Template*> m_open;
};

} // namespace

std::string_view WithoutLabel(std::string_view key) {
    return key.substr(0, key.find('#'));
}

Node ExpandTemplate(const Node& definition, Assets& assets) {
    // Works on a copy, as expansion takes entries out, and passes no arguments, so the defaults
    // hold.
    Node object = Expander(assets).ExpandWithParameters(definition, {});
    RefuseUnknownNames(object);
    return object;
}

} // namespace platform
