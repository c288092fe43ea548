#include "game/ui/lobby/module.h"

#include "game/ui/lobby/daily_reward/daily_reward_screen.h"
#include "game/ui/lobby/lucky_wheel/lucky_wheel_screen.h"
#include "game/ui/lobby/main_menu/main_menu_screen.h"
#include "game/ui/lobby/podium/lobby_character_preview.h"
#include "game/ui/lobby/widgets/lobby_counters.h"
#include "game/ui/lobby/widgets/main_menu_widgets.h"
#include "game/ui/lobby/widgets/profile_widgets.h"
#include "game/ui/lobby/settings/gamepad_settings_screen.h"
#include "game/ui/lobby/settings/settings_screen.h"

namespace game {

void RegisterUILobby(Registry& registry) {
    registry.AddComponents<MainMenuScreen, DailyRewardScreen, DailyRewardDisplay, LuckyWheelScreen>();
    registry.AddComponents<LuckyWheelSectorDisplay, LuckyWheelArrow>();
    registry.AddComponents<AdTimedLuckyWheel, MainMenuAlertController, ServerInfoDisplay, SignInDisplay>();
    registry.AddComponents<CurrencyAmountDisplay, CurrentRankDisplay, CharacterSwitcherDisplay>();
    registry.AddComponents<TextInputField_NoInsert, LatinInputOnlyValidator, UserInfoDisplay, UserNickNameDisplay>();
    registry.AddComponents<LanguageSwitcherDisplay, MainMenuDropOptionsDisplay>();
    registry.AddComponents<BindingDisplay, GamepadSettingsScreen, SettingsButton, SettingsScreen>();
    registry.AddComponents<LobbyCharacterPreview>();
}

} // namespace game
