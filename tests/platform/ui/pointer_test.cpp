/*
 * Plays touches and mouse moves against screens built from YAML and checks which control reacts.
 * Input given to m_user takes effect when a frame runs, so the tests run one before they look at
 * the result. The inspector functions, which list visible elements and explain why one cannot be
 * clicked, are checked against the same screens. Positions are in a screen of 1000 by 500 with the
 * origin at the bottom left.
 */
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/joystick.h"
#include "ui_test.h"

namespace platform {
namespace {

class PointerTest : public UiTest {
protected:
    void CountClicksOf(std::string_view path) {
        Get<Button>(path).OnClickEvent.Add(this, [this] { ++m_clicks; });
    }

    int m_clicks = 0;
};

TEST_F(PointerTest, WhatLiesOverOrAboveAButtonDecidesWhetherItIsReached) {
    struct Case {
        const char* parent;
        const char* cover;
        // Empty when the click must arrive; otherwise a part of the reason that WhyNotClickable
        // must give.
        std::optional<std::string> refusal;
    };
    // Cover is the later sibling, so it lies over the button. An image stops the pointer just when
    // it asks to, even at alpha 0, but not if its group lets the pointer through or its scale is
    // 0. A canvas of order 1 lifts the button above the cover. The last two rows refuse through
    // the button's own parent.
    const Case cases[] = {
        {"rect: Fill", "Image: {}", {}},
        {"rect: Fill", "Image: {blocksPointer: true}", "covered"},
        {"rect: Fill", "Image: {blocksPointer: true}, CanvasGroup: {alpha: 0}", "covered"},
        {"rect: Fill", "Image: {blocksPointer: true}, CanvasGroup: {blocksPointer: false}", {}},
        {"rect: Fill", "Image: {blocksPointer: true}, scale: 0", {}},
        {"Canvas: {order: 1}", "Image: {blocksPointer: true}", {}},
        {"CanvasGroup: {interactable: false}", "rect: Fill", "locked"},
        {"CanvasGroup: {blocksPointer: false}", "rect: Fill", "no pointer"},
    };
    for (const auto& [parent, cover, refusal] : cases) {
        SCOPED_TRACE(fmt::format("{} under {}", parent, cover));
        Show(fmt::format("\n  Parent: {{{}, children: {{Go: {{rect: 100, Button: {{}}}}}}}}\n  Cover: {{{}}}", parent,
                         cover));
        m_clicks = 0;
        CountClicksOf("Go");
        Click("Go");
        EXPECT_EQ(m_clicks, refusal ? 0 : 1);
        // The inspector must agree with the real click above. A covered or locked button still
        // counts as visible, or value() would throw.
        EXPECT_THAT(WhyNotClickable(FindVisibleElement("Parent/Go").value()).value_or("reached"),
                    testing::HasSubstr(refusal.value_or("reached")));
        // A case left showing could cover the button of the next one.
        m_root->SetActive(false);
    }
}

TEST_F(PointerTest, APathNamingAParentAndItsChildFindsThatChildBeforeANamesakeFurtherDown) {
    // The namesake is drawn later, which alone would make it the one found.
    Show(R"(
  Panel:
    children:
      Close: {rect: {anchor: TopRight, size: 100}, Button: {}}
      Columns: {children: {Close: {rect: {anchor: Left, size: 100}, Button: {}}}})");
    EXPECT_EQ(FindVisibleElement("Panel/Close").value().object, &Object("Panel/Close"));
    EXPECT_EQ(FindVisibleElement("Panel/Columns/Close").value().object, &Object("Panel/Columns/Close"));
    Object("Panel/Close").SetActive(false);
    EXPECT_EQ(FindVisibleElement("Panel/Close").value().object, &Object("Panel/Columns/Close"))
        << "a looser match still finds the one left";
}

TEST_F(PointerTest, AClickNeedsItsReleaseOnTheButtonButCodeNeedsNothing) {
    Show(" {Go: {rect: 100, Button: {}}}");
    CountClicksOf("Go");
    m_user.TouchDown(1, {500, 250});
    RunFrame();
    EXPECT_TRUE(Get<Button>("Go").IsPressed());
    // The button spans 450 to 550, so this release misses it and must not click.
    m_user.TouchUp(1, {900, 250});
    RunFrame();
    EXPECT_FALSE(Get<Button>("Go").IsPressed());
    EXPECT_EQ(m_clicks, 0);

    // Click() from code ignores both the interactable flag and the inactive object.
    Get<Button>("Go").SetInteractable(false);
    Object("Go").SetActive(false);
    Get<Button>("Go").Click();
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PointerTest, EachFingerStaysWithWhatItPressed) {
    Show(R"(
  Stick: {template: Joystick, rect: {anchor: BottomLeft, size: 200}}
  Fire: {rect: {anchor: BottomRight, size: 200}, Button: {}})");
    CountClicksOf("Fire");
    const auto& stick = Get<Joystick>("Stick");

    // The stick's centre is at 100, 100. An offset of 5 counts as none, while 50 out of a radius
    // of 100 gives 0.5.
    m_user.TouchDown(1, {105, 100});
    RunFrame();
    EXPECT_EQ(stick.Direction(), Vector2::Zero()) << "inside the dead zone";
    m_user.TouchMove(1, {150, 100});
    RunFrame();
    EXPECT_NEAR(stick.Horizontal(), 0.5, 0.02);
    EXPECT_FALSE(stick.HandleIsOutsideJoystick());

    // Finger 1 is dragged over Fire while finger 2 taps it within a single frame. The tap clicks
    // once, and the stick keeps following finger 1.
    m_user.TouchMove(1, {900, 100});
    m_user.TouchDown(2, {900, 150});
    m_user.TouchUp(2, {900, 150});
    RunFrame();
    EXPECT_TRUE(stick.HandleIsOutsideJoystick());
    EXPECT_EQ(m_clicks, 1);

    // This finger lifts over Fire but pressed the stick, so it releases the stick and clicks
    // nothing.
    m_user.TouchUp(1, {900, 100});
    RunFrame();
    EXPECT_EQ(stick.Direction(), Vector2::Zero());
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PointerTest, TheHoverFollowsWhatLiesUnderTheStillMouse) {
    // A row of tabs whose clicked tab changes places with another, as the shop's do.
    Show(R"(
  Tabs:
    rect: {size: [300, 100]}
    Row: {spacing: 0, align: Center}
    children:
      First: {rect: [100, 100], Button: {}}
      Second: {rect: [100, 100], Button: {}}
      Third: {rect: [100, 100], Button: {}})");
    const Vector2 mouse = RectOf("Tabs/Second").Center();
    m_user.MoveMouseTo(mouse);
    RunFrame();
    ASSERT_TRUE(Get<Button>("Tabs/Second").IsHovered());

    // The order becomes Second, First, Third, which puts First in the middle under the mouse. The
    // mouse gets no new input from here on.
    Object("Tabs/Second").SetSiblingIndex(0);
    // The row must be laid out again and the hover worked out from the new places, for which two
    // frames are allowed.
    RunFrame();
    RunFrame();
    ASSERT_TRUE(RectOf("Tabs/First").Contains(mouse));
    EXPECT_FALSE(Get<Button>("Tabs/Second").IsHovered()) << "moved away from the mouse";
    EXPECT_TRUE(Get<Button>("Tabs/First").IsHovered()) << "moved under it";
}

TEST_F(PointerTest, AFailingHandlerDoesNotLoseTheNextClick) {
    Show(" {Bad: {rect: {anchor: Left, size: 100}, Button: {}}, Go: {rect: 100, Button: {}}}");
    Get<Button>("Bad").OnClickEvent.Add(this, [] { throw std::runtime_error("broken"); });
    CountClicksOf("Go");
    // No frame is run after this click before the one on Go is asked for, so the exception from
    // Bad's handler must not take the next click with it.
    m_user.Click(RectOf("Bad").Center());
    Click("Go");
    EXPECT_EQ(m_clicks, 1);
    // The exception ends up as one recorded error instead of leaving the frame; taking it also
    // confirms that the handler ran.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(PointerTest, OnlyWhatShowsIsListed) {
    Show(R"(
  Faded: {CanvasGroup: {alpha: 0}, Label: {text: faded}}
  Window:
    rect: 100
    Mask: {}
    children:
      Outside: {rect: {size: 50, pos: [200, 0]}, Button: {}}
      Half: {rect: {size: 50, pos: [50, 0]}, Button: {}, Label: {text: "<color=red>half"}})");
    const std::vector<VisibleElement> elements = ListVisibleElements();
    // Faded is invisible, and Outside lies around x = 700, beyond the mask's 450 to 550. That
    // leaves Half.
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].text, "half");
    // Half spans 525 to 575 and the mask cuts it at 550, so 25 of its 50 remain. Its text is
    // listed without the markup.
    EXPECT_EQ(elements[0].rect, (Rect{525, 225, 25, 50}));
    EXPECT_TRUE(elements[0].clickable);
    // What the mask hides cannot be hit either.
    EXPECT_EQ(Service<UiSystem>().HitTest(RectOf("Outside").Center()), nullptr);
}

} // namespace
} // namespace platform
