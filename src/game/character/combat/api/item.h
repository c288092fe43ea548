#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
}

namespace game {

class ICharacterHandler;
struct ItemConfig;
struct ItemCounter;
enum class AnimationEvents : uint8_t;

/// The model of a weapon or a kit in a character's hand.
class IItem {
public:
    virtual const ItemConfig& Config() const = 0;
    /// Null while the holder's storage has no such item.
    virtual game::ItemCounter* ItemCounter() const = 0;
    virtual ICharacterHandler* CharacterHandler() const = 0;
    virtual Transform& Root() const = 0;
    virtual bool IsEquiped() const = 0;
    /// The model's own, if it has one.
    virtual platform::Animator* Animator() const = 0;

    virtual void Bind(ICharacterHandler& character) = 0;
    virtual void OnAnimEvent(AnimationEvents event) = 0;
    virtual void OnEquip() = 0;
    virtual void OnUnEquip() = 0;

protected:
    ~IItem() = default;
};

} // namespace game
