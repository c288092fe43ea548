#pragma once

#include "game/meta/api/character_gacha.h"

namespace game {

class CharacterGacha final : public ICharacterGacha {
public:
    CharacterGacha();

    const std::string& CurrentCharacterId() const override { return m_currentCharacterId; }
    SyncTimer& CharacterTimer() override { return m_timer; }
    bool HasActiveTimer() const override { return m_timer.IsOn(); }
    bool IsOfferAvailable() const override;
    std::string GetRandomCharacter() const override;
    void StartOffer() override;
    void StopOffer() override;

private:
    /// Lends what the profile says is lent, for the time that is left.
    void Resume();

    SyncTimer m_timer;
    std::string m_currentCharacterId;
};

} // namespace game
