/*
 * Drives the mode screen in a launched game and judges it by the mode id stored in the profile and
 * by the sprites on its cards. The fixture's constructor reaches the lobby and opens the screen,
 * so a test starts with it already shown. Two tests write an id into the profile themselves and
 * let the screen react to a step or a press; the third only reads the object tree.
 */
#include "game/match/modes/base/gm_base.h"
#include "game/match/shortcuts.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/mode/mode_screen.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/sprite.h"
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
    // The fixture showed the screen before this id was stored, so it is left and shown again with
    // the new id in place.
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
    // value() throws when Go is not visible, so the test fails here and cannot pass without a
    // press.
    FindVisibleElement("ModeScreen/Go").value().object->ForEach<Button>([](Button& go) { go.OnClickEvent(); });
    RunFrames(2);
    EXPECT_EQ(Selected(), UserProfile::GetDefaultGameModeId());
    // Still standing on the mode screen is the sign that no search began.
    EXPECT_TRUE(UI().IsActiveScreen<IModeScreen>());
}

TEST_F(ModeScreenTest, EveryCardShowsAPictureOfItsOwn) {
    // The party's royale stands hidden outside a party; shown, it takes its picture too.
    Screen().Object().FindChild("Modes/TeamRoyale")->SetActive(true);
    // Textures are compared, not sprites, so two different sprites cut from one texture count as a
    // shared picture.
    std::set<const Texture*> pictures;
    for (const char* card :
         {"BattleRoyale", "TeamRoyale", "FreeForAll", "Duel", "TeamRounds", "TeamDeathmatch", "Practice"}) {
        const GameObject* picture = Screen().Object().FindChild(fmt::format("Modes/{}/Window/Picture", card));
        ASSERT_NE(picture, nullptr) << card;
        const Sprite* sprite = picture->Find<Image>()->GetSprite();
        ASSERT_NE(sprite, nullptr) << card;
        ASSERT_NE(sprite->GetTexture(), nullptr) << card;
        EXPECT_TRUE(pictures.insert(sprite->GetTexture()).second) << card << " shares its picture with another mode";
    }
}

} // namespace
} // namespace game
