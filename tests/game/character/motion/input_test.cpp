/*
 * Drives a running match and a lobby through injected pad, keyboard and mouse input, then checks
 * what arrives in the input snapshot, the character, the screens and the saved bindings. The
 * fixtures differ in what is connected: PadPlay has a pad before the match begins,
 * InputManagerTest has keyboard and mouse alone, and GamepadService plugs pads in and out in the
 * lobby. A test sets a control, runs frames so that the change passes through the game, and then
 * reads the result, so the frames run between a control and its check matter. Game state is
 * reached through global accessors, which is why the helpers look the player up again at every
 * call.
 */
#include "game/app/api/session.h"
#include "game/character/combat/api/character_aiming.h"
#include "game/character/motion/api/gamepad_system.h"
#include "game/character/motion/input/character_input_gamepad.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/data/api/entity_libary_config.h"
#include "game/match/match_flow.h"
#include "game/profile/api/user_profile.h"
#include "platform/input/input_injector.h"
#include "tools/allocations/allocation_counter.h"

namespace game {
namespace {

using C = GamepadControl;

// Usable once a match has created the local player's character. The cast is to a reference, so a
// handler of another type throws instead of giving null.
CharacterHandler& Me() {
    return dynamic_cast<CharacterHandler&>(*Gameplay().LocalUserCharacterData()->characterHandler);
}
CharacterInputManager& Manager() {
    return dynamic_cast<CharacterInputManager&>(Me().InputManager());
}
const InputSnapshot& Snapshot() {
    return Me().InputManager().Input();
}
// Takes the last entry of the character list. With the player as the sole entry this would be the
// player, so the mode must have put another character behind them.
CharacterHandler& Dummy() {
    return dynamic_cast<CharacterHandler&>(*Gameplay().Characters().back());
}
const ItemConfig* Item(std::string_view id) {
    return Game::Config().entityLibary->TryGetItemConfigById(id);
}

/// The player on the practice range with a pad plugged in before the match.
class PadPlay : public MatchFlow {
protected:
    // Members are constructed before this body runs, so the pad is already connected when the
    // match starts. The second of play lets the match settle before the first check.
    PadPlay() {
        Play("practice");
        RunSeconds(1);
    }

    // The two frames let the press and its effect pass through the game, so callers can read the
    // snapshot straight afterwards.
    void Tap(C control) {
        m_pad.Tap(control);
        RunFrames(2);
    }

    void Hold(C control, double seconds) {
        m_pad.Set(control, 1);
        RunSeconds(seconds);
        m_pad.Set(control, 0);
        RunFrames(2);
    }

    // Samples the speed while the stick is still pushed, after 0.8 s of getting up to speed, and
    // leaves vertical motion out. The 0.3 s after the release keeps leftover motion out of the
    // caller's next step.
    float SpeedPushing(C control, float push) {
        m_pad.Set(control, push);
        RunSeconds(0.8);
        const float speed = Me().Movement().CC().Velocity().WithY(0).Length();
        m_pad.Set(control, 0);
        RunSeconds(0.3);
        return speed;
    }

    VirtualGamepad m_pad{DeviceStyle::XboxOne};
    InputInjector m_user;
};

TEST_F(PadPlay, ThePadWinsThePickAndAHalfPushedStickRunsAtFullSpeed) {
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    // Compares addresses: the active source has to be the manager's own pad input object, not
    // merely one of the same kind.
    EXPECT_EQ(&Manager().ActiveSource(), static_cast<CharacterInputBase*>(Manager().InputGamepad()));
    const CharacterMovementConfig& config = Me().Movement().Config();
    // The push of 0.5 is compared with the whole run speed. A stick that scaled the speed would
    // give half of it and fail.
    EXPECT_NEAR(SpeedPushing(C::LeftStickUp, 0.5f), config.runSpeed, 0.05);

    m_pad.Set(C::LeftStickUp, 1);
    // The button is up again long before the speed is measured, so reaching sprint speed shows
    // that the tap switched sprinting on.
    Tap(C::LeftStickButton);
    RunSeconds(0.8);
    EXPECT_NEAR(Me().Movement().CC().Velocity().WithY(0).Length(), config.sprintSpeed, 0.05);
    m_pad.Set(C::LeftStickUp, 0);
    RunFrames(2);
    EXPECT_FALSE(Snapshot().sprint) << "a toggled sprint ends when the player stops";
}

TEST_F(PadPlay, InHoldModeSprintLastsWhileTheButtonIsDownAndStandsUpACrouch) {
    // With this setting on, sprint follows the button instead of being toggled by it.
    Game::CoreHandle().Session().Settings.ToggleSprintHold.Set(true);
    Tap(C::RightStickButton);
    ASSERT_TRUE(Snapshot().crouch);
    m_pad.Set(C::LeftStickUp, 1);
    // The crouch from the tap above is still on here, so this one press has to both start the
    // sprint and end the crouch.
    m_pad.Set(C::LeftStickButton, 1);
    RunFrames(3);
    EXPECT_TRUE(Snapshot().sprint);
    EXPECT_FALSE(Snapshot().crouch);
    m_pad.Set(C::LeftStickButton, 0);
    RunFrames(2);
    EXPECT_FALSE(Snapshot().sprint);
    // The stick is still pushed. Sprint therefore ended because the button was released, not
    // because the player stopped.
    EXPECT_TRUE(Snapshot().isRequiredMovement);
}

TEST_F(PadPlay, CrouchJumpAimFireReloadAndKitsByPad) {
    const float ground = Me().Root().Position().y;
    Tap(C::RightStickButton);
    EXPECT_TRUE(Me().Movement().IsCrouch());
    // The same button does two things in turn: from a crouch the first tap merely stands up, and
    // the second one jumps.
    Tap(C::Action1);
    EXPECT_FALSE(Me().Movement().IsCrouch());
    Tap(C::Action1);
    RunSeconds(0.3);
    EXPECT_GT(Me().Root().Position().y - ground, 0.8f);
    // Lets the jump finish, so that the weapon steps below start from the ground.
    RunSeconds(1);

    Tap(C::Action4);
    RunSeconds(0.7);
    ASSERT_EQ(Me().InventorySlots().IndexOfCurrentActiveSlot.Value(), 0) << "the melee weapon";
    Tap(C::RightBumper);
    RunSeconds(0.7);
    ASSERT_EQ(Me().WeaponManager().CurrentWeaponConfig(), Item("rifle"));
    m_pad.Set(C::LeftTrigger, 1);
    RunSeconds(0.6);
    EXPECT_EQ(Me().Aiming().CurrentAimPose(), AimPose::Targeted);
    // The left trigger is still down from above, so this second of fire happens while aiming.
    Hold(C::RightTrigger, 1);
    m_pad.Set(C::LeftTrigger, 0);
    // A reference to the live counter, so the later checks see the rounds spent and the reload
    // without fetching it again.
    auto& clip = Me().WeaponManager().CurrentWeapon()->ItemCounter()->AdditionalItemCounter;
    // Passes at 24 or less: from a clip of 30, at least six rounds must have gone in that second.
    EXPECT_LT(clip.Value(), 30 - 5) << "a second of the held trigger fires the rifle";
    RunSeconds(0.3);
    Tap(C::Action3);
    EXPECT_TRUE(Me().WeaponManager().CurrentWeaponFirearm()->IsReloading());
    RunSeconds(2.5);
    EXPECT_EQ(clip.Value(), 30);

    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("med_kit"), 1, 0));
    ASSERT_TRUE(Me().ItemsStorage().TryPushItem(Item("armor_kit"), 1, 0));
    // The damage is sized from the current armor, exceeding it by 50 whatever the armor was. Both
    // kits then have something to restore, and the exact health expected below depends on this
    // figure.
    Me().Stats().TryApplyDamage(Me().Stats().Armor() + 50, nullptr, CharacterDamageTagDetector::PlayerBodyChest,
                                nullptr, DamageSourceType::Default);
    Tap(C::DPadRight);
    // Using a kit takes time, so the health is read 3.5 s after the tap.
    RunSeconds(3.5);
    EXPECT_EQ(Me().Stats().Health(), 90);
    Tap(C::DPadLeft);
    RunSeconds(3.5);
    EXPECT_GT(Me().Stats().Armor(), 0);
    EXPECT_FALSE(Me().ItemsStorage().ExistItemInStorage(Item("armor_kit")));
}

TEST_F(PadPlay, ThePadsOwnAssistSettingPullsTheViewAndAutoFireKillsByPad) {
    Tap(C::Action4);
    Tap(C::RightBumper);
    RunSeconds(0.7);
    Settings& settings = Game::CoreHandle().Session().Settings;
    // The general assist setting is on and the pad's own is off, so whatever happens in the first
    // 1.5 s shows which of the two counts for a pad.
    settings.AimAssist.Set(true);
    settings.ToggleGamepadAimAssist.Set(false);
    CharacterHandler& dummy = Dummy();
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    // The sideways distance of the dummy from the view's centre line, measured in the camera's own
    // space. Height and depth are left out. It captures by reference, so each call reads the
    // positions of that moment.
    const auto offAxis = [&] { return std::abs(eye.InverseTransformPoint(dummy.Root().Position()).x); };
    // Puts the dummy 9 units ahead, one unit below the eye and 0.35 to the right. offAxis()
    // therefore starts at 0.35, and a view that does not turn keeps it there.
    dummy.Teleport(eye.Position() + eye.Forward() * 9 - Vector3::Up() + eye.Right() * 0.35f, {});
    RunSeconds(1.5);
    EXPECT_NEAR(offAxis(), 0.35f, 0.01f) << "the keyboard's setting does not count for the pad";
    settings.ToggleGamepadAimAssist.Set(true);
    RunSeconds(1.5);
    EXPECT_LT(offAxis(), 0.1f);

    settings.AutoFireWeapons.Set(true);
    // No trigger is pressed from here on: the shots come from auto fire, with the assist above
    // having brought the view onto the dummy.
    ASSERT_TRUE(RunUntil([&] { return dummy.Stats().IsDead(); }, 5));
    EXPECT_EQ(Gameplay().LocalUserCharacterData()->Kills.Value(), 1);
}

TEST_F(PadPlay, TheKeyboardTakesOverFromThePadAndThePadBack) {
    m_user.SetKey(Key::W, true);
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Standalone);
    EXPECT_TRUE(Snapshot().isRequiredMovement);
    // The key is let go before the stick moves, so the pad is the one device giving input when the
    // platform is read again.
    m_user.SetKey(Key::W, false);
    m_pad.Set(C::RightStickRight, 0.6f);
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    EXPECT_GT(Snapshot().look.x, 0);
    m_pad.Set(C::RightStickRight, 0);
}

TEST_F(PadPlay, ThePadsPauseOpensThePauseScreenAndEscapeLeavesIt) {
    EXPECT_TRUE(Service<Input>().IsMouseCaptured()) << "the match holds the mouse";
    Tap(C::RightCommand);
    EXPECT_TRUE(UI().IsActiveScreen<IPauseScreen>());
    EXPECT_FALSE(Service<Input>().IsMouseCaptured());
    // Input availability is read one frame after the screen and the mouse, so the pause has had a
    // further frame to reach the input manager.
    RunFrames(1);
    EXPECT_FALSE(Me().InputManager().InputAvailable()) << "the player stands still while paused";
    // Escape does opposite things here. This press leaves the pause screen; the one below, made
    // with the HUD back up, opens it again. The second between them lets the first change finish.
    m_user.Tap(Key::Escape);
    RunSeconds(1);
    EXPECT_TRUE(UI().IsActiveScreen<IHUDScreen>());
    m_user.Tap(Key::Escape);
    RunSeconds(1);
    EXPECT_TRUE(UI().IsActiveScreen<IPauseScreen>()) << "Escape pauses a match played by keyboard";
}

TEST_F(PadPlay, AboveSixtyFramesASecondTheStickTurnsNoFaster) {
    m_pad.Set(C::RightStickRight, 1);
    RunFrames(2);
    // Pairs a frame length with the share of a full turn step expected in it, which is 60 times
    // the length but at most 1. At 1/120 s the look is 0.5 / 1.1, about 0.45 a frame; over 120
    // frames that adds up to the same turn as 60 frames of 1 / 1.1. At 1/30 s the step is capped,
    // so a slow frame does not turn further.
    const std::pair<double, float> cases[] = {{1 / 30.0, 1}, {1 / 60.0, 1}, {1 / 120.0, 0.5f}, {1 / 240.0, 0.25f}};
    for (const auto& [seconds, share] : cases) {
        RunFrame(seconds);
        RunFrame(seconds);
        EXPECT_NEAR(Snapshot().look.x, share / 1.1f, 1e-3) << seconds;
    }
    m_pad.Set(C::RightStickRight, 0);
}

TEST_F(PadPlay, APadsGyroscopeTurnsTheViewWhileItsSettingIsOnAndOnlyWhileAimingWhenAskedTo) {
    Settings& settings = Game::CoreHandle().Session().Settings;
    settings.GamepadGyroscopeSensitivity.Set(0.5f);
    settings.GamepadToggleGyroscopeOnlyAim.Set(false);
    // Tipped up and turned left: the view goes up and to the left, at the rate times the gain of 4 a unit.
    m_pad.SetRotationRate({0.2f, 0.3f, 0});
    RunFrames(2);
    // Sensitivity is set and the pad is rotating, so the look of exactly zero comes from the
    // gyroscope switch alone.
    EXPECT_EQ(Snapshot().look, Vector2()) << "off by default";

    settings.GamepadToggleGyroscope.Set(true);
    RunFrames(2);
    // The sensitivity of 0.5 times the gain of 4 makes the factor 2. A rate of 0.3 gives -0.6 /
    // 1.1, about -0.55, sideways, and 0.2 gives 0.4 / 1.3, about 0.31, upwards. Turning left is a
    // positive rate but a negative look, hence the sign.
    EXPECT_NEAR(Snapshot().look.x, -0.3f * 2 / 1.1f, 1e-4);
    EXPECT_NEAR(Snapshot().look.y, 0.2f * 2 / 1.3f, 1e-4);

    settings.GamepadToggleGyroscopeOnlyAim.Set(true);
    RunFrames(2);
    EXPECT_EQ(Snapshot().look, Vector2()) << "only while aiming";
    // The rotation rate set at the start is still in force, so aiming is the one thing that
    // changes between this check and the last.
    m_pad.Set(C::LeftTrigger, 1);
    RunFrames(2);
    ASSERT_TRUE(Snapshot().aiming);
    EXPECT_NEAR(Snapshot().look.x, -0.3f * 2 / 1.1f, 1e-4);
    m_pad.Set(C::LeftTrigger, 0);
    settings.GamepadToggleGyroscope.Set(false);
    RunFrames(2);
    EXPECT_EQ(Snapshot().look, Vector2());
}

TEST_F(PadPlay, ReadingThePadAllocatesNothing) {
    m_pad.Set(C::LeftStickUp, 1);
    m_pad.Set(C::RightStickLeft, 1);
    // Runs the input for a while first, so memory taken on first use is not counted below.
    RunSeconds(0.3);
    const auto step = [] {
        Manager().OnPreUpdate();
        Manager().OnUpdate();
    };
    // RunFrame() sits in the loop's increment, outside the counted step. The match moves on
    // between measurements, but what the rest of the frame allocates does not count.
    for (int frame = 0; frame < 30; ++frame, RunFrame())
        ASSERT_EQ(tools::CountAllocations(step), 0u);
}

/// The player at the keyboard, with nothing plugged in.
class InputManagerTest : public MatchFlow {
protected:
    InputManagerTest() {
        Play("practice");
        RunSeconds(1);
    }

    InputInjector m_user;
};

TEST_F(InputManagerTest, ReadingTheKeyboardAllocatesNothing) {
    m_user.SetKey(Key::W, true);
    m_user.SetMouseButton(MouseButton::Left, true);
    RunSeconds(0.3);
    const auto step = [] {
        Manager().OnPreUpdate();
        Manager().OnUpdate();
    };
    for (int frame = 0; frame < 30; ++frame, RunFrame()) {
        // Moves the mouse before the counted step, so each step has fresh movement to read.
        m_user.MoveMouseBy({3, 1});
        ASSERT_EQ(tools::CountAllocations(step), 0u);
    }
}

TEST_F(InputManagerTest, TheIgnoreMaskTakesAwayWhatItNamesAndReportsEachChange) {
    std::vector<std::pair<CharacterInputAction, bool>> reports;
    Manager().OnChangeIgnoreInputFlagEvent.Add(
        this, [&](CharacterInputAction flags, bool ignored) { reports.emplace_back(flags, ignored); });
    using A = CharacterInputAction;
    struct Case {
        A flag;
        // Points at the snapshot field that the flag should hold back. Three rows press the same
        // left button, so it is the field that tells their flags apart.
        bool InputSnapshot::* field;
        std::function<void(bool)> press;
    };
    const Case cases[] = {
        {A::FireLeft, &InputSnapshot::fire, [&](bool down) { m_user.SetMouseButton(MouseButton::Left, down); }},
        {A::FireRight, &InputSnapshot::fireDown, [&](bool down) { m_user.SetMouseButton(MouseButton::Left, down); }},
        {A::BuildApplyRight, &InputSnapshot::buildingApplyPlace,
         [&](bool down) { m_user.SetMouseButton(MouseButton::Left, down); }},
        {A::Aim, &InputSnapshot::aiming, [&](bool down) { m_user.SetMouseButton(MouseButton::Right, down); }},
        {A::JoystickMovement, &InputSnapshot::isRequiredMovement, [&](bool down) { m_user.SetKey(Key::W, down); }},
    };
    for (const Case& test : cases) {
        // The ignored pass comes first and the free pass second. The second proves that the press
        // does set the field, and it also leaves the flag cleared for the next row.
        for (const bool ignored : {true, false}) {
            bool seen = false;
            // Collects over all updates instead of reading once at the end, because a field may be
            // true for a single update. The handler refers to the local variable, so it has to be
            // removed before this pass ends.
            Manager().OnInputUpdated.Add(this, [&] { seen = seen || Snapshot().*test.field; });
            Manager().SetIgnoreInputFlag(test.flag, ignored);
            test.press(true);
            RunFrames(2);
            EXPECT_EQ(seen, !ignored) << static_cast<int>(test.flag);
            test.press(false);
            Manager().OnInputUpdated.RemoveAll(this);
            RunFrames(2);
        }
    }
    Manager().SetIgnoreInputMask(A::Jump | A::Crouch);
    Manager().ClearAllIgnoredInputs();
    // Setting two flags as one mask gives one report carrying both, and clearing gives a last one
    // with None. That is why the final two entries are compared.
    EXPECT_EQ(reports.back(), std::pair(A::None, false));
    EXPECT_EQ(reports[reports.size() - 2], std::pair(A::Jump | A::Crouch, true));
}

TEST_F(InputManagerTest, TheHeldLeftButtonPlacesAtThePressAndAgainOnceHeldAndTheHoldEndsWithTheInput) {
    std::vector<bool> placing;
    // Records one entry per input update, so an index into the list is the number of updates since
    // the press.
    Manager().OnInputUpdated.Add(this, [&] { placing.push_back(Snapshot().buildingApplyPlace); });
    m_user.SetMouseButton(MouseButton::Left, true);
    RunSeconds(0.25);
    ASSERT_GE(placing.size(), 14u);
    // The press places at once, the fourth update does not, and by the end of the quarter second
    // the hold has begun to place again.
    EXPECT_TRUE(placing[0]);
    EXPECT_FALSE(placing[3]);
    EXPECT_TRUE(placing.back());

    // The button stays down through the lock and after it. The three updates that follow are
    // neither a new press nor yet a long enough hold, so none of them may place.
    Runner().EnableInputUserLock(true);
    RunFrames(2);
    Runner().EnableInputUserLock(false);
    // Drops what was recorded during the hold and the lock, leaving the updates after the unlock.
    placing.clear();
    RunFrames(3);
    EXPECT_EQ(placing, std::vector<bool>(3, false)) << "a new hold starts after the input was lost";
}

TEST_F(InputManagerTest, ARevivedCharacterStandsUp) {
    m_user.Tap(Key::LeftControl);
    RunFrames(2);
    ASSERT_TRUE(Me().Movement().IsCrouch());
    // The crouch was toggled by a tap and no second tap follows, so the revival itself has to
    // clear it, in the snapshot as well as in the movement.
    Me().Stats().TryRevive(true, /*fromRPC=*/true);
    RunFrames(2);
    EXPECT_FALSE(Snapshot().crouch);
    EXPECT_FALSE(Me().Movement().IsCrouch());
}

TEST_F(InputManagerTest, AUserLockSilencesThePlayerButNotTheBots) {
    Runner().EnableInputUserLock(true);
    RunFrames(2);
    EXPECT_FALSE(Me().InputManager().InputAvailable());
    const auto& bot = *Gameplay().Characters().back()->CharacterData()->characterHandler;
    EXPECT_TRUE(const_cast<ICharacterHandler&>(bot).InputManager().InputAvailable());
    Runner().EnableInputUserLock(false);
    RunFrames(2);
    EXPECT_TRUE(Me().InputManager().InputAvailable());
}

/// Attaches and detaches pads in the lobby, where the gamepad service keeps the bindings of each style.
class GamepadService : public GameTest {
protected:
    GamepadService() {
        LaunchToLobby();
        RunSeconds(1);
    }

    static GamepadSystem& Pads() { return Game::CoreHandle().GamepadSystem(); }
    // Returns a view, not a copy, so it is fetched again after each change of bindings.
    static std::span<const Binding> JumpBindings() { return Pads().PlayerActionsSet().Jump.Bindings(); }
};

TEST_F(GamepadService, AFirstRunMakesTheListsAndAPadOfKnownStyleGetsTheDefaults) {
    // Each list has 27 entries, indexed by the number of the device style, and starts out empty
    // for all of them.
    for (const auto* list : {&Profile().gamepadBindings, &Profile().gamepadInMenuBindings,
                             &Profile().gamepadBuldingBindings, &Profile().gamepadBuldingTypeProBindings})
        EXPECT_EQ(*list, std::vector<std::string>(27));
    EXPECT_TRUE(JumpBindings().empty());
    std::vector<DeviceConnectedState> news;
    Pads().OnDeviceEvent.Add(this, [&](DeviceConnectedState state) { news.push_back(state); });
    {
        // Lives in its own block, so leaving the block detaches the pad and produces the second
        // half of the news.
        VirtualGamepad pad(DeviceStyle::PlayStation5);
        RunFrames(2);
        ASSERT_EQ(JumpBindings().size(), 1u);
        EXPECT_EQ(JumpBindings()[0], Binding(C::Action1));
        EXPECT_EQ(Pads().MenuActionsSet().Reject.Bindings()[0], Binding(C::Action2));
    }
    RunFrames(2);
    using S = DeviceConnectedState;
    // A change is reported after the attaching and again after the detaching, in that order.
    EXPECT_EQ(news, (std::vector{S::DeviceAttached, S::DeviceChanged, S::DeviceDetached, S::DeviceChanged}));
    EXPECT_TRUE(JumpBindings().empty()) << "no pad, no bindings";
}

TEST_F(GamepadService, EachStyleKeepsItsOwnRebindingAndAResetTouchesOnlyTheActiveStyle) {
    // Held by pointer so that it can be unplugged in mid-test and a new pad of the same style
    // plugged in later.
    auto xbox = std::make_unique<VirtualGamepad>(DeviceStyle::XboxOne);
    RunFrames(2);
    Pads().PlayerActionsSet().Jump.SetBindings({C::Action4});
    Pads().SaveBindings();
    xbox.reset();
    RunFrames(2);
    {
        VirtualGamepad playStation(DeviceStyle::PlayStation4);
        RunFrames(2);
        EXPECT_EQ(JumpBindings()[0], Binding(C::Action1));
        Pads().PlayerActionsSet().Jump.SetBindings({C::Action3});
        Pads().SaveBindings();
        // The reset follows a saved rebinding to Action3. It has to bring back Action1 for this
        // style while the other style's saved Action4 survives, as checked after replugging.
        Pads().ResetBindingsToDefault();
        EXPECT_EQ(JumpBindings()[0], Binding(C::Action1));
    }
    RunFrames(2);
    xbox = std::make_unique<VirtualGamepad>(DeviceStyle::XboxOne);
    RunFrames(2);
    EXPECT_EQ(JumpBindings()[0], Binding(C::Action4));
    const std::string& playStation = Profile().gamepadBindings[static_cast<int>(DeviceStyle::PlayStation4)];
    // No SaveBindings() follows the reset, yet the stored text has to hold the default again, so
    // the profile must not keep the discarded Action3.
    EXPECT_NE(playStation.find("Jump=pad:Action1;"), std::string::npos) << playStation;
}

TEST_F(GamepadService, AShortListIsPaddedAndUnreadableTextGivesTheDefaults) {
    // Three entries in place of 27, the last naming a control that does not exist. Connecting the
    // pad has to fill up the list and fall back to the default jump binding.
    Profile().gamepadBindings = {"", "", "Jump=pad:Bogus;"};
    VirtualGamepad pad(DeviceStyle::XboxOne);
    RunFrames(2);
    EXPECT_EQ(Profile().gamepadBindings.size(), 27u);
    ASSERT_EQ(JumpBindings().size(), 1u);
    EXPECT_EQ(JumpBindings()[0], Binding(C::Action1));
}

TEST_F(GamepadService, APadOfUnknownStyleGetsNoBindingsAndTheEscapeKeyIsNeverBound) {
    VirtualGamepad pad(DeviceStyle::Unknown);
    RunFrames(2);
    EXPECT_TRUE(JumpBindings().empty());
    EXPECT_TRUE(UI().IsShown<IGamepadUnknownDialogWindow>());

    // Listening waits for an input to bind. Escape has to end the wait without becoming the
    // binding, so the list is still empty afterwards.
    Pads().PlayerActionsSet().Jump.Listen();
    InputInjector user;
    user.Tap(Key::Escape);
    RunFrames(2);
    EXPECT_FALSE(Pads().PlayerActionsSet().Jump.IsListening());
    EXPECT_TRUE(JumpBindings().empty());
}

} // namespace
} // namespace game
