#pragma once

#include "game/multiplayer/api/team.h"
#include "platform/rooms/player.h"

/// A player's properties, typed. While the client is leaving or disconnected, reads give defaults and writes are lost.
namespace game::NetworkingPlayer {

constexpr int8_t k_noId = -1;

/// How far a game has closed the fight when the clock ran out. Each step is said after all that the game sent before
/// it, and calls and properties arrive in the order sent.
enum class FightClosing : uint8_t {
    Open,
    /// It hurts nobody any more.
    Ceasefire,
    /// Every other game's ceasefire has reached it, and with it every hit on the characters that it drives; it has told
    /// of each death that they caused.
    Counted,
};

/// Takes the nickname from the profile.
void UpdateInfoPlayer(Player& player);
void ResetAllProperties(Player& player);

void SetId(Player& player, int8_t id);
void SetInTeamId(Player& player, int8_t id);
void SetTeam(Player& player, Team team);
void SetIsLevelLoaded(Player& player, bool isLoaded);
void SetIsPlayerPrefabInstantiated(Player& player, bool isInstantiated);
void SetPlayerIsOpenPauseScreen(Player& player, bool isOpen);
void SetFightClosing(Player& player, FightClosing closing);

int8_t GetId(const Player& player);
int8_t GetInTeamId(const Player& player);
Team GetTeam(const Player& player);
bool GetIsLevelLoaded(const Player& player);
bool GetIsPlayerPrefabInstantiated(const Player& player);
bool GetPlayerIsOpenPauseScreen(const Player& player);
FightClosing GetFightClosing(const Player& player);
bool TeamAndIDsIsReady(const Player& player);

const NetworkValue* TryGetProperty(const Player& player, std::string_view key);
void SetProperty(Player& player, std::string_view key, const NetworkValue& value);

} // namespace game::NetworkingPlayer
