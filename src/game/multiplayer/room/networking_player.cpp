/*
 * Stores a player's match state in that player's network properties, behind typed getters and
 * setters. Setters go through SetProperty and getters through Read and TryGetProperty, so one
 * check governs both: while the client is leaving or disconnected, writes are dropped and reads
 * give the absent value. UpdateInfoPlayer is the exception, as it sets the nickname directly,
 * without that check.
 */
#include "game/multiplayer/api/networking_player.h"

#include "game/multiplayer/api/networking_properties_keys.h"
#include "game/multiplayer/shortcuts.h"

namespace game::NetworkingPlayer {
namespace {

namespace Keys = NetworkingPropertiesKeys;

template <typename T>
T Read(const Player& player, std::string_view key, T absent = {}) {
    // The absent value covers three cases alike: no usable connection, a key that was not set, and
    // a stored value that does not convert to T.
    const NetworkValue* value = TryGetProperty(player, key);
    return value ? value->As<T>().value_or(absent) : absent;
}

} // namespace

const NetworkValue* TryGetProperty(const Player& player, std::string_view key) {
    return IsLeavingOrDisconnect() ? nullptr : player.Properties().Find(key);
}

void SetProperty(Player& player, std::string_view key, const NetworkValue& value) {
    if (!IsLeavingOrDisconnect())
        player.SetProperty(std::string(key), value);
}

void UpdateInfoPlayer(Player& player) {
    player.SetNickname(Profile().Nickname.Value());
}

// With both ids and the team back at their empty values, TeamAndIDsIsReady is false again until
// all three are assigned anew.
void ResetAllProperties(Player& player) {
    SetIsPlayerPrefabInstantiated(player, false);
    SetIsLevelLoaded(player, false);
    SetId(player, k_noId);
    SetInTeamId(player, k_noId);
    SetTeam(player, Team::Unknown);
    SetPlayerIsOpenPauseScreen(player, false);
    SetFightClosing(player, FightClosing::Open);
}

void SetId(Player& player, int8_t id) {
    SetProperty(player, Keys::PlayerId, id);
}

void SetInTeamId(Player& player, int8_t id) {
    SetProperty(player, Keys::PlayerInTeamId, id);
}

void SetTeam(Player& player, Team team) {
    SetProperty(player, Keys::PlayerTeam, team);
}

void SetIsLevelLoaded(Player& player, bool isLoaded) {
    SetProperty(player, Keys::PlayerLevelLoaded, isLoaded);
}

void SetIsPlayerPrefabInstantiated(Player& player, bool isInstantiated) {
    SetProperty(player, Keys::PlayerPrefabInstantiated, isInstantiated);
}

void SetPlayerIsOpenPauseScreen(Player& player, bool isOpen) {
    SetProperty(player, Keys::PlayerIsOpenPauseScreen, isOpen);
}

void SetFightClosing(Player& player, FightClosing closing) {
    SetProperty(player, Keys::PlayerFightClosed, closing);
}

int8_t GetId(const Player& player) {
    return Read(player, Keys::PlayerId, k_noId);
}

int8_t GetInTeamId(const Player& player) {
    return Read(player, Keys::PlayerInTeamId, k_noId);
}

Team GetTeam(const Player& player) {
    const Team team = Read(player, Keys::PlayerTeam, Team::Unknown);
    // The number arrives over the network, so one beyond CyanTeam reads as Unknown. A team added
    // after CyanTeam would need this bound moved.
    return team <= Team::CyanTeam ? team : Team::Unknown;
}

bool GetIsLevelLoaded(const Player& player) {
    return Read<bool>(player, Keys::PlayerLevelLoaded);
}

bool GetIsPlayerPrefabInstantiated(const Player& player) {
    return Read<bool>(player, Keys::PlayerPrefabInstantiated);
}

bool GetPlayerIsOpenPauseScreen(const Player& player) {
    return Read<bool>(player, Keys::PlayerIsOpenPauseScreen);
}

FightClosing GetFightClosing(const Player& player) {
    // A number above Counted is lowered to Counted, where GetTeam would fall back to its unknown
    // value instead.
    return std::min(Read(player, Keys::PlayerFightClosed, FightClosing::Open), FightClosing::Counted);
}

bool TeamAndIDsIsReady(const Player& player) {
    return GetTeam(player) != Team::Unknown && GetInTeamId(player) != k_noId && GetId(player) != k_noId;
}

} // namespace game::NetworkingPlayer
