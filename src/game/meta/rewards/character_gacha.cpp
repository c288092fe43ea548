/*
 * Lends the player a random character they do not own for a limited time. StartOffer writes the
 * character and the start time to the profile, and Resume derives the timer from there, so a loan
 * still running is picked up again at construction with the time that is left.
 */
#include "game/meta/rewards/character_gacha.h"

#include "game/core/extensions/extension_array.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/shortcuts.h"

namespace game {
namespace {

IdList CharactersNotOwned() {
    IdList ids;
    for (const CharacterConfig* character : Game::Config().entityLibary->characters)
        if (!ItemsAccrualController::IsItemAlreadyAvailable(character->entityId))
            ids.push_back(character->entityId);
    return ids;
}

} // namespace

CharacterGacha::CharacterGacha() : m_timer(meta::SyncedClock()) {
    // Bound before Resume, which may start the timer.
    m_timer.OnCompletedEvent.Add(this, [this] { OnTimerEnded(Profile().CurrentCharacterId.Value()); });
    Resume();
}

void CharacterGacha::Resume() {
    const Ticks start = Profile().LastRewardedCharacterTime.Value();
    const Ticks end = start + meta::Remote().characterRewardTime * k_ticksPerMinute;
    // A loan that has run out, or whose start StopOffer set to 0, leaves the timer and the current
    // id untouched.
    if (end <= meta::Now())
        return;
    m_currentCharacterId = Profile().LastRewardedCharacter.Value();
    m_timer.Start(start, end);
    OnTimerStarted(m_currentCharacterId);
}

bool CharacterGacha::IsOfferAvailable() const {
    return !CharactersNotOwned().empty();
}

std::string CharacterGacha::GetRandomCharacter() const {
    return ExtensionArray::GetRandom(CharactersNotOwned());
}

void CharacterGacha::StartOffer() {
    const std::string characterId = GetRandomCharacter();
    // Without a character to lend, the profile keeps its old offer.
    if (characterId.empty())
        return;
    UserProfile& profile = Profile();
    profile.LastRewardedCharacter.Set(characterId);
    profile.LastRewardedCharacterTime.SetValue(meta::Now());
    profile.LastRewardedCharacterOfferTime.SetValue(meta::Now());
    // Reads back the values just stored, so they have to be written first.
    Resume();
}

void CharacterGacha::StopOffer() {
    Profile().LastRewardedCharacterTime.Set(0);
    m_timer.Stop();
}

} // namespace game
