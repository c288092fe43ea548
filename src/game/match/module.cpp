/*
 * Makes the match's types known to the registry: the game modes and the ammunition config as
 * assets, and the objects that stand in a level, such as spawn points, revivers and practice
 * managers, as components.
 */
#include "game/match/module.h"

#include "game/match/api/tutorial_compas.h"
#include "game/match/api/weapons_ammunition_config.h"
#include "game/match/modes/free_for_all_modes.h"
#include "game/match/modes/team_modes.h"
#include "game/match/modes/training_modes.h"
#include "game/match/practice/static_bot_manager.h"
#include "game/match/practice/static_bot_strafe_area.h"
#include "game/match/practice/target_training_manager.h"
#include "game/match/respawn/reviver.h"
#include "game/match/spawn/skydive_platform.h"
#include "game/match/spawn/spawn_areas.h"
#include "game/match/spawn/spawn_points.h"

namespace game {

void RegisterMatch(Registry& registry) {
    registry.AddAssets<GM_PVP, GM_PVP_ROUNDS, GM_PVP_TEAM, GM_PVP_TEAM_ROUNDS, GM_DM_TEAM, GM_Practice, GM_Tutorial,
                       WeaponsAmmunitionConfig>();
    // Both revivers are registered whatever the mode. At run time Reviver::OnEnable switches off
    // the one that does not serve the running mode.
    registry.AddComponents<SpawnPoints, SpawnAreas, SpawnArea, SkydivePlatform, DM_Reviver, Rounds_Reviver>();
    registry.AddComponents<StaticBotManager, StaticBotStrafeArea, TargetTrainingManager, TutorialCompas>();
}

} // namespace game
