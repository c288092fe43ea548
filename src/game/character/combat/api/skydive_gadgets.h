#pragma once

#include "game/core/prelude.h"

namespace platform {
class Animator;
}

namespace game {

class ICharacterHandler;
struct SkydiveGadgetConfig;

/// The model of what a character glides on.
class ISkydiveGadgetItem {
public:
    virtual const SkydiveGadgetConfig& Config() const = 0;
    virtual Transform& Root() const = 0;
    /// Null for a model without moving parts.
    virtual platform::Animator* Animator() const = 0;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    /// How hard it flies forwards.
    virtual void SetForwardDirectionFactor01(float factor) = 0;

protected:
    ~ISkydiveGadgetItem() = default;
};

class ISkydiveJetsGadget {
public:
    virtual void EnableJets(bool enable) = 0;

protected:
    ~ISkydiveJetsGadget() = default;
};

class ISkydiveGadgetsCache {
public:
    /// Loads the skin that the character's record names.
    virtual void Prepare(ICharacterHandler& character) = 0;
    virtual ISkydiveGadgetItem* TryGetSkydiveGadget(const SkydiveGadgetConfig* config) = 0;
    virtual void SetLayerForAllActiveGraphicsObjects(int layer) = 0;

protected:
    ~ISkydiveGadgetsCache() = default;
};

} // namespace game
