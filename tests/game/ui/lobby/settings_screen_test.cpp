/*
 * Tests that the switches on the settings screen agree with the stored settings in both
 * directions. A test sets the stored value, opens the screen, reads which half of the switch is
 * visible, clicks it through injected input and reads the setting again. A listener on the setting
 * counts the writes from start to end.
 */
#include "game/app/api/game.h"
#include "game/app/api/session.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

class SettingsSwitches : public GameTest {
protected:
    SettingsSwitches() { LaunchToLobby(); }

    static Settings& UserSettings() { return Game::CoreHandle().Session().Settings; }

    static GameObject& Switch(std::string_view row) {
        return *FindVisibleElement(fmt::format("SettingsScreen/Panel/Sensitivity/{}/Toggle", row)).value().object;
    }
    // One half has to be visible at exactly full scale and the other inactive, so a switch caught
    // in the middle of its animation counts as neither on nor off.
    static bool Shows(GameObject& toggle, bool on) {
        GameObject& shown = *toggle.FindChild(on ? "Track/On" : "Track/Off");
        GameObject& hidden = *toggle.FindChild(on ? "Track/Off" : "Track/On");
        return shown.IsActiveSelf() && shown.LocalScale().x == 1 && !hidden.IsActiveSelf();
    }

    void OpenSettings() {
        UI().Show<ISettingsScreen>(/*instantly=*/true);
        RunSeconds(0.5);
    }
};

TEST_F(SettingsSwitches, ASwitchOpensOnTheStoredValueAndAClickWritesItAtOnce) {
    UserSettings().AutoFireWeapons.Set(true);
    UserSettings().AdditionalFireButton.Set(false);
    int writes = 0;
    // The listener is added after the starting values are set, so it counts only what happens from
    // the opening of the screen.
    UserSettings().AutoFireWeapons.OnChangedEvent.Add(this, [&](const bool&) { ++writes; });
    OpenSettings();
    GameObject& autoFire = Switch("AutoFire");
    EXPECT_TRUE(Shows(autoFire, true));
    EXPECT_TRUE(Shows(Switch("SecondFire"), false));
    EXPECT_EQ(writes, 0) << "showing the stored value writes nothing back";

    InputInjector user;
    user.Click(RectTransform::Of(autoFire).ScreenRect().Center());
    RunFrames(1);
    EXPECT_FALSE(UserSettings().AutoFireWeapons.Value());
    // The stored value changes at once, while the picture needs time to finish its animation.
    RunSeconds(0.5);
    EXPECT_TRUE(Shows(autoFire, false));

    // Changed elsewhere while the screen was away, the switch follows on the next showing.
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunFrames(2);
    UserSettings().AutoFireWeapons.Set(true);
    OpenSettings();
    EXPECT_TRUE(Shows(autoFire, true));
    // The two writes are the click and the change made from outside; showing the screen twice
    // added none.
    EXPECT_EQ(writes, 2);
}

} // namespace
} // namespace game
