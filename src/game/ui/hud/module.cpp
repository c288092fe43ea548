/*
 * Makes the HUD's component types known to the registry, through one function with three
 * registration calls. The types range from the main screen, slots and level parts, through layout,
 * emotions and markers, to the messages, statistics and overlays of a fight. The calls pass types
 * alone, as template arguments, and no instances. A new HUD component needs its header included
 * above and its name in one of the lists.
 */
#include "game/ui/hud/module.h"

#include "game/ui/hud/banners/kill_message_display.h"
#include "game/ui/hud/banners/result_banners.h"
#include "game/ui/hud/banners/round_display.h"
#include "game/ui/hud/building/building_buttons_manager.h"
#include "game/ui/hud/crosshair/dynamic_crosshair_display.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "game/ui/hud/emotions/emotions_radial_screen.h"
#include "game/ui/hud/feed/hit_scores.h"
#include "game/ui/hud/feed/kill_feed.h"
#include "game/ui/hud/feedback/hit_feedback.h"
#include "game/ui/hud/layout/hud_entity.h"
#include "game/ui/hud/layout/hud_settings_screen.h"
#include "game/ui/hud/level/level_ui.h"
#include "game/ui/hud/markers/character_markers.h"
#include "game/ui/hud/markers/health_bars.h"
#include "game/ui/hud/overlays/diagnostics.h"
#include "game/ui/hud/overlays/hud_effects.h"
#include "game/ui/hud/overlays/input_hint.h"
#include "game/ui/hud/overlays/match_statistics.h"
#include "game/ui/hud/overlays/scope_display.h"
#include "game/ui/hud/panels/item_panels.h"
#include "game/ui/hud/screen/hud_screen.h"
#include "game/ui/hud/slots/player_slots_presenter.h"
#include "game/ui/hud/slots/slot_buttons.h"
#include "game/ui/hud/slots/swap_listener.h"
#include "game/ui/hud/stats/player_stats_presenter.h"

namespace game {

void RegisterUIHud(Registry& registry) {
    registry.AddComponents<HUDScreen, PlayerStatPresenter, PlayerStatsPresenter, PlayerSlotsPresenter, WeaponSlotButton,
                           KitSlotButton, SwapListener, DynamicCrosshairDisplay, HitMarkerDisplay,
                           DamageIndicatorDisplay, DamageIndicatorsDisplay, DamageFullscreenDisplay,
                           BuildingButtonsManager, UINetworkTimer, ChangeWeaponPresenter, DropItemPresenter,
                           InGameRewardDisplay, EveryLevelUIController, EveryLevelRootUI>();
    // `CharacterLabelsDisplay`, the base of the three marker displays that end this list, is left
    // out: it has pure virtual methods, so no object of exactly that type can exist. `HealthBarUI`
    // stands beside `HealthBars`, which asks its pool for bars of that type.
    registry.AddComponents<HUDEntity, HUDEntityCustomizable, HUDSettingsScreen, EmotionsOptionsContainer,
                           EmotionsMenuDisplay, EmotionsJoystick, EmotionsRadialScreen, HealthBars, HealthBarUI,
                           EnemyMarkersDisplay, TeammateMarkersDisplay, PlayersNickNamesDisplay>();
    // What a fight adds to the level's own part of the HUD.
    registry
        .AddComponents<KillInfoDisplay, KillsInfoDisplay, HitScoreTitle, HitScoreDisplay, HitsScoresDisplay,
                       MessageOfKillDisplay, RoundDisplay, GameResultDisplayCanvas, GameTaskDisplayCanvas,
                       LivePlayersStatisticDisplay, DM_Team_StatisticDisplay, MyFrags_StatisticDisplay,
                       HUDEffectsDisplay, BuildPieceButton, FPSDisplay, PingDisplay, LogNotificationDisplay,
                       MatchDebugInfoDisplay, ScopeDisplay, UIHidderInRespawn, TimeShiftDisplay, InputHintDisplay>();
}

} // namespace game
