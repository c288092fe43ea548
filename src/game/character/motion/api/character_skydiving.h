#pragma once

#include "game/core/values/observable_value.h"

namespace game {

class ICharacterHandler;
class ISkydiveGadgetItem;
struct CharacterSkydivingConfig;
struct SkydiveGadgetConfig;

/// A character's flight from the drop platform to the ground. Each flag raises its event only on a real change.
class ICharacterSkydiving {
public:
    ObservableValue<bool> IsSkydivingFlag;
    ObservableValue<bool> IsDive;
    ObservableValue<bool> IsGlider;
    /// The glider is open, and steers.
    ObservableValue<bool> IsGliderControlReady;
    ObservableValue<bool> IsSpeedMode;
    Event<> OnEndSkydivingEvent;

    bool IsSkydiving() const { return IsSkydivingFlag.Value(); }
    /// Also in a mode that has no skydive.
    virtual bool SkydiveCompleted() const = 0;
    virtual ISkydiveGadgetItem* SkydiveGadget() const = 0;

    virtual void Bind(ICharacterHandler& character, const CharacterSkydivingConfig& config) = 0;
    /// Loads the gadget that the character's record names.
    virtual void Prepare() = 0;
    /// Without one, the character glides on nothing.
    virtual bool TrySetSkydivingGadget(const SkydiveGadgetConfig* config) = 0;
    /// False for one who is dead or skydives already.
    virtual bool TryStartSkydiving() = 0;
    virtual bool TryStopSkydiving() = 0;
    // Both in the late step, on either side of the animator's.
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnFixedUpdate() = 0;

protected:
    ~ICharacterSkydiving() = default;
};

} // namespace game
