/*
 * Base for held models that fixes the order of equipping and event filtering, and leaves the
 * specifics to virtual hooks. The public entry points are final, so a subclass cannot skip those
 * steps.
 */
#pragma once

#include "game/character/combat/api/item.h"
#include "platform/animation/animation_clip.h"

namespace game {

/// What weapon and kit models share. One is active only while it is in its holder's hand.
class HeldItem : public Component, public virtual IItem, public ClipEventListener {
public:
    game::ItemCounter* ItemCounter() const override;
    ICharacterHandler* CharacterHandler() const override { return m_holder; }
    Transform& Root() const override { return Object(); }
    bool IsEquiped() const override { return m_isEquiped; }
    platform::Animator* Animator() const override { return nullptr; }

    void Bind(ICharacterHandler& character) override;
    void OnAnimEvent(AnimationEvents event) final;
    void OnEquip() final;
    void OnUnEquip() final;

protected:
    // Valid only after Bind; the pointer is not checked.
    ICharacterHandler& Holder() const { return *m_holder; }

    virtual void OnTakenInHand() = 0;
    virtual void OnPutAway() {}
    virtual void HandleAnimEvent(AnimationEvents event) = 0;
    // Clears the flag when the object is disabled without OnUnEquip. An override must do the same.
    void OnDisable() override { m_isEquiped = false; }

private:
    void OnClipEvent(const ClipEvent& event) override;

    Ref<ICharacterHandler> m_holder;
    bool m_isEquiped = false;
};

} // namespace game
