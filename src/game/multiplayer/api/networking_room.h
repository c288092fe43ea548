#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/room.h"

/// A room's properties, typed. Pass `Service<Network>().CurrentRoom()`: without a room, and while the client is leaving
/// or disconnected, reads give defaults and writes are lost. Only the master's writes count.
namespace game::NetworkingRoom {

constexpr int8_t k_noIndex = -1;

int8_t GetGameModeId(const Room* room);
int8_t GetGameModeLevelId(const Room* room);
/// Every random choice that all clients must make alike starts from this.
uint8_t GetSeedForRandom(const Room* room);
/// How many bots fill the room up.
uint8_t GetAdditivePlayersCount(const Room* room);
bool GetLockTimerToWaitPartyMember(const Room* room);
bool GetBotsSpawned(const Room* room);
float GetAiDifficultyFactor(const Room* room);

void SetGameModeLevelId(Room* room, uint8_t levelId);
void SetSeedForRandom(Room* room, uint8_t seed);
void SetAdditivePlayersCount(Room* room, uint8_t count);
void SetLockTimerToWaitPartyMember(Room* room, bool isLocked);
void SetBotsSpawned(Room* room, bool areSpawned);
void SetAiDifficultyFactor(Room* room, float factor);

bool AllPlayersLevelLoaded(const Room* room);
bool AllPlayersPrefabInstantiated(const Room* room);
bool AllPlayersJoiningToTeam(const Room* room);

const NetworkValue* TryGetProperty(const Room* room, std::string_view key);
/// A null value removes the key.
void SetProperty(Room* room, std::string_view key, const NetworkValue& value);

} // namespace game::NetworkingRoom
