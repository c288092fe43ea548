#pragma once

#include "platform/scene/game_object.h"

namespace platform {

/// Makes and removes the objects behind networked views, on every client. Replace it to pool them.
class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;

    /// An inactive object that holds a `NetworkView`; null when there is no such template. The id may be a peer's.
    virtual GameObject* Create(std::string_view templateId, Vector3 position, Quaternion rotation) = 0;
    virtual void Remove(GameObject& object) = 0;
};

/// Clones the template asset of that name, and destroys what it is given back.
class TemplateFactory final : public ObjectFactory {
public:
    GameObject* Create(std::string_view templateId, Vector3 position, Quaternion rotation) override;
    void Remove(GameObject& object) override;
};

} // namespace platform
