#pragma once

#include "game/match/setup/character_slot.h"
#include "game/match/spawn/spawn_pose.h"

namespace game {

class ICharacterHandler;
class IGameMode;

/// Creates characters for the whole room. Each belongs to this client, and carries what every client needs to know.
namespace CharacterSpawner {

bool TrySpawnLocalPlayer(const IGameMode& mode);
bool TrySpawnDynamicBot(const IGameMode& mode, const CharacterSlot& slot);
/// A training bot, of a mode that has them.
ICharacterHandler* TrySpawnStaticBot(const IGameMode& mode, int8_t id, SpawnPose pose);

} // namespace CharacterSpawner

} // namespace game
