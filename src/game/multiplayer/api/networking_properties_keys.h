#pragma once

/// The keys of a room's and of a player's properties. They are protocol.
namespace game::NetworkingPropertiesKeys {

constexpr const char* RoomGameModeId = "rgmid";
constexpr const char* RoomGameModeLevelId = "rgmlid";
constexpr const char* RoomSeedForRandom = "rsfr";
constexpr const char* RoomAiDifficultyFactor = "raidf";
constexpr const char* RoomAdditivePlayersCount = "rapc";
constexpr const char* RoomLockTimerToWaitPartyMember = "rlttwpm";
constexpr const char* RoomBotsSpawned = "rbs";
constexpr const char* RoomCountdownWaitingPlayersTimerStartTime = "rcwptst";
constexpr const char* RoomCountdownPreparingTimerStartTime = "rcptst";
constexpr const char* RoomCountdownTimerStartTime = "rctst";
constexpr const char* RoomCountdownPostEndTimerStartTime = "rcpetst";

constexpr const char* PlayerId = "pid";
constexpr const char* PlayerInTeamId = "pitid";
constexpr const char* PlayerTeam = "pt";
constexpr const char* PlayerLevelLoaded = "pll";
constexpr const char* PlayerPrefabInstantiated = "ppi";
constexpr const char* PlayerIsOpenPauseScreen = "piops";
/// How far the player's game has closed the fight at the end of the clock, a `FightClosing`.
constexpr const char* PlayerFightClosed = "pfc";

} // namespace game::NetworkingPropertiesKeys
