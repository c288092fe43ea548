/*
 * Stores the match's shared settings in the room's network properties and answers whether all
 * players have reached a given stage. Reads accept a null room and then give a default, as they do
 * while the client is leaving. Writes pass through SetProperty, which drops them unless this
 * client is the master, so the room has a single writer. The stage checks combine the flags that
 * players publish through NetworkingPlayer.
 */
#include "game/multiplayer/api/networking_room.h"

#include "game/multiplayer/api/networking_player.h"
#include "game/multiplayer/api/networking_properties_keys.h"
#include "game/multiplayer/shortcuts.h"

namespace game::NetworkingRoom {
namespace {

namespace Keys = NetworkingPropertiesKeys;

constexpr uint8_t k_defaultSeed = 1;

bool IsUsable(const Room* room) {
    return room && !IsLeavingOrDisconnect();
}

template <typename T>
T Read(const Room* room, std::string_view key, T absent = {}) {
    // A missing key and a value of another type both end in the absent value, so callers can't
    // tell them from a stored default.
    const NetworkValue* value = TryGetProperty(room, key);
    return value ? value->As<T>().value_or(absent) : absent;
}

bool AllPlayers(const Room* room, bool (*isReady)(const Player&)) {
    // A null room or a lost connection counts as not ready, whereas all_of over an empty player
    // list is true.
    return IsUsable(room) && std::ranges::all_of(room->Players(), [&](const Player* one) { return isReady(*one); });
}

} // namespace

const NetworkValue* TryGetProperty(const Room* room, std::string_view key) {
    return IsUsable(room) ? room->Properties().Find(key) : nullptr;
}

void SetProperty(Room* room, std::string_view key, const NetworkValue& value) {
    // Other clients may call the setters too: nothing is sent and nothing is reported back.
    if (IsUsable(room) && Net().IsMasterClient())
        room->SetProperty(std::string(key), value);
}

int8_t GetGameModeId(const Room* room) {
    return Read(room, Keys::RoomGameModeId, k_noIndex);
}

int8_t GetGameModeLevelId(const Room* room) {
    return Read(room, Keys::RoomGameModeLevelId, k_noIndex);
}

uint8_t GetSeedForRandom(const Room* room) {
    // Until the master has stored a seed, clients read 1 here and so agree on it.
    return Read(room, Keys::RoomSeedForRandom, k_defaultSeed);
}

uint8_t GetAdditivePlayersCount(const Room* room) {
    return Read<uint8_t>(room, Keys::RoomAdditivePlayersCount);
}

bool GetLockTimerToWaitPartyMember(const Room* room) {
    return Read<bool>(room, Keys::RoomLockTimerToWaitPartyMember);
}

bool GetBotsSpawned(const Room* room) {
    return Read<bool>(room, Keys::RoomBotsSpawned);
}

float GetAiDifficultyFactor(const Room* room) {
    return Read<float>(room, Keys::RoomAiDifficultyFactor);
}

void SetGameModeLevelId(Room* room, uint8_t levelId) {
    SetProperty(room, Keys::RoomGameModeLevelId, levelId);
}

void SetSeedForRandom(Room* room, uint8_t seed) {
    SetProperty(room, Keys::RoomSeedForRandom, seed);
}

void SetAdditivePlayersCount(Room* room, uint8_t count) {
    SetProperty(room, Keys::RoomAdditivePlayersCount, count);
}

void SetLockTimerToWaitPartyMember(Room* room, bool isLocked) {
    SetProperty(room, Keys::RoomLockTimerToWaitPartyMember, isLocked);
}

void SetBotsSpawned(Room* room, bool areSpawned) {
    SetProperty(room, Keys::RoomBotsSpawned, areSpawned);
}

void SetAiDifficultyFactor(Room* room, float factor) {
    SetProperty(room, Keys::RoomAiDifficultyFactor, factor);
}

bool AllPlayersLevelLoaded(const Room* room) {
    return AllPlayers(room, NetworkingPlayer::GetIsLevelLoaded);
}

bool AllPlayersPrefabInstantiated(const Room* room) {
    return AllPlayers(room, NetworkingPlayer::GetIsPlayerPrefabInstantiated);
}

bool AllPlayersJoiningToTeam(const Room* room) {
    return AllPlayers(room, NetworkingPlayer::TeamAndIDsIsReady);
}

} // namespace game::NetworkingRoom
