/*
 * Takes each deathmatch death through one sequence: wait for the body to hide, move it to a spawn
 * point, count down, revive, protect. The machine that drives the character does the moving and
 * reviving; the others run the same sequence to show the progress and wait for the revive. The
 * phases share their state through the character's record, which holds the timer, flags and
 * progress values.
 */
#include "game/character/core/api/character_handler.h"
#include "game/core/time/sync_timer.h"
#include "game/match/respawn/reviver.h"
#include "game/match/shortcuts.h"
#include "game/match/spawn/spawn_areas.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {
namespace {

// Neither pointer is tested, so this may be called only while a deathmatch mode runs. OnEnable
// checks that through Serves before anything is subscribed.
const IGameModeDM& Settings() {
    return *RunningMode()->TryGetGameModeDMSettings();
}

bool IsDead(const CharacterData& record) {
    return record.characterHandler && record.characterHandler->Stats().IsDead();
}

// Locked and open are the two stages of the cooldown; both are false when no cooldown is on.
void ShowCooldown(CharacterData& record, float progress, bool isLocked, bool isOpen) {
    record.respawnCooldownProgress = progress;
    record.InWaitingLockRespawnCooldown.Set(isLocked);
    record.InWaitingAutoRespawnCooldown.Set(isOpen);
}

/// False when it is too late for a respawn.
bool OfferRespawnToUser() {
    if (!RunningMode()->TryGetGameModeTimer()->IsOn()) {
        UI().Show<IEmptyScreen>();
        return false;
    }
    UI().Show<IRespawnScreen>().Bind(/*isStartMatch=*/false, /*isFullRestart=*/false);
    return true;
}

} // namespace

bool DM_Reviver::Serves(const IGameMode& mode) const {
    return mode.IsGameModeIsDM();
}

void DM_Reviver::Subscribe(IGameMode&) {
    Gameplay().OnDeathCharacterEvent.Add(this, &DM_Reviver::OnDeathCharacter);
}

// The sequence still counts as running during the protection, so that flag is what lets a new
// death replace it. A repeated death event during the cooldown is ignored.
void DM_Reviver::OnDeathCharacter(CharacterData& record) {
    // The protection stops shots only, so a fall can still end a life that has just begun.
    if (!IsRespawning(record) || record.InSpawnProtectionMode.Value())
        BeginRespawn(record);
}

void DM_Reviver::OnReplacedByBot(CharacterData& record) {
    // A body whose sequence has ended would otherwise stay dead under its new bot. A sequence that
    // still runs is left to finish.
    if (IsDead(record) && !IsRespawning(record))
        BeginRespawn(record);
}

Sequence DM_Reviver::RespawnCharacterProcess(Ref<CharacterData> record) {
    // The sequence may replace one that was stopped in the middle of its protection, which left
    // this flag set.
    record->InSpawnProtectionMode.Set(false);
    record->spawnProtectionProgress = 1;
    ShowCooldown(*record, 1, true, false);

    if (IsDrivenHere(*record)) {
        // The body is moved only once it is hidden, so nobody sees it jump. The wait also ends if
        // the character goes, which is why it is tested next.
        co_await While(
            [record] { return record->characterHandler && !record->characterHandler->DeadBodyIsHidden.Value(); });
        if (!record->characterHandler || (record->isLocalUser && !OfferRespawnToUser()))
            co_return;
        // The offset changes with each death: member 1 of a team has 3 after two deaths and 4
        // after three.
        const int seedOffset = record->Deaths.Value() + record->inTeamId;
        const Transform& place =
            Gameplay().spawnAreas->GetSpawnPoint(record->team, seedOffset, RunningMode()->GetPlayersNeededCount());
        record->characterHandler->Teleport(place.Position(), place.Rotation());
        co_await NextFixedStep();
    }

    co_await RunCooldown(record);
    // Nobody comes back once the fight is over: the others would learn of it only after they had counted the living.
    const IGameMode* mode = RunningMode();
    // Tested afresh, since during the cooldown the character may have gone, changed its driver or
    // been revived, and the mode may have ended.
    if (IsDrivenHere(*record) && IsDead(*record) && mode && !mode->IsFightOver()) {
        record->characterHandler->Stats().TryRevive(/*restoreArmor=*/true, /*fromRPC=*/false);
        RefillStorage(*record);
    }
    // Unlike the revive, this does not depend on who drives the character.
    if (record->characterHandler)
        co_await RunSpawnProtection(record);
}

/// The driver's timer decides, and its player may stop that early. Everybody else only shows theirs, and goes by the
/// revive itself.
Sequence DM_Reviver::RunCooldown(Ref<CharacterData> record) {
    if (!record->characterHandler)
        co_return;
    // The cooldown has a locked part and then an open one. A lock of 2 s and an automatic part of
    // 5 s make a total of 7 s.
    const auto lock = static_cast<float>(Settings().cooldownLockRespawn);
    const float total = lock + static_cast<float>(Settings().cooldownAutoRespawn);
    record->InWaitingRespawnMode.Set(true);
    record->respawnCooldownTimer->Stop();
    record->respawnCooldownTimer->StartForSeconds(total);

    // A revive ends the loop for everybody. The end of the timer ends it only for the driver;
    // elsewhere the loop goes on at zero progress until the revive is seen.
    while (IsDead(*record) && (record->respawnCooldownTimer->IsOn() || !IsDrivenHere(*record))) {
        SyncTimer& timer = *record->respawnCooldownTimer;
        timer.UpdateTimer();
        const float left = timer.IsOn() ? static_cast<float>(ToSeconds(timer.Remaining())) : 0;
        // With a total of 7 and a lock of 2, 6 s left means 1 s has passed and it is locked; 4 s
        // left means 3 s have passed and it is open.
        const bool isLocked = total - left < lock;
        ShowCooldown(*record, left > 0 ? left / total : 0, isLocked, !isLocked);
        co_await NextFrame();
    }

    if (record->respawnCooldownTimer)
        record->respawnCooldownTimer->Stop();
    // However the loop ended, the record is left with no cooldown showing.
    ShowCooldown(*record, 0, false, false);
    record->InWaitingRespawnMode.Set(false);
}

Sequence DM_Reviver::RunSpawnProtection(Ref<CharacterData> record) {
    const auto total = static_cast<float>(Settings().cooldownSpawnProtection);
    record->InSpawnProtectionMode.Set(true);
    for (float left = total; left > 0;) {
        // Clamped so that the progress ends at exactly 0. A total of 0 skips the loop, and with it
        // the division by zero.
        left = std::max(left - Time::UnscaledDelta(), 0.0f);
        record->spawnProtectionProgress = left / total;
        co_await NextFrame();
    }
    record->InSpawnProtectionMode.Set(false);
}

} // namespace game
