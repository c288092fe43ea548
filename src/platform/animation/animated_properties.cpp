/*
 * Registers the properties that game objects have by themselves and looks properties up by name.
 * Both searches take the first match from the front, where `Add` puts new entries, so a later
 * registration comes before an earlier one of the same name. The list never moves its entries, so
 * returned pointers outlast further additions.
 */
#include "platform/animation/animated_properties.h"

namespace platform {

AnimatedProperties::AnimatedProperties() {
    Add<GameObject, &GameObject::LocalPosition, &GameObject::SetLocalPosition>("position");
    Add<GameObject, &GameObject::LocalRotation, &GameObject::SetLocalRotation>("rotation");
    Add<GameObject, &GameObject::LocalScale, &GameObject::SetLocalScale>("scale");
    Add<GameObject, &GameObject::IsActiveSelf, &GameObject::SetActive>("active");
}

const AnimatedProperty* AnimatedProperties::Find(std::string_view name) const {
    const auto found = std::ranges::find(m_properties, name, &AnimatedProperty::name);
    return found == m_properties.end() ? nullptr : &*found;
}

const AnimatedProperty* AnimatedProperties::FindOn(GameObject& object, std::string_view name) const {
    const auto found = std::ranges::find_if(
        m_properties, [&](const AnimatedProperty& property) { return property.name == name && property.find(object); });
    return found == m_properties.end() ? nullptr : &*found;
}

} // namespace platform
