#pragma once

#include "game/core/time/sync_timer.h"

namespace game {

/// Lends the player, for a while, a character that they do not own.
class ICharacterGacha : public Tracked {
public:
    /// With the lent character's id.
    Event<const std::string&> OnTimerStarted;
    /// With the id of the player's own.
    Event<const std::string&> OnTimerEnded;

    virtual const std::string& CurrentCharacterId() const = 0;
    virtual SyncTimer& CharacterTimer() = 0;
    virtual bool HasActiveTimer() const = 0;
    virtual bool IsOfferAvailable() const = 0;
    /// Empty when the player owns them all.
    virtual std::string GetRandomCharacter() const = 0;
    virtual void StartOffer() = 0;
    virtual void StopOffer() = 0;
};

} // namespace game
