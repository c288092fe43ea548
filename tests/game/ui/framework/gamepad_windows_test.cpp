/*
 * Connects and disconnects virtual pads in a running lobby and checks what the player sees:
 * stacked notices, the dialog for an unknown pad and the icons of bound actions. A VirtualGamepad
 * stands for a connected pad for as long as the object lives, so the scopes in the tests decide
 * when a pad comes and goes. After each change some frames or seconds must run before the windows
 * and icons are read. The last test needs no game and checks the choice of icon by device style
 * alone.
 */
#include "game/app/api/game_core_handle.h"
#include "game/character/motion/api/gamepad_configs.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/framework/gamepad/gamepad_windows.h"
#include "platform/input/input_injector.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

/// Pads come and go in the lobby.
class GamepadWindows : public GameTest {
protected:
    GamepadWindows() {
        LaunchToLobby();
        RunSeconds(1);
    }

    static GamepadNotificationWindow& Window() {
        return dynamic_cast<GamepadNotificationWindow&>(UI().ComponentOf<IGamepadNotificationWindow>());
    }
    /// The texts of the notices shown, top first.
    static std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        Window().Object().ForEachObject([&](GameObject& object) {
            // Containers that are switched off, themselves or through a parent, are skipped, so an
            // empty result means that no notice is visible, even if their objects still exist.
            if (const auto* notice = object.Find<DeviceNotificationContainer>(); notice && object.IsActiveInHierarchy())
                texts.emplace_back(object.FindInDescendants<Label>()->Text());
        });
        return texts;
    }
    static const KeyBindConfig& Key(std::string_view control) {
        return *Game::Config().gamepadConfig->TryGetKeyBindConfigByName(control);
    }
};

TEST_F(GamepadWindows, NoticesStackNewestFirstAndTheWindowClosesASecondAfterTheLast) {
    {
        // The pad connects here and disconnects at the closing brace, which gives two notices. The
        // later one, the disconnection, has to be on top.
        VirtualGamepad pad(DeviceStyle::PlayStation4);
        RunSeconds(0.5);
    }
    RunFrames(2);
    EXPECT_TRUE(UI().IsShown<IGamepadNotificationWindow>());
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Disconnected: PlayStation4", "Connected: PlayStation4"}));
    EXPECT_FALSE(UI().IsShown<IGamepadUnknownDialogWindow>());

    ASSERT_TRUE(RunUntil([] { return Notices().empty(); }, 4));
    // The closing delay is one second after the last notice goes. The new pad arrives at 0.6 s and
    // the next check comes at about 1.2 s, so the window would be gone by then if the old
    // countdown were still running.
    RunSeconds(0.6);
    VirtualGamepad again(DeviceStyle::XboxOne);
    RunSeconds(0.6);
    EXPECT_TRUE(UI().IsShown<IGamepadNotificationWindow>()) << "a new notice keeps it open";
    ASSERT_TRUE(RunUntil([] { return Notices().empty(); }, 4));
    // Checks both sides of the one second delay: still open at 0.9 s, closed at 1.1 s.
    RunSeconds(0.9);
    EXPECT_TRUE(UI().IsShown<IGamepadNotificationWindow>());
    RunSeconds(0.2);
    EXPECT_FALSE(UI().IsShown<IGamepadNotificationWindow>());
}

TEST_F(GamepadWindows, TheUnknownPadsDialogLeadsToTheSettings) {
    VirtualGamepad pad(DeviceStyle::Unknown);
    RunFrames(2);
    ASSERT_TRUE(UI().IsShown<IGamepadUnknownDialogWindow>());
    RunFrames(1);
    dynamic_cast<GamepadUnknownDialogWindow&>(UI().ComponentOf<IGamepadUnknownDialogWindow>()).OpenGamepadSettings();
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IGamepadUnknownDialogWindow>());
}

TEST_F(GamepadWindows, AnIndicatorShowsTheBoundControlInThePadsLookAndHidesWithoutAPad) {
    GameObject& object = InstantiateYaml("{GamepadBindingIndicatorDisplay: {playerActionType: Jump, iconAction: Icon}, "
                                         "children: {Icon: {rect: 10, Image: {}}}}");
    // Without a pad the indicator hides its icon, so the search has to include inactive objects to
    // find it at all.
    const Image& icon = *object.FindInDescendants<Image>(Inactive::Include);
    RunFrames(2);
    EXPECT_FALSE(icon.Object().IsActiveSelf());
    {
        VirtualGamepad pad(DeviceStyle::PlayStation5);
        RunFrames(3);
        EXPECT_TRUE(icon.Object().IsActiveSelf());
        EXPECT_EQ(icon.GetSprite(), Key("Action1").KeyIconPS);
    }
    // The pad went away at the end of the scope above; the icon has to follow within these frames.
    RunFrames(3);
    EXPECT_FALSE(icon.Object().IsActiveSelf());

    GameObject& stick = InstantiateYaml("{GamepadBindingIndicatorDisplay: {playerActionType: Move, iconAction: Icon}, "
                                        "children: {Icon: {rect: 10, Image: {}}}}");
    VirtualGamepad pad(DeviceStyle::XboxOne);
    RunFrames(3);
    // The first indicator is still alive and now shows the same control, Action1, with the Xbox
    // sprite, so the look follows the pad that is connected now.
    EXPECT_EQ(icon.GetSprite(), Key("Action1").KeyIconXbox);
    EXPECT_EQ(stick.FindInDescendants<Image>()->GetSprite(), nullptr) << "no single action is called Move";
    // The pad stays connected while Jump loses its bindings. UpdateDevice is called after the
    // change, and the indicator then has to fall back to the config's general unknown icon instead
    // of keeping the old sprite.
    Game::CoreHandle().GamepadSystem().PlayerActionsSet().Jump.SetBindings({});
    Game::CoreHandle().GamepadSystem().UpdateDevice();
    RunFrames(3);
    EXPECT_EQ(icon.GetSprite(), Game::Config().gamepadConfig->IconUnknown);
}

TEST(KeyBindConfig, EachStyleNumberGetsItsFamilysIcon) {
    // Made-up addresses that serve only as distinct values to compare. Nothing may dereference
    // them, so GetKeyIconByDevice has to return the pointer without looking at the sprite.
    const Sprite* xbox = reinterpret_cast<const Sprite*>(1);
    const Sprite* playStation = reinterpret_cast<const Sprite*>(2);
    const Sprite* nintendo = reinterpret_cast<const Sprite*>(3);
    const Sprite* unknown = reinterpret_cast<const Sprite*>(4);
    KeyBindConfig config;
    config.KeyIconXbox = xbox;
    config.KeyIconPS = playStation;
    config.KeyIconNintendo = nintendo;
    config.KeyIconUnknown = unknown;
    // Covers styles from each family, plus several with no family icon of their own, such as Steam
    // and GoogleStadia, which must get the unknown icon.
    const std::pair<DeviceStyle, const Sprite*> cases[] = {
        {DeviceStyle::Unknown, unknown},
        {DeviceStyle::Xbox360, xbox},
        {DeviceStyle::XboxSeriesX, xbox},
        {DeviceStyle::PlayStation2, playStation},
        {DeviceStyle::PlayStationMove, playStation},
        {DeviceStyle::Steam, unknown},
        {DeviceStyle::AppleMFi, unknown},
        {DeviceStyle::NVIDIAShield, unknown},
        {DeviceStyle::NintendoNES, nintendo},
        {DeviceStyle::NintendoSwitch, nintendo},
        {DeviceStyle::GoogleStadia, unknown},
        {DeviceStyle::Thrustmaster, unknown},
    };
    for (const auto& [style, icon] : cases)
        EXPECT_EQ(config.GetKeyIconByDevice(style), icon) << EnumName(style);
}

} // namespace
} // namespace game
