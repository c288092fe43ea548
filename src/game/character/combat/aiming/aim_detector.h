/*
 * Marks a capsule that the aim assist can find, and links it to the character it belongs to. The
 * search recognises it by the tag on its object, then asks it for the character, the capsule and
 * the points to pull towards. Bind supplies the character and its head, while the other references
 * come from the described fields.
 */
#pragma once

#include "game/character/combat/api/aim_assist.h"
#include "game/character/core/api/character_handler.h"
#include "platform/physics/collider.h"

namespace game {

class AimDetector final : public Component, public IAimDetector {
public:
    static constexpr std::string_view k_AimDetectorTag = "AimDetector";

    ICharacterHandler* CharacterHandler() const override { return m_character; }
    // Without a target point of its own, the detector's object serves as one.
    Transform& TargetPoint() const override { return m_targetPoint ? *m_targetPoint : Object(); }
    platform::CapsuleCollider& CapsuleCollider() const override { return *m_capsule; }
    /// Null for a detector without a character.
    const Transform* Head() const { return m_head; }

    void Bind(ICharacterHandler& character) override {
        m_character = &character;
        m_head = character.Root().Object().FindChild("Head");
        // Switched on once the character and head are set, so a search that finds it sees both.
        Object().SetActive(true);
    }

    void Describe(Fields& fields) override {
        fields.Optional("targetPoint", m_targetPoint);
        fields.Required("capsuleCollider", m_capsule);
    }

private:
    Ref<Transform> m_targetPoint;
    Ref<platform::CapsuleCollider> m_capsule;
    Ref<ICharacterHandler> m_character;
    Ref<Transform> m_head;
};

} // namespace game
