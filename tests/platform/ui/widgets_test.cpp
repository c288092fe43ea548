/*
 * Drives the widgets with touches and keys, frame by frame, and checks both what they show and
 * what they report. Events end up as text in m_raised, so one comparison at the end proves their
 * order, number and values, and that silent setters add nothing. Positions follow from the 1000 by
 * 500 screen, where y grows upward and a widget placed without an anchor is centred on (500, 250).
 */
#include "platform/input/desktop.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/dropdown.h"
#include "platform/ui/widgets/input_field.h"
#include "platform/ui/widgets/scroll_view.h"
#include "platform/ui/widgets/slider.h"
#include "ui_test.h"

namespace platform {
namespace {

using testing::ElementsAre;

class WidgetsTest : public UiTest {
protected:
    template <typename T>
    void Record(Event<T>& event) {
        event.Add(this, [this](T value) { m_raised.push_back(fmt::format("{}", value)); });
    }

    void Press(std::initializer_list<Key> keys) {
        // All keys go down before one is let up, so LeftControl and A count as a chord, and a
        // single frame handles the lot.
        for (const Key key : keys)
            m_user.SetKey(key, true);
        for (const Key key : keys)
            m_user.SetKey(key, false);
        RunFrame();
    }

    void ShowList() {
        // The view spans y 150 to 350 and its content is 200 + 1000 = 1200 high, which leaves 1000
        // pixels to scroll. Vertical position 1 is the top and 0 the bottom.
        Show(R"(
  List:
    template: ScrollList
    with: {spacing: 0}
    rect: [400, 200]
    at: {Content: {children: {First: {rect: [0, 200], Button: {}}, Rest: {rect: [0, 1000]}}}})");
    }

    std::vector<std::string> m_raised;
};

TEST_F(WidgetsTest, AToggleFlipsOnAClickAndCanBeSetSilently) {
    Show(" {Switch: {template: Toggle}}");
    auto& toggle = Get<Toggle>("Switch");
    Record(toggle.OnValueChangedEvent);
    Click("Switch");
    RunSeconds(0.3);
    EXPECT_GT(RectOf("Knob").Center().x, 520);
    toggle.SetOn(true);
    // No frame runs between this call and the check, so the knob has to jump rather than glide.
    toggle.SetOnSilently(false);
    EXPECT_LT(RectOf("Knob").Center().x, 480);
    EXPECT_THAT(m_raised, ElementsAre("true"));
}

TEST_F(WidgetsTest, ASliderStepsClampsAndReportsOnlyChanges) {
    Show(" {Steps: {template: Slider, with: {max: 4, wholeNumbers: true}}}");
    auto& slider = Get<Slider>("Steps");
    Record(slider.OnValueChangedEvent);
    m_user.TouchDown(1, {510, 250});
    // On a range of 0 to 4, 510 and 520 both round to 2, so the move reports nothing. The release
    // far to the right gives 4, and SetValue(9) clamps to that same 4.
    m_user.TouchMove(1, {520, 250});
    m_user.TouchUp(1, {990, 10});
    RunFrame();
    slider.SetValue(9);
    slider.SetValueSilently(2);
    EXPECT_THAT(m_raised, ElementsAre("2", "4"));
    EXPECT_EQ(RectOf("Knob").Center().x, 500);
}

TEST_F(WidgetsTest, ADropdownOpensOverLaterSiblingsAndUpwardWithoutRoom) {
    Show(R"(
  Rate: {template: Dropdown, with: {options: [Low, High]}, rect: {anchor: Bottom}}
  Later: {rect: {inset: [0, 0, 0, 100]}, Image: {blocksPointer: true}})");
    auto& dropdown = Get<Dropdown>("Rate");
    Record(dropdown.OnValueChangedEvent);
    Click("Rate");
    Click("High");
    EXPECT_EQ(VisibleTextWithin(Object("Rate")), "High");

    Click("Rate");
    EXPECT_TRUE(dropdown.IsOpen());
    Click(Vector2{10, 490});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_THAT(m_raised, ElementsAre("1"));
}

TEST_F(WidgetsTest, DraggingAListTakesThePointerFromItsButtonsAndCoasts) {
    ShowList();
    auto& view = Get<ScrollView>("List");
    Get<Button>("First").OnClickEvent.Add(this, [this] { m_raised.emplace_back("click"); });
    EXPECT_EQ(view.VerticalPosition(), 1);

    m_user.TouchDown(1, {500, 200});
    // Four pixels of travel still make a click. The drag that follows moves 100 of 1000 pixels,
    // hence about 0.9, and its release raises no second click.
    m_user.TouchUp(1, {500, 204});
    m_user.TouchDown(1, {500, 200});
    for (float y = 220; y <= 300; y += 20) {
        m_user.TouchMove(1, {500, y});
        RunFrame();
    }
    m_user.TouchUp(1, {500, 300});
    EXPECT_NEAR(view.VerticalPosition(), 0.9, 0.01);
    RunSeconds(3);
    EXPECT_LT(view.VerticalPosition(), 0.8);
    EXPECT_THAT(m_raised, ElementsAre("click"));
}

TEST_F(WidgetsTest, AListSpringsBackAndCanBePositionedWhileDisabled) {
    ShowList();
    auto& view = Get<ScrollView>("List");
    m_user.TouchDown(1, {500, 300});
    m_user.TouchUp(1, {500, 100});
    RunFrame();
    EXPECT_LT(RectOf("Content").Max().y, 330);
    RunSeconds(2);
    EXPECT_NEAR(RectOf("Content").Max().y, 350, 0.01);

    view.OnValueChangedEvent.Add(this, [this] { m_raised.emplace_back("moved"); });
    view.SetEnabled(false);
    Get<RectTransform>("Rest").SetSizeDelta({0, 2000});
    view.SetVerticalPosition(0);
    RunFrame();
    EXPECT_NEAR(RectOf("Content").y, 150, 0.01);
    EXPECT_TRUE(m_raised.empty());
}

TEST_F(WidgetsTest, AFieldFiltersLimitsEditsAndSubmits) {
    Show(" {Name: {template: InputField, with: {limit: 6}}}");
    auto& field = Get<InputField>("Name");
    field.AddFilter([](std::string_view, int, char32_t added) { return added == ' ' ? 0 : added; });
    Record(field.OnSubmitEvent);

    m_user.Type("lost");
    RunFrame();
    Click("Name");
    // The filter drops the space, then the limit of 6 counts characters, not bytes: é, <, b, r, >
    // and ñ fit and xyz does not.
    m_user.Type("é <br>ñxyz");
    RunFrame();
    EXPECT_EQ(VisibleTextWithin(Object("Name")), "é<br>ñ");

    Press({Key::Backspace});
    Press({Key::Home});
    Press({Key::Delete});
    EXPECT_EQ(field.Text(), "<br>");

    Service<Desktop>().SetClipboard("a b\n");
    Press({Key::LeftControl, Key::A});
    Press({Key::LeftControl, Key::V});
    Press({Key::Enter});
    EXPECT_THAT(m_raised, ElementsAre("ab"));
    EXPECT_TRUE(Service<UiSystem>().IsTyping()) << "or Enter would also act on the screen";
    RunFrame();
    EXPECT_FALSE(Service<UiSystem>().IsTyping());
}

} // namespace
} // namespace platform
