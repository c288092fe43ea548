/*
 * Checks how the message, dialog and loading windows end: by their own countdown, by the back key
 * or by code. The tests bind a text, a time and a close action, run the clock past or short of
 * that time, and then look at what is shown and how often the action ran. The last test sees the
 * loading window at work while a party is created.
 */
#include "game/app/api/localization.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/friends/friends_screen.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/input/input_injector.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

class NoticeWindowsTest : public GameTest {
protected:
    NoticeWindowsTest() {
        LaunchToLobby();
        RunSeconds(2);
    }

    // The second after the key gives a window time to finish closing, so a check that follows sees
    // the outcome.
    void PressBack() {
        InputInjector().Tap(Key::Escape);
        RunSeconds(1);
    }
};

TEST_F(NoticeWindowsTest, AMessageHidesWhenItsTimeIsUpAndTellsOnce) {
    int closed = 0;
    UI().Show<IMessageWindow>().Bind("wait", 1, [&] { ++closed; });
    RunSeconds(0.5);
    EXPECT_TRUE(UI().IsShown<IMessageWindow>());
    // A new text keeps the countdown running.
    UI().Get<IMessageWindow>()->Bind("still waiting");
    // 1.5 seconds have now passed against a time of 1. The second Bind gave a text alone, and the
    // first close action still runs once.
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticeWindowsTest, AMessageWithoutTimeHidesAtOnceAndAReplacedCloseActionIsNotCalled) {
    int first = 0;
    int second = 0;
    UI().Show<IMessageWindow>().Bind("a", 10, [&] { ++first; });
    // The time of 0 replaces the 10 seconds still running, and the new action takes the place of
    // the first, which is dropped without a call.
    UI().Get<IMessageWindow>()->Bind("b", 0, [&] { ++second; });
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(NoticeWindowsTest, TheBackActionClosesADialogButNotAMessage) {
    UI().Show<IDialogWindow>().Bind("title", "text");
    UI().Show<IMessageWindow>().Bind("please wait");
    RunSeconds(1);
    // The message is up together with the dialog and must survive the key. The dialog is checked
    // after the message is gone, with a second press.
    PressBack();
    EXPECT_TRUE(UI().IsShown<IMessageWindow>());
    UI().Hide<IMessageWindow>();
    RunSeconds(1);
    PressBack();
    EXPECT_FALSE(UI().IsShown<IDialogWindow>());
}

TEST_F(NoticeWindowsTest, ALoadingWindowShownWithoutTextAsksToWaitAndOnlyItsOwnTimeHidesIt) {
    // Shown without a Bind, so the text read below is the window's default, compared in translated
    // form.
    UI().Show<ILoadingWindow>();
    RunSeconds(1);
    EXPECT_EQ(FindVisibleElement("LoadingWindow/Box/Message").value().object->Require<Label>().Text(),
              Translate("please_wait"));
    EXPECT_FALSE(UI().IsShown<IMessageWindow>()) << "a busy line is not a purchase's status";
    PressBack();
    EXPECT_TRUE(UI().IsShown<ILoadingWindow>());

    // A purchase's status that hides meanwhile leaves the busy line up.
    UI().Show<IMessageWindow>().Bind("failed", 0.5f, {});
    int closed = 0;
    UI().Get<ILoadingWindow>()->Bind("joining", 1, [&] { ++closed; });
    // The message's 0.5 seconds are over and the loading window's 1 second is not. The next 0.5
    // bring the total to 1.3, past that limit.
    RunSeconds(0.8);
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    EXPECT_TRUE(UI().IsShown<ILoadingWindow>());
    RunSeconds(0.5);
    EXPECT_FALSE(UI().IsShown<ILoadingWindow>());
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticeWindowsTest, CreatingAPartyShowsTheLoadingWindowUntilTheAnswerThenTheMainMenu) {
    UI().Show<IPartyScreen>(/*instantly=*/true);
    RunFrames(2);
    (void)UI().Get<PartyScreen>()->CreateParty();
    // No frame has run since the call, so CreateParty itself must have opened the window before
    // returning.
    EXPECT_TRUE(UI().IsShown<ILoadingWindow>());
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    ASSERT_TRUE(RunUntil([] { return UI().IsActiveScreen<IMainMenuScreen>(); }, 10));
    // The main menu may be active while the loading window is still closing, hence the extra
    // second.
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<ILoadingWindow>());
}

} // namespace
} // namespace game
