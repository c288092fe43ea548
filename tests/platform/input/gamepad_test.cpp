/*
 * Drives virtual gamepads and injected keys through the input service and looks at the actions
 * bound to them. Input that a test sets or taps is seen once a frame has run, so it is checked
 * after RunFrames. The last two tests cover changing the bindings, by listening for a control and
 * by loading saved text.
 */
#include "platform/input/action_set.h"
#include "platform/input/input_injector.h"
#include "support/world_test.h"

namespace platform {
namespace {

using enum GamepadControl;

struct TestActions : ActionSet {
    // Held by reference, so actions added later must not move the earlier ones.
    InputAction& jump = AddAction("Jump");
    InputAction& shoot = AddAction("Shoot");

    explicit TestActions(Input& input) : ActionSet(input) {
        jump.AddBinding(Action1);
        shoot.AddBinding(RightTrigger);
    }
};

class GamepadTest : public WorldTest {
protected:
    Input& input = Service<Input>();
    Gamepads& pads = input.Gamepads();
    TestActions actions{input};
};

TEST_F(GamepadTest, PadsComeAndGoAndTheOneUsedLastIsActive) {
    std::string news;
    const auto record = [&](std::string kind) {
        // Takes kind by value, since the parameter is gone when the event fires.
        return [&news, kind](const Gamepad& pad) { news += kind + std::string(EnumName(pad.Style())) + " "; };
    };
    pads.OnAttachedEvent.Add(&actions, record("+"));
    pads.OnDetachedEvent.Add(&actions, record("-"));
    pads.OnActiveChangedEvent.Add(&actions, record("="));
    {
        VirtualGamepad first(DeviceStyle::XboxOne);
        // Attached second, it becomes active only when pressed. It is also destroyed first, which
        // makes the Xbox pad active again before that one goes too.
        VirtualGamepad second(DeviceStyle::PlayStation5);
        RunFrames(1);
        second.Set(Action1, 1);
        RunFrames(1);
        EXPECT_TRUE(actions.jump.WasPressed());
    }
    RunFrames(1);
    EXPECT_EQ(news, "+XboxOne =XboxOne +PlayStation5 =PlayStation5 -PlayStation5 =XboxOne -XboxOne =Unknown ");
    EXPECT_FALSE(pads.Active().IsAttached() || actions.jump.IsHeld() || pads.HasGyroscope());
}

TEST_F(GamepadTest, EveryControlArrivesAloneEvenWhenTappedWithinAFrame) {
    VirtualGamepad pad;
    for (const GamepadControl control : EnumValues<GamepadControl>()) {
        pad.Tap(control);
        RunFrames(1);
        for (const GamepadControl other : EnumValues<GamepadControl>())
            EXPECT_EQ(pads.Active().WasPressed(other), other == control) << EnumName(control) << " " << EnumName(other);
    }
}

TEST_F(GamepadTest, ASticksDeadZoneKeepsItsDirection) {
    VirtualGamepad pad;
    const auto bound = [&](GamepadControl control) -> InputAction& {
        InputAction& action = actions.AddAction(std::string(EnumName(control)));
        action.AddBinding(control);
        return action;
    };
    const TwoAxisAction move{bound(LeftStickLeft), bound(LeftStickRight), bound(LeftStickDown), bound(LeftStickUp)};
    pad.Set(LeftStickLeft, 0.15f);
    RunFrames(1);
    EXPECT_EQ(move.Value(), Vector2::Zero());
    pad.Set(LeftStickUp, 0.9f);
    RunFrames(1);
    // A dead zone for each axis would drop the 0.15 and turn the direction by about 9.5 degrees,
    // so the two axes must be judged together.
    EXPECT_LT(Angle(move.Value(), {-0.15f, 0.9f}), 0.1f);
    EXPECT_TRUE(pads.Active().Rumble(0.6f, 0.2f));
    EXPECT_NEAR(pad.RumbleStrength(), 0.6f, 1e-3f);
}

TEST_F(GamepadTest, ListeningRejectsOrTakesAControlThatIsInUse) {
    VirtualGamepad pad;
    int rejections = 0;
    int ends = 0;
    ListenOptions options{.maxBindings = 1,
                          .onFound = [](InputAction&, Binding binding) { return binding != Binding(Key::Escape); },
                          .onRejected = [&](InputAction&, Binding, BindingRejection) { ++rejections; },
                          .onEnded = [&](InputAction&) { ++ends; }};
    actions.SetListenOptions(options);
    actions.jump.Listen();
    InputInjector().Tap(Key::Escape);
    RunFrames(1);
    pad.Set(LeftStickUp, 0.3f);
    pad.Tap(RightTrigger);
    RunFrames(1);
    // Escape is turned down by onFound without a rejection, the stick at 0.3 is too slight to
    // count, and the trigger is rejected because shoot has it.
    EXPECT_EQ(rejections, 1);
    EXPECT_TRUE(actions.jump.IsListening());

    options.takeFromOtherActions = true;
    // The new options hold for the listening already under way. With maxBindings at 1 the trigger
    // replaces Action1, and shoot is left without a binding.
    actions.jump.SetListenOptions(options);
    pad.Tap(RightTrigger);
    RunFrames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(actions.Save(), "Jump=pad:RightTrigger;Shoot=;");
}

TEST_F(GamepadTest, SavedBindingsLoadWholeOrNotAtAll) {
    const std::string saved = "Jump=pad:DPadUp,key:Space;Shoot=;";
    EXPECT_TRUE(actions.Load("Retired=pad:Action2;" + saved));
    // In the fourth text Jump could be read but Shoot could not; the Save below shows that nothing
    // of it was kept.
    for (const char* damaged : {"", "Jump", "Jump=pad:Action2", "Jump=pad:Action2;Shoot=pad:Nothing;", "Jump=Action2;"})
        EXPECT_FALSE(actions.Load(damaged)) << damaged;
    EXPECT_EQ(actions.Save(), saved);
}

} // namespace
} // namespace platform
