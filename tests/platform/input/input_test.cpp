/*
 * Feeds window, keyboard, mouse and touch input through the injector and checks what the input
 * service reports after a frame. Presses and releases are told for the frame they arrive in, and
 * mouse and touches share one stream of pointer phases. The last test needs no world and checks
 * which links the desktop accepts.
 */
#include "platform/device/screen.h"
#include "platform/input/desktop.h"
#include "platform/input/input_injector.h"
#include "support/world_test.h"

namespace platform {
namespace {

class InputTest : public WorldTest {
protected:
    // Runs the frame itself, so the caller injects first and must not run another frame in
    // between.
    std::vector<PointerPhase> NextPointerPhases() {
        RunFrames(1);
        std::vector<PointerPhase> phases;
        for (const PointerEvent& event : input.PointerEvents())
            phases.push_back(event.phase);
        return phases;
    }

    Input& input = Service<Input>();
    InputInjector user;
};

using enum PointerPhase;

TEST_F(InputTest, EveryKeyIsPressedForOneFrameAndHeldUntilReleased) {
    for (int index = 1; index < static_cast<int>(Key::Count); ++index) {
        const auto key = static_cast<Key>(index);
        EXPECT_EQ(ParseKey(ToLower(KeyName(key))), key);
        user.SetKey(key, true);
        RunFrames(1);
        EXPECT_TRUE(input.WasPressed(key) && input.IsHeld(key));
        user.SetKey(key, true);
        RunFrames(1);
        EXPECT_TRUE(!input.WasPressed(key) && input.IsHeld(key));
        EXPECT_EQ(input.Keystrokes().size(), 1u) << "a repeat still edits text";
        user.SetKey(key, false);
        RunFrames(1);
        EXPECT_TRUE(input.WasReleased(key) && !input.IsHeld(key));
    }
}

TEST_F(InputTest, APressAndReleaseWithinOneFrameIsNotLost) {
    user.Tap(Key::Space);
    user.Click({100, 40});
    user.TouchDown(77, {10, 20});
    user.TouchUp(77, {10, 20});
    // The mouse gives the first three and the touch the last two, so index 1 below is the click's
    // Down.
    EXPECT_EQ(NextPointerPhases(), (std::vector{Move, Down, Up, Down, Up}));
    EXPECT_EQ(input.PointerEvents()[1].position, (Vector2{100, 40}));
    // A key let go in this frame still counts as held until the next, so code that polls IsHeld
    // alone sees the tap.
    EXPECT_TRUE(input.WasPressed(Key::Space) && input.IsHeld(Key::Space) && input.WasReleased(Key::Space));
    EXPECT_TRUE(input.WasPressed(MouseButton::Left) && input.IsHeld(MouseButton::Left));
    RunFrames(1);
    EXPECT_FALSE(input.IsHeld(Key::Space) || input.IsHeld(MouseButton::Left) || !input.Touches().empty());
}

TEST_F(InputTest, ACapturedMouseLooksAroundAndLeavesThePointerAlone) {
    user.SetMouseButton(MouseButton::Left, true);
    RunFrames(1);
    input.SetMouseCaptured(true);
    user.MoveMouseBy({20, 10});
    user.MoveMouseBy({10, 10});
    user.Scroll(-1);
    // Capture cancels the press begun before it, and the mouse's motion makes no Move. It adds up
    // to 30 and 20 pixels instead, which the axes give at a tenth, as 3 and 2.
    EXPECT_EQ(NextPointerPhases(), std::vector{Cancel});
    EXPECT_TRUE(Approximately(input.MouseAxes(), {3, 2}));
    EXPECT_EQ(input.WheelDelta().y, -1);

    input.SetMouseCaptured(false);
    user.SetMouseButton(MouseButton::Left, false);
    // The press was cancelled already, so its release brings no Up.
    EXPECT_TRUE(NextPointerPhases().empty());
    EXPECT_EQ(input.MouseAxes(), Vector2::Zero());
}

TEST_F(InputTest, TouchesHavePhasesAndPixelDeltas) {
    user.TouchDown(500, {100, 100});
    user.TouchDown(900, {300, 100});
    RunFrames(1);
    user.TouchMove(900, {310, 104});
    user.TouchMove(900, {320, 108});
    RunFrames(1);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Moved);
    // Finger ids are small numbers, not the ones the touches came with: 900 becomes 1.
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    // Both moves fall in one frame and add up, from 300 to 320 and from 100 to 108.
    EXPECT_LT(Distance(input.Touches()[1].deltaPosition, {20, 8}), 0.01f);
    EXPECT_FALSE(input.IsHeld(MouseButton::Left));
}

TEST_F(InputTest, TypingKeepsItsOrder) {
    user.Type("aक");
    user.Tap(Key::Backspace);
    RunFrames(1);
    // Text comes by the character, not by the byte: the second one takes three bytes in UTF-8.
    ASSERT_EQ(input.Keystrokes().size(), 3u);
    EXPECT_EQ(input.Keystrokes()[1].text, "क");
    EXPECT_EQ(input.Keystrokes()[2].key, Key::Backspace);
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
    user.SetKey(Key::W, true);
    user.SetMouseButton(MouseButton::Left, true);
    user.TouchDown(1, {5, 5});
    RunFrames(1);
    bool focused = true;
    GetWorld().OnFocusEvent.Add(this, [&](bool now) { focused = now; });
    user.SetFocused(false);
    // One Cancel is for the mouse button, the other for the finger; the key makes no pointer
    // event.
    EXPECT_EQ(NextPointerPhases(), (std::vector{Cancel, Cancel}));
    EXPECT_FALSE(input.IsHeld(Key::W) || input.IsHeld(MouseButton::Left) || focused);
}

TEST_F(InputTest, TheWindowsNewsReachTheScreenAndTheWorld) {
    user.Resize(800, 600);
    RunFrames(1);
    EXPECT_EQ(Service<Screen>().Size(), (Vector2{800, 600}));
    user.MoveMouseTo({790, 590});
    user.CloseWindow();
    RunFrames(1);
    EXPECT_EQ(input.MousePosition(), (Vector2{790, 590}));
    EXPECT_TRUE(GetWorld().IsQuitRequested());
}

TEST(DesktopTest, OnlyWebAndMailAddressesAreFitToOpen) {
    Desktop desktop;
    desktop.OpenLink("http://localhost/help");
    desktop.OpenLink("file:///bin/sh");
    desktop.OpenLink("--help");
    // The two refused links leave the last accepted one in place.
    EXPECT_EQ(desktop.LastLink(), "http://localhost/help");
}

} // namespace
} // namespace platform
