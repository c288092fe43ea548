#include "game/match/modes/base/gm_base.h"
#include "game/match/shortcuts.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/mode/mode_screen.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

class ModeScreenTest : public GameTest {
protected:
    ModeScreenTest() {
        LaunchToLobby();
        RunSeconds(1);
        UI().Show<IModeScreen>(true);
        RunSeconds(1);
    }

    static ModeScreen& Screen() { return dynamic_cast<ModeScreen&>(UI().ComponentOf<IModeScreen>()); }
    static const std::string& Selected() { return Profile().SelectedGameModeId.Value(); }
};

TEST_F(ModeScreenTest, TheGamepadStepsAmongTheShownModesAndWraps) {
    Profile().SelectedGameModeId.Set("battle_royale");
    UI().Show<IMatchMakingScreen>(true);
    UI().Show<IModeScreen>(true);
    RunFrames(2);
    Screen().ChangeSelectedGameMode(+1);
    // The party's royale is hidden outside a party, so the step passes over it.
    EXPECT_EQ(Selected(), "free_for_all");
    Screen().ChangeSelectedGameMode(-1);
    EXPECT_EQ(Selected(), "battle_royale");
    Screen().ChangeSelectedGameMode(-1);
    EXPECT_EQ(Selected(), "practice") << "left of the first is the last";
}

TEST_F(ModeScreenTest, AStoredUnknownModeFallsBackToTheDefaultWithoutASearch) {
    Profile().SelectedGameModeId.Set("no_such_mode");
    FindVisibleElement("ModeScreen/Go").value().object->ForEach<Button>([](Button& go) { go.OnClickEvent(); });
    RunFrames(2);
    EXPECT_EQ(Selected(), UserProfile::GetDefaultGameModeId());
    EXPECT_TRUE(UI().IsActiveScreen<IModeScreen>());
}

} // namespace
} // namespace game
