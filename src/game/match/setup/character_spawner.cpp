/*
 * Turns a slot and a set of looks into a networked object. The local player and the dynamic bots
 * go through SpawnAtStart, which first finds a place in the level; static bots come with a given
 * pose. Both paths end in Spawn, which packs identity, team and equipment into the data sent along
 * with the object.
 */
#include "game/match/setup/character_spawner.h"

#include "game/character/core/api/character_handler.h"
#include "game/match/setup/character_looks.h"
#include "game/match/shortcuts.h"
#include "game/match/spawn/spawn_areas.h"
#include "game/match/spawn/spawn_points.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_player.h"

namespace game::CharacterSpawner {
namespace {

GameObject* Spawn(std::string_view templateId, SpawnPose pose, BotMode botMode, const CharacterSlot& slot,
                  const CharacterLooks& looks) {
    using namespace HashtableKeys;
    // Passed with the creation itself, so no later message is needed to tell who the character is.
    const NetworkTable data{{k_CharacterData_UserProfileId, looks.profileId},
                            {k_CharacterData_CurrentRank, looks.rank},
                            {k_CharacterData_CurrentSkydiveGadgetSkinId, looks.gadget},
                            {k_CharacterData_WeaponsData, looks.weapons},
                            {k_CharacterData_BotMode, botMode},
                            {k_CharacterData_Team, slot.team},
                            {k_CharacterData_Id, slot.id},
                            {k_CharacterData_InTeamId, slot.idInTeam},
                            {k_CharacterData_NickName, looks.nickname}};
    return Net().Instantiate(templateId, pose.position, pose.rotation, {data});
}

const Transform* FindStartingPlace(const IGameMode& mode, const CharacterSlot& slot) {
    // Areas take precedence over the points map. With neither in the level, the null makes
    // SpawnAtStart return false.
    if (SpawnAreas* areas = Gameplay().spawnAreas)
        return &areas->GetSpawnPoint(slot.team, slot.idInTeam, mode.GetPlayersNeededCount());
    if (const SpawnPoints* points = Gameplay().spawnPointsMap)
        return points->GetSpawnPoint(slot.team, slot.idInTeam, 0);
    LogError("The level has no spawn places for the mode {}", mode.id);
    return nullptr;
}

bool SpawnAtStart(const IGameMode& mode, BotMode botMode, const CharacterSlot& slot, const CharacterLooks& looks) {
    // A null character skips the search for a place, and the && below then stops before the prefab
    // name is read.
    const Transform* place = looks.character ? FindStartingPlace(mode, slot) : nullptr;
    return place && Spawn(looks.character->gameplayPrefabName, SpawnPose::Of(*place), botMode, slot, looks);
}

} // namespace

bool TrySpawnLocalPlayer(const IGameMode& mode) {
    using namespace NetworkingPlayer;
    Player& player = Net().LocalPlayer();
    // Read back from the player's network properties, so the distribution must have published them
    // before this runs; a team still Unknown ends the attempt.
    const CharacterSlot slot{&player, GetId(player), GetTeam(player), GetInTeamId(player)};
    if (slot.team == Team::Unknown) {
        LogWarning("Not apply team for user player, team:{}", EnumName(slot.team));
        return false;
    }
    return SpawnAtStart(mode, BotMode::Off, slot, CharacterLooks::OfLocalUser());
}

bool TrySpawnDynamicBot(const IGameMode& mode, const CharacterSlot& slot) {
    return SpawnAtStart(mode, BotMode::Dynamic, slot, CharacterLooks::OfRandomBot());
}

ICharacterHandler* TrySpawnStaticBot(const IGameMode& mode, int8_t id, SpawnPose pose) {
    // The id doubles as the place within NoTeam.
    const CharacterSlot slot{.id = id, .team = Team::NoTeam, .idInTeam = id};
    // The mode must have bot settings here; MatchSetup::SpawnBots checks that before it comes to
    // the training bots.
    const GameObject* bot = Spawn(mode.TryGetGameModeWithBotsSettings()->gameplayStaticBotPrefabName, pose,
                                  BotMode::Static, slot, CharacterLooks::OfTrainingBot());
    return bot ? bot->Find<ICharacterHandler>() : nullptr;
}

} // namespace game::CharacterSpawner
