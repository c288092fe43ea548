#pragma once

#include <cstdint>

/// The keys of the table that a networked object is instantiated with. The numbers are protocol.
namespace game::HashtableKeys {

constexpr std::uint8_t k_BuildingSystem_RotationChild = 0;         // Quaternion
constexpr std::uint8_t k_BuildingSystem_PlacedOnEnvironment = 1;   // bool
constexpr std::uint8_t k_BuildingSystem_InstantiateServerTime = 2; // int32_t
constexpr std::uint8_t k_BuildingSystem_SenderNetworkViewId = 3;   // int32_t

constexpr std::uint8_t k_CharacterData_UserProfileId = 4;              // text
constexpr std::uint8_t k_CharacterData_CurrentRank = 5;                // uint8_t
constexpr std::uint8_t k_CharacterData_CurrentSkydiveGadgetSkinId = 6; // uint8_t
constexpr std::uint8_t k_CharacterData_WeaponsData = 7;                // NetworkBytes
constexpr std::uint8_t k_CharacterData_BotMode = 8;                    // BotMode
constexpr std::uint8_t k_CharacterData_Team = 9;                       // Team
constexpr std::uint8_t k_CharacterData_Id = 10;                        // uint8_t
constexpr std::uint8_t k_CharacterData_InTeamId = 11;                  // uint8_t
constexpr std::uint8_t k_CharacterData_NickName = 12;                  // text

constexpr std::uint8_t k_ItemPickup_ForceDir = 13;           // int32_t
constexpr std::uint8_t k_ItemPickup_ForceOrigin = 14;        // int64_t
constexpr std::uint8_t k_ItemPickup_OriginRot = 15;          // Quaternion
constexpr std::uint8_t k_ItemPickup_ItemConfigIdByte = 16;   // uint8_t
constexpr std::uint8_t k_ItemPickup_OverrideItemAmount = 17; // uint8_t
constexpr std::uint8_t k_ItemPickup_AdditiveItemCount = 18;  // uint8_t
constexpr std::uint8_t k_ItemPickup_DropMode = 19;           // DropMode
constexpr std::uint8_t k_ItemPickup_LootSpawnerId = 20;      // int32_t

constexpr std::uint8_t k_LootBox_IsSpawnedAsAchievable = 21; // bool

} // namespace game::HashtableKeys
