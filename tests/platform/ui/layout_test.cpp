/*
 * Builds rectangles, rows, grids and fitters from YAML and compares where they end up with numbers
 * worked out by hand. The screen is 1000 by 500 with its origin at the bottom left, and a Rect is
 * x, y, width and height. Some checks read a rectangle straight after Show, while others run a
 * frame or ask for a rebuild after a change.
 */
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"
#include "ui_test.h"

namespace platform {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, ShortFormsPlaceTheRectangle) {
    // Four insets run left, top, right, bottom: 1000 - 10 - 30 is 960 wide and 500 - 20 - 40 is
    // 440 high. Two are horizontal and vertical. With a pivot of 0.5, pos places the centre, so 30
    // - 25 gives an x of 5.
    const std::pair<const char*, Rect> cases[] = {
        {"Fill", {0, 0, 1000, 500}},
        {"[200, 100]", {400, 200, 200, 100}},
        {"{inset: [10, 20, 30, 40]}", {10, 40, 960, 440}},
        {"{anchor: TopRight, size: [200, 100], inset: 10}", {790, 390, 200, 100}},
        {"{anchor: BottomLeft, size: 50, pos: [30, 40], pivot: 0.5}", {5, 15, 50, 50}},
        {"{anchor: FillTop, size: 60, inset: [10, 5]}", {10, 435, 980, 60}},
        {"{anchor: [0.5, 0, 1, 0.5]}", {500, 0, 500, 250}},
    };
    for (const auto& [yaml, expected] : cases) {
        // The object is inactive, so its rectangle has to come out right without it ever being
        // enabled.
        Show(fmt::format(" {{A: {{active: false, rect: {}}}}}", yaml));
        EXPECT_EQ(RectOf("A"), expected) << yaml;
    }
}

TEST_F(LayoutTest, TheCanvasFollowsTheScreenAndItsScaler) {
    m_root = &InstantiateYaml(R"(
Canvas: {}
CanvasScaler: {reference: [2000, 1000]}
children: {Bare: {children: {A: {rect: {anchor: TopRight, size: 100}}}}})");
    // The screen is half the reference size, so 100 becomes 50. Bare has no rect of its own, yet A
    // still reaches the canvas corner.
    EXPECT_EQ(RectOf("A"), (Rect{950, 450, 50, 50}));

    // The scale follows the width at first: 500 / 2000 makes 100 into 25. A match of 1 follows the
    // height: 500 / 1000 makes it 50.
    Service<Screen>().SetSize(500, 500);
    EXPECT_EQ(RectOf("A"), (Rect{475, 475, 25, 25}));
    m_root->Require<CanvasScaler>().SetMatch(1);
    EXPECT_EQ(RectOf("A"), (Rect{450, 450, 50, 50}));
}

TEST_F(LayoutTest, MovingAndReparentingKeepTheAnchoredPositionTrue) {
    Show(R"(
  Small: {rect: 200, children: {A: {rect: {anchor: BottomLeft, size: 10}}}}
  Large: {rect: 400})");
    auto& a = Get<RectTransform>("A");
    a.Object().SetPosition({450, 170, 0});
    // Small's bottom left corner is at 400, 150.
    EXPECT_EQ(a.AnchoredPosition(), (Vector2{50, 20}));

    a.Object().SetParent(&Object("Large"), Keep::WorldPose);
    EXPECT_EQ(a.ScreenRect(), (Rect{450, 170, 10, 10}));
    // Large's corner is at 300, 50, so A is anchored at 150, 120 there. Keep::LocalPose carries
    // that anchored position over to Small, and A moves on the screen.
    a.Object().SetParent(&Object("Small"), Keep::LocalPose);
    EXPECT_EQ(a.AnchoredPosition(), (Vector2{150, 120}));
}

TEST_F(LayoutTest, ARowSharesItsRoomAndFollowsItsChildren) {
    Show(R"(
  Row:
    rect: {anchor: BottomLeft, size: [500, 100]}
    Row: {padding: 10, spacing: 20}
    children:
      A: {rect: [100, 40]}
      B: {LayoutElement: {grow: 1}}
      C: {rect: [50, 0], LayoutElement: {}})");
    EXPECT_EQ(RectOf("A"), (Rect{10, 30, 100, 40}));
    // B gets what is left: 500 - 20 padding - 40 spacing - 100 - 50 = 290. It starts at 10 + 100 +
    // 20.
    EXPECT_EQ(RectOf("B"), (Rect{130, 10, 290, 80}));

    const auto widthOfB = [&] { return RunFrame(), RectOf("B").width; };
    TweenSizeDelta(Get<RectTransform>("A"), {200, 40}, 0.01f);
    EXPECT_EQ(widthOfB(), 190);
    Get<LayoutElement>("C").SetIgnored(true);
    // Ignoring C frees its 50 and one spacing of 20.
    EXPECT_EQ(widthOfB(), 260);
    Object("A").SetAsLastSibling();
    RunFrame();
    EXPECT_EQ(RectOf("B").x, 10);
    Object("A").SetActive(false);
    EXPECT_EQ(widthOfB(), 480);
}

TEST_F(LayoutTest, AGridWrapsAndItsFitterCountsTheRows) {
    Show(R"(
  Grid:
    rect: {anchor: TopLeft, size: [320, 0]}
    Grid: {cell: [100, 50], spacing: 10}
    ContentFitter: {height: true}
    children: {A: {rect: Fill}, B: {rect: Fill}, C: {rect: Fill}, D: {rect: Fill}})");
    // Three cells and two gaps fill the 320 exactly, so D wraps. Two rows and one gap make the
    // fitted height 110.
    EXPECT_EQ(RectOf("C"), (Rect{220, 450, 100, 50}));
    EXPECT_EQ(RectOf("D"), (Rect{0, 390, 100, 50}));
    EXPECT_EQ(RectOf("Grid").height, 110);
}

TEST_F(LayoutTest, AFitterKeepsItsSizeWithinItsLimits) {
    for (const auto [content, fitted] : {std::pair{150, 100}, {20, 40}, {70, 70}}) {
        Show(fmt::format(R"(
  Box:
    rect: [300, 0]
    Column: {{}}
    ContentFitter: {{height: true, min: [0, 40], max: [1000, 100]}}
    children: {{Content: {{rect: [100, {}]}}}})",
                         content));
        EXPECT_EQ(RectOf("Box").height, fitted) << content;
    }
}

TEST_F(LayoutTest, NestedLayoutsGrowWithWrappedTextAtOnceOnRequest) {
    Show(R"(
  Outer:
    rect: [300, 0]
    Column: {}
    ContentFitter: {height: true}
    children:
      Inner: {Column: {padding: 5}, children: {Text: {Label: {text: one, size: 40, wrap: true}}}})");
    // One line takes 48 and the padding 10; a second line brings it to 106.
    EXPECT_NEAR(RectOf("Outer").height, 58, 0.01);

    Get<Label>("Text").SetText("one word after another one");
    // No frame is run, so this call alone must carry the longer text from the label through Inner
    // up to Outer.
    Get<RectTransform>("Outer").RebuildLayoutNow();
    EXPECT_NEAR(RectOf("Outer").height, 106, 0.01);
}

} // namespace
} // namespace platform
