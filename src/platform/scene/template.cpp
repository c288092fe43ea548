/*
 * Turns YAML definitions into objects: a definition is expanded with the world's assets and built
 * once into an original, which is cloned for each instance and released with its placement.
 */
#include "platform/scene/template.h"

#include "platform/base/yaml.h"
#include "platform/scene/internal/object_builder.h"
#include "platform/scene/internal/template_expander.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

GameObject& Build(std::string name, const Node& definition) {
    return ObjectBuilder::Build(std::move(name), ExpandTemplate(definition, World::Get().GetAssets()));
}

} // namespace

const GameObject& Template::Original() const {
    if (!m_original)
        m_original = &Build(Name(), m_definition);
    return *m_original;
}

// One with parameters may well be incomplete by itself; it is checked wherever it is used.
void Template::Validate() const {
    // Building is the check, and the result stays as the original for later instances.
    if (!m_definition.Find("params"))
        Original();
}

GameObject& Instantiate(const GameObject& original, const Placement& placement) {
    return ObjectBuilder::Release(ObjectBuilder::Clone(original), placement);
}

GameObject& Instantiate(const Template& source, const Placement& placement) {
    return Instantiate(source.Original(), placement);
}

GameObject& InstantiateYaml(std::string_view yaml, const Placement& placement) {
    // Nothing is cloned here: the built object itself is released, so each call parses and builds
    // anew.
    return ObjectBuilder::Release(Build("Object", ParseYaml(yaml)), placement);
}

} // namespace platform
