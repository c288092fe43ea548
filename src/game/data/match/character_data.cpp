/*
 * Keeps one character's match record, compares teams from the local user's side, and links records
 * through their killers so that a live one can be found.
 */
#include "game/data/api/character_data.h"

#include "game/core/time/sync_timer.h"
#include "game/data/api/gameplay_data.h"
#include "game/data/match/running_mode.h"

namespace game {
namespace {

constexpr int k_longestKillerChain = 16;

} // namespace

CharacterData::CharacterData()
    : respawnCooldownTimer(std::make_unique<SyncTimer>(Game::CoreHandle().NtpTimeProvider(), true)) {}

CharacterData::~CharacterData() = default;

bool CharacterData::IsEnemyForMe(const CharacterData& character) {
    const IGameMode* mode = TryGetRunningMode();
    const CharacterData* user = Game::CoreHandle().GameplayData().LocalUserCharacterData();
    return mode && user && mode->IsAllowedDamage(user->team, character.team);
}

// Follows the killers until one is live and has a handler: if B killed this character and C then
// killed B, the answer is C. Coming back to this record ends the walk with null, and the link
// limit ends loops among others, such as two who killed each other.
CharacterData* CharacterData::GetRecursiveKillerCharacterData() const {
    CharacterData* killer = killerCharacterData;
    for (int link = 0; link < k_longestKillerChain && killer && killer != this; ++link) {
        if (killer->characterHandler && killer->IsLive())
            return killer;
        killer = killer->killerCharacterData;
    }
    return nullptr;
}

// Drops listeners but keeps the observed values, so the kills or XP can still be read afterwards.
// The respawn timer is null from here on.
void CharacterData::ClearOwnerReferences() {
    characterHandler = nullptr;
    owner = nullptr;
    networkView = nullptr;
    additiveStartItems.clear();
    respawnCooldownTimer.reset();
    [](auto&... values) {
        (values.ClearListeners(), ...);
    }(InWaitingRespawnMode, InWaitingLockRespawnCooldown, InWaitingAutoRespawnCooldown, InSpawnProtectionMode, XP,
      Kills, Deaths, HeadShots, CounterMedKitUse, CounterArmorKitUse, CounterLootBoxOpen, CounterEnvDestroyedObjects,
      CounterHealHealth, CounterInGameDamage, TotalLiveTimeSpentInMatch);
}

} // namespace game
