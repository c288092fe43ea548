/*
 * Clones a loaded template into an object that starts inactive, passing a failed load on as null;
 * removal switches the object off before destroying it.
 */
#include "platform/rooms/object_factory.h"

#include "platform/scene/template.h"
#include "platform/scene/world.h"

namespace platform {

GameObject* TemplateFactory::Create(std::string_view templateId, Vector3 position, Quaternion rotation) {
    const Template* source = LoadAsset<Template>(templateId);
    return source ? &Instantiate(*source, {.position = position, .rotation = rotation, .active = false}) : nullptr;
}

void TemplateFactory::Remove(GameObject& object) {
    object.SetActive(false);
    object.Destroy();
}

} // namespace platform
