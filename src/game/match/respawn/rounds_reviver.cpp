/*
 * Starts a respawn for the characters driven on this machine each time the preparing countdown
 * begins, from the second round on. The sequence moves the character, empties its inventory and
 * revives it at once, but refills its storage only when the countdown is over. A bot that takes
 * over during the countdown goes the same way.
 */
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/motion/api/character_movement.h"
#include "game/match/respawn/reviver.h"
#include "game/match/shortcuts.h"
#include "game/match/spawn/spawn_points.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"

namespace game {
namespace {

bool IsPreparing() {
    // A mode may have no such timer, and then it is never preparing.
    const CountdownTimerNetwork* preparing = RunningMode()->TryGetGameModePreparingTimer();
    return preparing && preparing->IsOn();
}

} // namespace

bool Rounds_Reviver::Serves(const IGameMode& mode) const {
    return mode.IsGameModeIsRounds();
}

void Rounds_Reviver::Subscribe(IGameMode& mode) {
    if (CountdownTimerNetwork* preparing = mode.TryGetGameModePreparingTimer())
        preparing->OnStartEvent.Add(this, &Rounds_Reviver::OnPreparingTimerStart);
}

void Rounds_Reviver::OnPreparingTimerStart() {
    // Round 1 is skipped, since its characters have only just spawned. The loop runs over a copy
    // of the list, so a change to the list during a respawn cannot upset it.
    if (Gameplay().CurrentRound.Value() > 1)
        for (CharacterData* record : std::vector(Gameplay().CharactersData()))
            RespawnIfDrivenHere(*record);
}

void Rounds_Reviver::OnReplacedByBot(CharacterData& record) {
    // After the countdown a takeover changes nothing, and the bot waits for the next round.
    if (IsPreparing())
        RespawnIfDrivenHere(record);
}

void Rounds_Reviver::RespawnIfDrivenHere(CharacterData& record) {
    // BeginRespawn would stop a running sequence and start again, so a character that is already
    // on its way is left alone.
    if (IsDrivenHere(record) && !IsRespawning(record))
        BeginRespawn(record);
}

Sequence Rounds_Reviver::RespawnCharacterProcess(Ref<CharacterData> record) {
    // The caller has made sure that the character exists. It may go at a wait, so this reference
    // is tested again after each one.
    const Ref<ICharacterHandler> character = record->characterHandler;
    const int round = Gameplay().CurrentRound.Value();
    // Without a spawn point the character stays where it is, and the rest of the sequence still
    // runs.
    if (const Transform* place = Gameplay().spawnPointsMap->GetSpawnPoint(record->team, record->inTeamId, round)) {
        // Until the revive, so that two who swap places do not push each other away.
        character->Movement().EnableCollider(false);
        character->Teleport(place->Position(), place->Rotation());
    }
    co_await NextFixedStep();
    if (!character)
        co_return;

    // The old items vanish instead of dropping into the new round. The inventory gets its start
    // items from RefillStorage at the end.
    character->ClearInventory(/*spawnDropItems=*/false);
    UI().Show<IRespawnScreen>().Bind(/*isStartMatch=*/false, /*isFullRestart=*/true);
    character->Stats().TryRevive(/*restoreArmor=*/true, /*fromRPC=*/false);
    if (record->isLocalUser)
        character->LocalCamera()->ReturnCameraToLocalCharacter();

    // The screen closes with the countdown, and the player's choice of a weapon holds from then.
    co_await While(IsPreparing);
    if (character)
        RefillStorage(*record);
}

} // namespace game
