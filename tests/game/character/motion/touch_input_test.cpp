/*
 * Plays the practice range with simulated fingers, keys and a gamepad, and checks the input
 * snapshot, the character and the visibility of the touch controls. The helpers look up the local
 * character and the HUD at each call, and touches are aimed at the controls' places on the screen.
 * Input becomes visible in the snapshot only once a frame has run, so touches are followed by
 * frames before the checks. Watch collects one snapshot field per update in m_seen, which lets a
 * test count presses that last a single frame.
 */
#include "game/app/api/session.h"
#include "game/character/motion/input/character_input_manager.h"
#include "game/character/motion/input/touch/mobile_input_ui.h"
#include "game/match/match_flow.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets/joystick.h"

namespace game {
namespace {

// The cast is to a reference, so a handler of another type throws std::bad_cast instead of giving
// null.
CharacterHandler& Me() {
    return dynamic_cast<CharacterHandler&>(*Gameplay().LocalUserCharacterData()->characterHandler);
}
const InputSnapshot& Snapshot() {
    return Me().InputManager().Input();
}
// Inactive objects are searched too, because some tests ask for the controls while they are
// expected to be hidden.
MobileInputUI& Controls() {
    return *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<MobileInputUI>(Inactive::Include);
}
Vector2 CentreOf(const Component& control) {
    return RectTransform::Of(control.Object()).ScreenRect().Center();
}

/// The player on a touch screen, on the practice range.
class TouchPlay : public MatchFlow {
protected:
    TouchPlay() {
        // The setting goes in before the range starts, so that play begins with touch already
        // chosen.
        Service<LaunchSettings>().Set("input", "touch");
        Play("practice");
        RunSeconds(1);
    }

    /// Records a field of every frame's snapshot.
    std::vector<bool> Watch(bool InputSnapshot::* field) {
        m_seen.clear();
        // A test may call Watch twice; without this removal the first handler would go on adding
        // its own field to the same list.
        Me().InputManager().OnInputUpdated.RemoveAll(this);
        Me().InputManager().OnInputUpdated.Add(this, [this, field] { m_seen.push_back(Snapshot().*field); });
        return {};
    }

    // The finger goes down and up in separate frames, so the press exists for one update before
    // its release. Both happen within one update otherwise.
    void Tap(const Component& button, int finger = 0) {
        m_user.TouchDown(finger, CentreOf(button));
        RunFrames(1);
        m_user.TouchUp(finger, CentreOf(button));
        RunFrames(1);
    }

    InputInjector m_user;
    std::vector<bool> m_seen;
};

TEST_F(TouchPlay, TheTouchControlsShowAndTheJoystickRunsAndAtItsRimSprints) {
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Mobile);
    EXPECT_TRUE(Controls().IsShown());
    const Vector2 centre = CentreOf(*Controls().JoystickMovement);
    // Half the control's height serves as the joystick's radius, and the moves below are fractions
    // of it.
    const float radius = RectTransform::Of(Controls().JoystickMovement->Object()).ScreenRect().height / 2;
    m_user.TouchDown(0, centre);
    m_user.TouchMove(0, centre + Vector2{0, radius * 0.6f});
    RunSeconds(0.8);
    EXPECT_TRUE(Snapshot().isRequiredMovement);
    // The stick is only 0.6 of the way out, yet the direction has full length: distance from the
    // centre chooses between running and sprinting, not a slower pace.
    EXPECT_NEAR(Snapshot().moveDirection.y, 1, 1e-4);
    EXPECT_FALSE(Snapshot().sprint);
    EXPECT_NEAR(Me().Movement().CC().Velocity().WithY(0).Length(), Me().Movement().Config().runSpeed, 0.05);

    // Twice the radius is well outside the control, so this also checks that a finger which slid
    // off the joystick still steers.
    m_user.TouchMove(0, centre + Vector2{0, radius * 2});
    RunSeconds(0.8);
    EXPECT_TRUE(Snapshot().sprint);
    EXPECT_NEAR(Me().Movement().CC().Velocity().WithY(0).Length(), Me().Movement().Config().sprintSpeed, 0.05);
    m_user.TouchUp(0, centre + Vector2{0, radius * 2});
    RunFrames(2);
    EXPECT_FALSE(Snapshot().isRequiredMovement);
}

TEST_F(TouchPlay, EachPressCountsOnceAndTheAimButtonToggles) {
    Watch(&InputSnapshot::jump);
    const float ground = Me().Root().Position().y;
    Tap(*Controls().btnJump);
    RunSeconds(0.3);
    // The watch covers the tap and the 0.3 seconds after it, so a jump flag that stayed up for a
    // second frame would be counted.
    EXPECT_EQ(std::ranges::count(m_seen, true), 1);
    EXPECT_GT(Me().Root().Position().y - ground, 0.8f);
    // Gives the jump time to end before aiming is tried.
    RunSeconds(1);

    Tap(*Controls().btnAim);
    RunSeconds(0.5);
    EXPECT_TRUE(Snapshot().aiming);
    Tap(*Controls().btnBuildPiece[0]);
    EXPECT_FALSE(Snapshot().aiming) << "choosing a piece puts the sight away";
    Tap(*Controls().btnAim);
    // The slot is changed directly through the inventory, so it is the drawing itself, not a
    // touch, that must end the aim.
    Me().InventorySlots().TrySetActiveSlotOfIndex(1);
    RunSeconds(0.7);
    EXPECT_FALSE(Snapshot().aiming) << "drawing a weapon puts the sight away";

    Watch(&InputSnapshot::fireDown);
    const Vector2 fire = CentreOf(*Controls().btnFireRight);
    m_user.TouchDown(1, fire);
    RunFrames(1);
    EXPECT_TRUE(Snapshot().returnToWeapon);
    RunFrames(10);
    EXPECT_TRUE(Snapshot().fire);
    m_user.TouchUp(1, fire);
    RunFrames(2);
    // fireDown marks only the frame of the press, while fire stays true for as long as the finger
    // is held.
    EXPECT_EQ(std::ranges::count(m_seen, true), 1);
    EXPECT_FALSE(Snapshot().fire);
}

TEST_F(TouchPlay, AnApplyButtonPlacesAtThePressAndAgainOnceHeld) {
    Watch(&InputSnapshot::buildingApplyPlace);
    // The HUD shows the building options in building mode, which nothing enters here.
    Controls().btnBuildApplyRight->Object().Parent()->SetActive(true);
    const Vector2 apply = CentreOf(*Controls().btnBuildApplyRight);
    m_user.TouchDown(0, apply);
    RunSeconds(0.3);
    m_user.TouchUp(0, apply);
    RunFrames(2);
    // The fixed indices below need this many entries. At sixty updates a second the 0.3 seconds of
    // holding give 18: index 0 is the press, 3 the pause after it, 15 the repeat, and the last
    // entry follows the release.
    ASSERT_GE(m_seen.size(), 18u);
    EXPECT_TRUE(m_seen[0]);
    EXPECT_FALSE(m_seen[3]);
    EXPECT_TRUE(m_seen[15]);
    EXPECT_FALSE(m_seen.back());
}

TEST_F(TouchPlay, ADragLooksButNotOverAControlNorWhileTheLookIsLocked) {
    Vector2 finger = CentreOf(*Controls().LookAtTouch) + Vector2{300, 0};
    m_user.TouchDown(0, finger);
    RunFrames(1);
    // The += moves the remembered finger along, so the next drag starts where this one ended and
    // is again 40 wide.
    m_user.TouchMove(0, finger += Vector2{40, 0});
    RunFrames(1);
    // A drag of 40 is divided by 20, which gives a look of 2.
    EXPECT_NEAR(Snapshot().look.x, 40 / 20.0f, 0.01f);
    Runner().EnableInputLootAtUserLock(true);
    m_user.TouchMove(0, finger += Vector2{40, 0});
    RunFrames(1);
    EXPECT_EQ(Snapshot().look.x, 0);
    // The lock has to be off again here, or the zero expected over the button would prove nothing.
    Runner().EnableInputLootAtUserLock(false);

    const Vector2 crouch = CentreOf(*Controls().btnCrouch);
    // The long way to the button gets a frame of its own; only the short move made on top of the
    // button is judged.
    m_user.TouchMove(0, crouch);
    RunFrames(1);
    m_user.TouchMove(0, crouch + Vector2{5, 0});
    RunFrames(1);
    EXPECT_EQ(Snapshot().look.x, 0) << "a finger over a button does not look";
    m_user.TouchUp(0, crouch);
    RunFrames(1);
}

TEST_F(TouchPlay, APadTakesOverAndHidesTheTouchControlsOnlyIfTheSettingSaysSo) {
    Game::CoreHandle().Session().Settings.ToggleMobileHUD.Set(false);
    VirtualGamepad pad;
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    EXPECT_FALSE(Controls().IsShown());
    Game::CoreHandle().Session().Settings.ToggleMobileHUD.Set(true);
    // No frame runs after the setting changes, so the controls must react to the change itself.
    EXPECT_TRUE(Controls().IsShown());

    // The pad still exists at this point, so the touch wins by being the latest input.
    Tap(*Controls().btnReload);
    RunFrames(1);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Mobile) << "a touch switches back";
}

/// On a desktop the touch controls never show.
class DesktopTouchControls : public MatchFlow {};

TEST_F(DesktopTouchControls, StayHiddenWhileTheKeyboardPlays) {
    Play("practice");
    RunSeconds(1);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Standalone);
    EXPECT_FALSE(Controls().IsShown());
}

TEST_F(DesktopTouchControls, AKeyTakesBackFromATouchOfTheScreenButNotWhileAFingerIsDown) {
    Play("practice");
    RunSeconds(1);
    InputInjector user;
    const Vector2 middle = Service<Screen>().Size() / 2;
    user.TouchDown(0, middle);
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Mobile);
    user.Tap(Key::W);
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Mobile) << "the finger still plays";
    // The finger is lifted and a frame passes before the next key, which then has no touch to
    // compete with.
    user.TouchUp(0, middle);
    RunFrames(1);
    user.Tap(Key::T);
    RunFrames(2);
    EXPECT_EQ(CurrentInputPlatform(), eTargetPlatform::Standalone);
}

} // namespace
} // namespace game
