#pragma once

#include "game/core/values/observable_value.h"

namespace game {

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
    /// False for one who is dead or skydives already.
    virtual bool TryStartSkydiving() = 0;
    virtual bool TryStopSkydiving() = 0;

protected:
    ~ICharacterSkydiving() = default;
};

} // namespace game
