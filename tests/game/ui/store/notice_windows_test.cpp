#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/input/input_injector.h"

namespace game {
namespace {

class NoticeWindowsTest : public GameTest {
protected:
    NoticeWindowsTest() {
        LaunchToLobby();
        RunSeconds(2);
    }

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
    RunSeconds(1);
    EXPECT_FALSE(UI().IsShown<IMessageWindow>());
    EXPECT_EQ(closed, 1);
}

TEST_F(NoticeWindowsTest, AMessageWithoutTimeHidesAtOnceAndAReplacedCloseActionIsNotCalled) {
    int first = 0;
    int second = 0;
    UI().Show<IMessageWindow>().Bind("a", 10, [&] { ++first; });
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
    PressBack();
    EXPECT_TRUE(UI().IsShown<IMessageWindow>());
    UI().Hide<IMessageWindow>();
    RunSeconds(1);
    PressBack();
    EXPECT_FALSE(UI().IsShown<IDialogWindow>());
}

} // namespace
} // namespace game
