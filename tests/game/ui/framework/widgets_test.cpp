/*
 * Checks single UI widgets, each built from a few lines of YAML under a canvas on a bare hub. A
 * test calls Show, or stores its own root, before it looks anything up by path; input goes through
 * an injector that clicks the middle of a widget's rectangle. Animations are sampled at chosen
 * times, shortly before and after they should change.
 */
#include "game/app/api/loop.h"
#include "game/core/time/ntp_date_time.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/framework/widgets/color_utils.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/framework/widgets/number_text.h"
#include "game/ui/framework/widgets/switchers.h"
#include "game/ui/framework/widgets/tab_buttons.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "platform/device/screen.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

using testing::ElementsAre;

class Widgets : public GameTest {
protected:
    void Show(std::string_view children) {
        // The children are appended right after the key, so the text passed in has to begin with a
        // line break and be indented. The doubled braces are how fmt writes a single one.
        m_root = &InstantiateYaml(fmt::format("Canvas: {{}}\nchildren:{}", children));
        RunFrame();
    }
    GameObject& Object(std::string_view path) { return *Ref<GameObject>(m_root->FindChild(path)); }
    template <typename T>
    T& Get(std::string_view path) {
        return Object(path).Require<T>();
    }

    void Click(std::string_view path) {
        m_user.Click(Get<RectTransform>(path).ScreenRect().Center());
        RunFrame();
    }

    // Members are initialised in the order of declaration, so the hub exists before the injector
    // is made and before a test instantiates anything.
    GameCoreHandle& m_hub = MakeBareHub();
    InputInjector m_user;
    Ref<GameObject> m_root;
};

TEST_F(Widgets, ANumberWaitsThenCountsToItsExactTarget) {
    Show("\n  Text: {Label: {}}");
    Label& label = Get<Label>("Text");
    NumberText number(label, true, "+{0} XP");
    // The target is one more than 2 to the power of 24, the first whole number that a float cannot
    // hold. Counting in floats would end on 16 777 216.
    number.SetValue(10, 16'777'217);
    number.Tween(1, 0.5f);
    // The tween lasts one second after a delay of 0.5 s. At 0.4 s the start value still shows; at
    // 1.6 s the count is over.
    RunSeconds(0.4);
    EXPECT_EQ(label.Text(), "+10 XP");
    RunSeconds(1.2);
    EXPECT_EQ(label.Text(), "+16 777 217 XP");

    number.SetValue(100, 0);
    number.Tween(1, 0);
    RunSeconds(0.5);
    // Killed halfway from 100 to 0, so the value has to stay near 50 through the next second
    // instead of running on.
    number.Kill();
    RunSeconds(1);
    EXPECT_NEAR(number.Value, 50, 4);
}

TEST_F(Widgets, ClicksFlipAnUnlockedToggleAndASilentValueCutsItsAnimationShort) {
    Show(R"(
  Switch:
    rect: 100
    UIToggle: {onStateView: Yes, offStateView: No}
    children: {Yes: {rect: {}, UIToggleStateView: {}}, No: {rect: {}, UIToggleStateView: {}}})");
    std::vector<bool> values;
    Get<UIToggle>("Switch").OnValueChangedEvent.Add(this, [&](bool value) { values.push_back(value); });
    Click("Switch");
    RunSeconds(0.5);
    EXPECT_FALSE(Object("Switch/No").IsActiveSelf());
    Click("Switch");
    // Only two frames, so the change to off is still being animated when the silent value arrives.
    RunFrames(2);
    // While the group takes no input, the click must not flip the toggle; the list of values below
    // has just two entries.
    Object("Switch").FindOrAdd<CanvasGroup>().SetInteractable(false);
    Click("Switch");
    Object("Switch").Require<CanvasGroup>().SetInteractable(true);
    // Sets the value without an event and without a transition. The running animation must be
    // dropped too, or it would go on to hide Yes and change its scale, which has to be exactly 1.
    Get<UIToggle>("Switch").SetValueWithoutTransitionsAndNotify(true);
    RunSeconds(0.5);
    EXPECT_THAT(values, ElementsAre(true, false));
    EXPECT_TRUE(Object("Switch/Yes").IsActiveSelf());
    EXPECT_EQ(Object("Switch/Yes").LocalScale().x, 1);
    EXPECT_FALSE(Object("Switch/No").IsActiveSelf());
}

TEST_F(Widgets, ATimerLabelShowsOnlyWhileItsTimerRuns) {
    Show("\n  Left: {Label: {}, UITimer: {txtTimer: ., isChronoFormat: true}}");
    // The static time instance is created before the provider that the timer takes its time from.
    NTPDateTime::CreateStaticInstance();
    SyncTimer timer(m_hub.Provide<ITimeProvider, NtpTimeProvider>());
    Get<UITimer>("Left").SetTimer(&timer);
    EXPECT_FALSE(Object("Left").IsActiveSelf());
    // 303.5 seconds are 5 minutes and 3.5 seconds; the label drops the fraction and shows 05:03.
    timer.StartForSeconds(303.5);
    EXPECT_EQ(Get<Label>("Left").Text(), "05:03");
    RunSeconds(3);
    // Comparing as text works because both parts have a fixed width of two digits, so a smaller
    // text means less time left.
    EXPECT_LT(Get<Label>("Left").Text(), "05:03");
    timer.Stop();
    EXPECT_FALSE(Object("Left").IsActiveSelf());
    // Once detached, the label must ignore the timer, even though it starts again on the next
    // line.
    Get<UITimer>("Left").SetTimer(nullptr);
    timer.StartForSeconds(5);
    EXPECT_FALSE(Object("Left").IsActiveSelf());
}

TEST_F(Widgets, TweensRestartWhenEnabledAndOnlyAFinishedForwardPlayCompletes) {
    Show(R"(
  Fade: {CanvasGroup: {}, UITweenAlpha: {duration: 1, autoPlay: true}}
  Pulse: {UITweenScale: {duration: 0.1, pingPong: true, autoPlay: true}}
  Pop: {UITweenScale: {duration: 0.1, startScale: 0.5}})");
    std::vector<std::string> completed;
    for (const char* name : {"Fade", "Pulse", "Pop"})
        Get<UITween>(name).OnAnimationCompletedEvent.Add(this, [&, name] { completed.push_back(name); });
    Get<UITweenScale>("Pop").Play();
    // Reversed before any frame runs, so the forward play does not finish: no completion is
    // reported, and the scale settles at its start of 0.5.
    Get<UITweenScale>("Pop").ReversePlay();
    RunSeconds(0.5);
    // Switched off halfway through its one second. Alpha has to hold near 0.5 while the object is
    // off, then drop to 0 as soon as it is on again, because autoPlay starts the tween over.
    Object("Fade").SetActive(false);
    RunSeconds(1);
    EXPECT_NEAR(Get<CanvasGroup>("Fade").Alpha(), 0.5, 0.05);
    Object("Fade").SetActive(true);
    EXPECT_EQ(Get<CanvasGroup>("Fade").Alpha(), 0);
    RunSeconds(1.1);
    // Only Fade finishes a forward play. Pulse goes back and forth without completing and is still
    // running at the end.
    EXPECT_THAT(completed, ElementsAre("Fade"));
    EXPECT_EQ(Object("Pop").LocalScale().x, 0.5f);
    EXPECT_TRUE(IsTweening(Object("Pulse")));
}

TEST_F(Widgets, TwoIconsADigitFlyAndReturnToTheirPool) {
    Show(R"(
  From: {rect: 10}
  To: {rect: {anchor: TopRight, size: 10}}
  Icon: {rect: 10, Image: {}, IconItemDisplay: {icon: .}}
  Mover: {rect: {}, GameObjectPool: {}, IconMover: {iconDisplayPool: .}})");
    Get<GameObjectPool>("Mover").PreInit(&Object("Icon"), &Object("Mover"), 0);
    const auto flying = [&] { return Object("Mover").FindAllInDescendants<IconItemDisplay>().size(); };
    // Two icons for each character of the amount: 7 gives 2, 250 gives 6, and -5 gives 4, so the
    // minus sign counts like a digit.
    for (const auto [amount, icons] : {std::pair{7, 2u}, {250, 6u}, {-5, 4u}}) {
        Get<IconMover>("Mover").ShowAndMoveResourceIcons(Object("From"), Object("To"), nullptr, amount, 0.5f, true);
        // At 0.9 s the icons are still under the mover; a second later there must be none left,
        // which also gives the next amount a clean count.
        RunSeconds(0.9);
        EXPECT_EQ(flying(), icons);
        RunSeconds(1);
        EXPECT_EQ(flying(), 0u);
    }
}

TEST_F(Widgets, APickerStepsThroughItsTextsAndClosesItsEnds) {
    Show(R"(
  Picker:
    rect: 400
    UISwitcherVariant: {txtCurrentVariantIndicator: Text, btnNext: Next, btnPrev: Prev, variants: [A, B, C]}
    children:
      Text: {Label: {}}
      Prev: {rect: {anchor: Left, size: 50}, Button: {}}
      Next: {rect: {anchor: Right, size: 50}, Button: {}})");
    auto& picker = Get<UISwitcherVariant>("Picker");
    std::vector<int> values;
    picker.OnValueChangedEvent.Add(this, [&](int value) { values.push_back(value); });
    EXPECT_FALSE(Object("Picker/Prev").IsActiveSelf());
    // Three clicks make only two steps. After the second the picker stands on C and the next
    // button is switched off, so the third click changes nothing and the events are just 1 and 2.
    for (int i = 0; i < 3; ++i)
        Click("Picker/Next");
    EXPECT_EQ(Get<Label>("Picker/Text").Text(), "C");
    EXPECT_FALSE(Object("Picker/Next").IsActiveSelf());
    // Valid indices run from 0 to 2, so 3 is refused. Going back to 0 is accepted, but adds no
    // event to the list.
    EXPECT_FALSE(picker.TrySetVariantWithoutNotify(3));
    EXPECT_TRUE(picker.TrySetVariantWithoutNotify(0));
    EXPECT_THAT(values, ElementsAre(1, 2));
}

TEST_F(Widgets, ATabReportsItsClickAndIsUnselectedByHiding) {
    Show(R"(
  Tab:
    rect: 200
    Button: {}
    UIButtonGroupSwitcher: {filler: Filler, txtName: Name, unSelectedFillerStretchTop: 80}
    children: {Filler: {rect: {inset: 10}}, Name: {Label: {}}})");
    Get<TabButton>("Tab").OnClickEvent.Add(this, [](TabButton& tab) { tab.MarkAsSelected(true); });
    Click("Tab");
    RunSeconds(0.1);
    // The filler is authored with an inset of 10, which puts its top offset at -10. A larger value
    // shortly after the click shows that it is already stretching.
    EXPECT_GT(Get<RectTransform>("Tab/Filler").OffsetMax().y, -10);
    // Hiding unselects the tab. The offset is read while the tab is still off, so it has to reach
    // the unselected stretch of 80 without being shown again.
    Object("Tab").SetActive(false);
    RunSeconds(0.5);
    EXPECT_NEAR(Get<RectTransform>("Tab/Filler").OffsetMax().y, 80, 0.01);
}

TEST_F(Widgets, ANewNotchReplacesTheOldOneOnListedPlatformsOnly) {
    Show(R"(
  Here: {UINotchAdapter: {adjustMarginLeft: true, actualForPlatforms: [LinuxPlayer]}}
  Elsewhere: {UINotchAdapter: {adjustMarginLeft: true}}
  Fitted: {UISafeAreaFitter: {actualForPlatforms: [LinuxPlayer]}})");
    // The second inset is smaller, so that adding up would be noticed: the margin has to go from
    // 50 to 20, not to 70.
    for (const float inset : {100.0f, 40.0f}) {
        Service<Screen>().SetSafeAreaInsets({inset, 0, 0, 0});
        RunFrame();
        EXPECT_NEAR(Get<RectTransform>("Here").OffsetMin().x, inset / 2, 0.01);
        // This adapter lists no platforms, so its margin stays at 0 whatever the inset.
        EXPECT_NEAR(Get<RectTransform>("Elsewhere").OffsetMin().x, 0, 0.01);
        EXPECT_NEAR(Get<RectTransform>("Fitted").ScreenRect().x, inset, 0.01);
    }
}

TEST_F(Widgets, TheScalerAndTheAlternativesFollowTheAspect) {
    m_root = &InstantiateYaml(R"(
Canvas: {}
CanvasScaler: {reference: [2000, 1000]}
CanvasScalerAspectSwitcher: {overrideMatchForWidth: 0}
ObjectAspectSwitcher: {goForWidthMatch: Wide}
children: {Wide: {rect: {}}})");
    // The reference aspect is 2000 to 1000, or 2. At a height of 500, widths 800 and 700 give 1.6
    // and 1.4, which are narrow; 1200 gives 2.4. A width of 1000 gives exactly 2 and counts as
    // wide. The cases alternate, so each one has to switch the state.
    for (const auto [width, isWide] : {std::pair{800, false}, {1200, true}, {700, false}, {1000, true}}) {
        Service<Screen>().SetSize(width, 500);
        RunFrames(2);
        EXPECT_EQ(m_root->Require<CanvasScaler>().Match(), isWide ? 1.0f : 0.0f) << width;
        EXPECT_EQ(Object("Wide").IsActiveSelf(), isWide) << width;
    }
}

TEST_F(Widgets, APanelShrinksWithANarrowParentButNeverGrows) {
    Show(R"(
  Parent:
    rect: {anchor: Left, size: [960, 100]}
    children: {Panel: {active: false, rect: {}, CanvasScalerBasedOnWidth: {parentRectTransform: .., currentRectTransform: .}}})");
    GameObject& panel = Object("Parent/Panel");
    // The panel starts switched off and fits itself when enabled, so the parent's size has to be
    // set before this. A width of 960 gives half scale, with z left at 1.
    panel.SetActive(true);
    EXPECT_EQ(panel.LocalScale(), (Vector3{0.5f, 0.5f, 1}));
    panel.SetActive(false);
    Get<RectTransform>("Parent").SetSizeDelta({2400, 100});
    panel.SetActive(true);
    EXPECT_EQ(panel.LocalScale(), (Vector3{0.5f, 0.5f, 1})) << "a wide parent leaves the scale as it was";
}

TEST_F(Widgets, HexColoursHaveSixOrEightDigits) {
    // With eight digits the last pair is alpha: hexadecimal 80 is 128, and 128 of 255 is about
    // 0.502.
    EXPECT_NEAR(ColorUtils::HexToColor("#FF000080").a, 128 / 255.0, 1e-6);
    EXPECT_EQ(ColorUtils::HexToColor("0x00ff00"), (Color{0, 1, 0, 1}));
    // Three digits are not a valid form, so white comes back and one error is logged. The two
    // valid colours above must log none, since exactly one error is taken.
    EXPECT_EQ(ColorUtils::HexToColor("F00"), Color::White());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

} // namespace
} // namespace game
