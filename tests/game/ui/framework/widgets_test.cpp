#include "game/app/api/loop.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "game/ui/framework/widgets/icon_mover.h"
#include "game/ui/framework/widgets/number_text.h"
#include "game/ui/framework/widgets/ui_timer.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

using testing::ElementsAre;

class Widgets : public GameTest {
protected:
    void Show(std::string_view children) {
        m_root = &InstantiateYaml(fmt::format("Canvas: {{}}\nchildren:{}", children));
        RunFrame();
    }
    GameObject& Object(std::string_view path) { return *Ref<GameObject>(m_root->FindChild(path)); }
    template <typename T>
    T& Get(std::string_view path) {
        return Object(path).Require<T>();
    }

    GameCoreHandle& m_hub = MakeBareHub();
    Ref<GameObject> m_root;
};

TEST_F(Widgets, ANumberWaitsThenCountsToItsExactTarget) {
    Show("\n  Text: {Label: {}}");
    Label& label = Get<Label>("Text");
    NumberText number(label, true, "+{0} XP");
    number.SetValue(10, 16'777'217);
    number.Tween(1, 0.5f);
    RunSeconds(0.4);
    EXPECT_EQ(label.Text(), "+10 XP");
    RunSeconds(1.2);
    EXPECT_EQ(label.Text(), "+16 777 217 XP");

    number.SetValue(100, 0);
    number.Tween(1, 0);
    RunSeconds(0.5);
    number.Kill();
    RunSeconds(1);
    EXPECT_NEAR(number.Value, 50, 4);
}

TEST_F(Widgets, ClicksFlipAToggleAndASilentValueCutsItsAnimationShort) {
    Show(R"(
  Switch:
    rect: 100
    UIToggle: {onStateView: Yes, offStateView: No}
    children: {Yes: {rect: {}, UIToggleStateView: {}}, No: {rect: {}, UIToggleStateView: {}}})");
    std::vector<bool> values;
    Get<UIToggle>("Switch").OnValueChangedEvent.Add(this, [&](bool value) { values.push_back(value); });
    InputInjector user;
    const Vector2 center = Get<RectTransform>("Switch").ScreenRect().Center();
    user.Click(center);
    RunSeconds(0.5);
    EXPECT_FALSE(Object("Switch/No").IsActiveSelf());
    user.Click(center);
    RunFrames(2);
    Get<UIToggle>("Switch").SetValueWithoutTransitionsAndNotify(true);
    RunSeconds(0.5);
    EXPECT_THAT(values, ElementsAre(true, false));
    EXPECT_TRUE(Object("Switch/Yes").IsActiveSelf());
    EXPECT_EQ(Object("Switch/Yes").LocalScale().x, 1);
    EXPECT_FALSE(Object("Switch/No").IsActiveSelf());
}

TEST_F(Widgets, ATimerLabelShowsOnlyWhileItsTimerRuns) {
    Show("\n  Left: {Label: {}, UITimer: {txtTimer: ., isChronoFormat: true}}");
    SyncTimer timer(m_hub.Provide<ITimeProvider, NtpTimeProvider>());
    Get<UITimer>("Left").SetTimer(&timer);
    EXPECT_FALSE(Object("Left").IsActiveSelf());
    timer.StartForSeconds(303.5);
    EXPECT_EQ(Get<Label>("Left").Text(), "05:03");
    RunSeconds(3);
    EXPECT_LT(Get<Label>("Left").Text(), "05:03");
    timer.Stop();
    EXPECT_FALSE(Object("Left").IsActiveSelf());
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
    Get<UITweenScale>("Pop").ReversePlay();
    RunSeconds(0.5);
    Object("Fade").SetActive(false);
    RunSeconds(1);
    EXPECT_NEAR(Get<CanvasGroup>("Fade").Alpha(), 0.5, 0.05);
    Object("Fade").SetActive(true);
    EXPECT_EQ(Get<CanvasGroup>("Fade").Alpha(), 0);
    RunSeconds(1.1);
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
    for (const auto [amount, icons] : {std::pair{7, 2u}, {250, 6u}, {-5, 4u}}) {
        Get<IconMover>("Mover").ShowAndMoveResourceIcons(Object("From"), Object("To"), nullptr, amount, 0.5f, true);
        RunSeconds(0.9);
        EXPECT_EQ(flying(), icons);
        RunSeconds(1);
        EXPECT_EQ(flying(), 0u);
    }
}

} // namespace
} // namespace game
