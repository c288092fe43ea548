/*
 * Exercises the UI manager with two bare screens and four bare windows laid out in one small
 * canvas. Each test starts with the stall screen shown, whose back target is the home screen, then
 * shows and hides components or taps Escape and checks which of them remain. Clips take time, so
 * tests either pass true to show or hide at once, or run a second before they check the outcome.
 */
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/input/input_injector.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

class HomeScreen final : public ScreenBase {};
class StallScreen final : public ScreenBase {};
class LowerWindow final : public WindowBase {};
class UpperWindow final : public WindowBase {};
// The marker interface makes the back action pass over this window, so it stays open while others
// close.
class NoticeWindow final : public WindowBase, public ISkippableOnBackEvent {};
// Refuses the back action by returning false, and its IAsHideScreens base has the screen hidden
// for as long as the window is open.
class PrizeWindow final : public WindowBase, public IReactive, public IAsHideScreens {
public:
    bool Back() override { return false; }
};

class UIManagerTest : public GameTest {
protected:
    UIManagerTest() {
        // The types have to be registered before the YAML below names them as components.
        Types().AddComponents<HomeScreen, StallScreen, LowerWindow, UpperWindow, NoticeWindow, PrizeWindow>();
        MakeBareHub();
        m_root = &InstantiateYaml(R"(
Canvas: {}
UIManager: {canvas: ., rootBackground: Back, lobbyBackground: Back, characterPreview: Back, characterOffset: Back,
  characterPodiumRect: Back, leftTransparentPart: Back, rightTransparentPart: Back}
children:
  Back: {rect: {}, RawImage: {}, LobbyBackground: {rawImage: ., lobbyBg: island_backdrop, rectRoot: ., blurredBackground: .}}
  Home: {rect: {}, HomeScreen: {}}
  Shop: {rect: {}, StallScreen: {screenForBack: Home}}
  Lower: {rect: {}, LowerWindow: {}}
  Upper: {rect: {}, UpperWindow: {}}
  Prize: {rect: {}, PrizeWindow: {}}
  Notice: {rect: {}, NoticeWindow: {}}
)");
        UI().Show<StallScreen>(true);
    }

    // Writes through the const config that the UI reads, so it has to be called before the Show
    // whose transition it should change.
    static void UseTransition(AnimationTransitionType type) {
        const_cast<UIManagerConfig*>(Game::Config().uiConfig)->transitionType = type;
    }

    // Long enough for the show and hide clips started in these tests to end.
    void FinishClips() { RunSeconds(1); }

    void PressBack() {
        InputInjector().Tap(Key::Escape);
        FinishClips();
    }

    Ref<GameObject> m_root;
};

TEST_F(UIManagerTest, BackClosesWindowsFromTheTopAndThenLeavesTheScreen) {
    // Upper is opened before Lower and still closes first: the top goes by place in the hierarchy,
    // where Upper comes later, not by the order of opening. Notice is placed last and opened last,
    // but is skipped.
    UI().Show<UpperWindow>(true);
    UI().Show<LowerWindow>(true);
    UI().Show<NoticeWindow>(true);
    PressBack();
    EXPECT_FALSE(UI().IsShown<UpperWindow>());
    EXPECT_TRUE(UI().IsShown<LowerWindow>());
    PressBack();
    EXPECT_FALSE(UI().IsShown<LowerWindow>());
    EXPECT_TRUE(UI().IsActiveScreen<StallScreen>());
    UI().Get<StallScreen>()->Canvas().SetInteractable(false);
    PressBack();
    EXPECT_TRUE(UI().IsActiveScreen<StallScreen>()) << "a locked screen takes no back action";
    UI().Get<StallScreen>()->Canvas().SetInteractable(true);
    PressBack();
    EXPECT_TRUE(UI().IsActiveScreen<HomeScreen>());
    EXPECT_TRUE(UI().IsShown<NoticeWindow>());
}

TEST_F(UIManagerTest, AWindowThatRefusesBackKeepsTheScreenHiddenUntilItCloses) {
    const CanvasGroup& screen = UI().Get<StallScreen>()->Canvas();
    UI().Show<LowerWindow>(true);
    PrizeWindow& prize = UI().Show<PrizeWindow>(true);
    PressBack();
    // Both windows are still open: the refusal ends the back action at the prize window and does
    // not pass it on to the one below or to the screen.
    EXPECT_EQ(UI().OpenedWindows().size(), 2u);
    EXPECT_TRUE(UI().IsActiveScreen<StallScreen>());
    // The screen stays the active one and is hidden through its alpha alone, so closing the window
    // at once brings it back without another Show.
    EXPECT_EQ(screen.Alpha(), 0);
    prize.HideComponent(true);
    EXPECT_EQ(screen.Alpha(), 1);
}

TEST_F(UIManagerTest, AWindowThatEndsHiddenDoesNotBlockBack) {
    // Hiding starts while the window is fully shown and runs as a clip, so the window is still
    // closing when the next calls come.
    UI().Show<LowerWindow>(true).HideComponent(false);
    UI().Show<UpperWindow>(true);
    UI().Hide<UpperWindow>();
    // Asks for the window again while its hide is under way. The hide has to win: once the clips
    // end no window counts as opened, and back reaches the screen.
    UI().Show<UpperWindow>();
    FinishClips();
    EXPECT_TRUE(UI().OpenedWindows().empty());
    PressBack();
    EXPECT_TRUE(UI().IsActiveScreen<HomeScreen>());
}

TEST_F(UIManagerTest, InSequenceAScreenWaitsOnlyForOneThatIsStillShown) {
    UseTransition(AnimationTransitionType::Sequence);
    HomeScreen& home = UI().Show<HomeScreen>();
    EXPECT_FALSE(UI().IsShown<HomeScreen>());
    // The stall screen is still leaving, so the home screen is only pending and not yet shown.
    EXPECT_EQ(UI().PendingScreen(), &home);
    FinishClips();
    EXPECT_TRUE(UI().IsActiveScreen<HomeScreen>());
    EXPECT_FALSE(UI().IsShown<StallScreen>());

    // Hiding it at once leaves no screen to wait for, so the next Show has to take effect right
    // away, without any clips running in between.
    home.HideComponent(true);
    UI().Show<StallScreen>();
    EXPECT_TRUE(UI().IsActiveScreen<StallScreen>());
}

TEST_F(UIManagerTest, TheMenuEffectsShowInFrontUnlessAPreviewAsksOtherwiseAndTheBackLayerStaysOnceShown) {
    const auto layers = [this] {
        const LayerMask mask = m_root->Require<Canvas>().ModelLayers();
        return std::pair{mask.Contains(LayerNamed("MenuEffectFront")), mask.Contains(LayerNamed("MenuEffectBack"))};
    };
    // Starts from an empty mask, so that each layer found later was put there by the calls.
    m_root->Require<Canvas>().SetModelLayers({});
    // Each call, with the front and back layers drawn after it.
    const struct {
        // The rows run in order on the same canvas, so each builds on the one before. The front
        // layer shows when the two flags are equal. The back layer first appears with true and
        // true, and then stays through the last two rows although neither asks for it.
        bool state, isPurchasedPreview, front, back;
    } calls[] = {{false, false, true, false},
                 {true, false, false, false},
                 {true, true, true, true},
                 {false, true, false, true},
                 {false, false, true, true}};
    for (const auto& call : calls) {
        UI().SetStateLayerMenuVFX(call.state, call.isPurchasedPreview);
        EXPECT_EQ(layers(), std::pair(call.front, call.back)) << call.state << call.isPurchasedPreview;
    }
}

} // namespace
} // namespace game
