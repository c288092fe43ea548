/*
 * Makes the lobby's UI components known to the registry through a single function. The classes are
 * passed as template arguments, so the header of each must be included here, and nothing is
 * created by this code itself.
 */
#include "game/ui/lobby/module.h"

#include "game/ui/lobby/account/account_screen.h"
#include "game/ui/lobby/daily_reward/daily_reward_screen.h"
#include "game/ui/lobby/friends/friends_screen.h"
#include "game/ui/lobby/lucky_wheel/lucky_wheel_screen.h"
#include "game/ui/lobby/main_menu/main_menu_offers.h"
#include "game/ui/lobby/main_menu/main_menu_screen.h"
#include "game/ui/lobby/podium/lobby_character_preview.h"
#include "game/ui/lobby/rank/league_widgets.h"
#include "game/ui/lobby/rank/rank_screen.h"
#include "game/ui/lobby/rating/players_rating_screen.h"
#include "game/ui/lobby/region/region_screens.h"
#include "game/ui/lobby/settings/gamepad_settings_screen.h"
#include "game/ui/lobby/settings/settings_screen.h"
#include "game/ui/lobby/tasks/daily_task_screen.h"
#include "game/ui/lobby/widgets/lobby_counters.h"
#include "game/ui/lobby/widgets/main_menu_widgets.h"
#include "game/ui/lobby/widgets/profile_widgets.h"

namespace game {

// A lobby component added to the program belongs in one of these lists, with its header included
// above. The classes are spread over several calls purely as groups; each call is independent and
// passes nothing on to the next.
void RegisterUILobby(Registry& registry) {
    registry.AddComponents<MainMenuScreen, DailyRewardScreen, DailyRewardDisplay, LuckyWheelScreen>();
    registry.AddComponents<LuckyWheelSectorDisplay, LuckyWheelArrow>();
    // Widgets are listed beside whole screens, since both are components to the registry. A
    // screen's entry does not bring in the parts it uses, so RankScreen and RankItemDisplay, for
    // instance, each have their own.
    registry.AddComponents<AdTimedLuckyWheel, AdTimedChest, GachaButton, BoosterBannerDisplay, MainMenuAlertController,
                           ServerInfoDisplay, SignInDisplay>();
    registry.AddComponents<CurrencyAmountDisplay, CurrentRankDisplay, CharacterSwitcherDisplay>();
    registry.AddComponents<TextInputField_NoInsert, LatinInputOnlyValidator, UserInfoDisplay, UserNickNameDisplay>();
    registry.AddComponents<LanguageSwitcherDisplay, MainMenuDropOptionsDisplay>();
    registry.AddComponents<BindingDisplay, GamepadSettingsScreen, SettingsButton, SettingsScreen>();
    registry.AddComponents<LobbyCharacterPreview, MainMenuOfferCarousel, MainMenuPreviewOffer, OfferSelector>();
    registry
        .AddComponents<ChangeRegionScreen, ButtonRegion, ReconnectScreen, CloseGameScreen, OnChangedCharacterEvent>();
    registry.AddComponents<RankScreen, RankItemDisplay, RankProgressBar, RankItemRewardVisual, RankItemCardVisual>();
    registry.AddComponents<LeagueItemDisplay, DailyTaskScreen, DailyTaskItemDisplay, AccountScreen>();
    registry.AddComponents<FriendsScreen, FriendDisplay, InviteDisplay, PartyScreen>();
    registry.AddComponents<PlayersRatingScreen, PlayerPlaceDisplay>();
}

} // namespace game
