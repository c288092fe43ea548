/*
 * Binds the authored settings of a mode, the common ones and those of each kind, to the fields of
 * its asset, and checks what a match cannot do without. Each Describe covers its own part only, so
 * a mode has to call the one of every kind it derives from. The player counts are settled here
 * too, from the authored number or a custom one.
 */
#include "game/match/api/game_mode_settings.h"

#include "game/app/api/game.h"
#include "game/app/api/level_settings.h"
#include "game/app/api/localization.h"
#include "game/app/api/session.h"
#include "game/character/core/api/character_configs.h"
#include "game/data/api/items_storage_config.h"
#include "game/match/api/game_mode_kinds.h"
#include "game/match/api/weapons_ammunition_config.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/graphics/sprite.h"

namespace game {
namespace {

// One switch of the session's settings for both the PVP and the team count. It is read at each
// call, so the counts follow it when it changes.
bool AllowsCustomPlayersCount() {
    return Game::CoreHandle().Session().Settings.useOptionCustomPlayersCountNeededForGameMode;
}

} // namespace

void LootBoxSpawnerSettings::Describe(Fields& fields) {
    fields.Optional("spawnEnable", spawnEnable);
    fields.Optional("useCustomOverridePlayersCount", useCustomOverridePlayersCount);
    fields.Optional("customOverridePlayersCount", customOverridePlayersCount, k_notNegative);
    fields.Optional("pointsSetId", pointsSetId);
}

void GameModeSettings::Describe(Fields& fields) {
    fields.Required("id", id);
    fields.Required("modeNameKey", modeNameKey);
    fields.Optional("modePreview", modePreview);
    fields.Optional("showModeNameOnLoader", showModeNameOnLoader);
    fields.Required("levels", levels);
    // GM_Base::GetSyncedLevelToLoad falls back on levels.front(), which must not be called on an
    // empty list.
    fields.Check(!levels.empty(), "a mode needs a level");
    fields.Optional("lootBoxSpawnerSettings", lootBoxSpawnerSettings);

    // Of the config pointers only these two are required. The starting items and the ammunition
    // may stay null, so their readers have to allow for that.
    fields.Required("characterStatsConfig", characterStatsConfig);
    fields.Required("characterInventoryConfig", characterInventoryConfig);
    fields.Optional("characterStartItemsInStorage", characterStartItemsInStorage);
    fields.Optional("weaponsAmmunition", weaponsAmmunition);

    fields.Optional("onSlowMotionSound", onSlowMotionSound);
    fields.Optional("onTimerStartSound", onTimerStartSound);
    fields.Optional("onBeforeToSkydiveSound", onBeforeToSkydiveSound);
    fields.Optional("onModeStartSound", onModeStartSound);
    fields.Optional("onGameStartSound", onGameStartSound);
    fields.Optional("on30SecondsLeftSound", on30SecondsLeftSound);
    fields.Optional("onFirstKillSound", onFirstKillSound);
    fields.Optional("onOneEnemyLeftSounds", onOneEnemyLeftSounds);
    fields.Optional("onVictorySounds", onVictorySounds);
    fields.Optional("onDefeatSounds", onDefeatSounds);
    fields.Optional("onPreFinishMatchMusic", onPreFinishMatchMusic);
    fields.Optional("onTimerStartMusic", onTimerStartMusic);

    // By default a mode is PVP with skydiving and fall damage, and the other switches below are
    // off.
    fields.Optional("gameModeModificator", gameModeModificator);
    fields.Optional("skydivingMode", skydivingMode);
    fields.Optional("infinityAmmoMode", infinityAmmoMode);
    fields.Optional("fallDamage", fallDamage);
    fields.Optional("fillRoomByBots", fillRoomByBots);
    fields.Optional("replaceDisconnectedUsersByBots", replaceDisconnectedUsersByBots);
    fields.Optional("useStartSelectionWeapon", useStartSelectionWeapon);
    fields.Optional("dropMedKitOnDeath", dropMedKitOnDeath);
    fields.Optional("dropArmorKitOnDeath", dropArmorKitOnDeath);
    fields.Optional("dropAmmoOnDeath", dropAmmoOnDeath);
    fields.Optional("showVersusScreen", showVersusScreen);
}

std::string GameModeSettings::ModeNameLocalized() const {
    return Translate(modeNameKey);
}

void IGameModeDuration::Describe(Fields& fields) {
    fields.Optional("waitingPlayersDuration", waitingPlayersDuration, k_notNegative);
    fields.Optional("preparingDuration", preparingDuration, k_notNegative);
    // The match itself must last at least one second, while the three phases around it may be 0
    // and so drop out.
    fields.Optional("duration", duration, k_positive);
    fields.Optional("postEndDuration", postEndDuration, k_notNegative);
}

void IGameModePVP::Describe(Fields& fields) {
    // Only the authored count is read here. The custom count and its switch keep their defaults
    // until code sets them.
    fields.Optional("playersCount", playersCount, AtLeast(1));
    fields.Check(playersCount > 0, "a match needs a player");
}

int IGameModePVP::PlayersCount() const {
    // The custom count needs both the mode's switch and the session's. With 10 authored and 4
    // custom, both on give 4 and anything else gives 10. The custom count starts at 0, so set it
    // before turning the switch on.
    return useCustomPlayersCount && AllowsCustomPlayersCount() ? m_customPlayersCount : playersCount;
}

void IGameModeTeam::Describe(Fields& fields) {
    fields.Optional("playersInTeam", playersInTeam, AtLeast(1));
    fields.Optional("friendlyFire", friendlyFire);
    fields.Optional("spectatingToOnlySelfTeam", spectatingToOnlySelfTeam);
    fields.Optional("flipRandomTeams", flipRandomTeams);
    fields.Check(playersInTeam > 0, "a team needs a player");
}

int IGameModeTeam::PlayersInTeamCount() const {
    // This is the size of one side; GetPlayersNeededCount doubles it, so a custom 3 makes 6
    // places.
    return useCustomInTeamPlayersCount && AllowsCustomPlayersCount() ? customInTeamPlayersCount : playersInTeam;
}

void IGameModeDM::Describe(Fields& fields) {
    fields.Optional("cooldownLockRespawn", cooldownLockRespawn, k_notNegative);
    fields.Optional("cooldownAutoRespawn", cooldownAutoRespawn, k_notNegative);
    fields.Optional("cooldownSpawnProtection", cooldownSpawnProtection, k_notNegative);
}

void IGameModeRounds::Describe(Fields& fields) {
    fields.Optional("rounds", rounds, AtLeast(1));
    fields.Optional("roundsPreparingDurations", roundsPreparingDurations, k_notNegative);
    // The list may be longer than the number of rounds but not shorter, so that every round finds
    // its entry. The three default entries serve up to 3 rounds; a fourth round needs a fourth
    // entry.
    fields.Check(rounds > 0 && rounds <= std::ssize(roundsPreparingDurations), "each round needs a preparing duration");
}

void IGameModeWithBots::Describe(Fields& fields) {
    // Both are required, as their defaults, a null config and an empty name, describe no bot.
    fields.Required("characterStaticBotStatsConfig", characterStaticBotStatsConfig);
    fields.Required("gameplayStaticBotPrefabName", gameplayStaticBotPrefabName);
}

} // namespace game
