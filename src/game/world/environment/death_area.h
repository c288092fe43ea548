#pragma once

#include "game/core/prelude.h"
#include "platform/physics/collider.h"

namespace game {

enum class DetectionType : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
ENUM_NAMES(DetectionType, TriggerEnter, TriggerExit, CollisionEnter);

/// Kills a character that makes one kind of contact with its collider. Only the client that drives the character acts.
class DeathArea final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnContact(Collider& other) const;

    DetectionType m_detectionType = DetectionType::TriggerExit;
    LayerMask m_layerMask;
};

} // namespace game
