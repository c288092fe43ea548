/*
 * Tests the screen that puts one given item into a slot of the emotions wheel. The fixture
 * launches to the lobby and keeps the active screen, Open binds the radial screen to that screen
 * and an item, and TapSector clicks a sector through injected input. The results are read from the
 * profile's equipped ids and from the screen that is active afterwards, so both the writing and
 * the way back are covered.
 */
#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "game/ui/hud/emotions/emotions_radial_screen.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

/// The wheel's slots screen, opened from the main menu with a sticker to place.
class Radial : public GameTest {
protected:
    Radial() {
        LaunchToLobby();
        RunSeconds(1);
        m_home = UI().ActiveScreen.Value().Get();
    }

    EmotionsRadialScreen& Open(const ItemConfig& item) {
        // The reference form of dynamic_cast throws when the shown screen is of another type, so a
        // wrong binding fails here and not at a later use.
        auto& screen = dynamic_cast<EmotionsRadialScreen&>(UI().Show<IEmotionsRadialScreen>(true).Bind(m_home, item));
        RunSeconds(0.5);
        return screen;
    }

    // The index is a position in Sectors(), not a slot number; the two part once a slot has no
    // sector.
    void TapSector(const EmotionsRadialScreen& screen, size_t index) {
        InputInjector user;
        user.Click(RectTransform::Of(screen.Sectors()[index]->Object()).ScreenRect().Center());
        RunFrames(3);
    }

    // Refers to the profile's own list, so a test that needs the earlier ids copies them first.
    static const std::vector<std::string>& Slots() { return Profile().EquippedEmotions.Value().emotionsIds; }
    static const ItemConfig& Sticker(std::string_view id) {
        return *Game::Config().entityLibary->TryGetStickerConfigById(id);
    }

    Ref<ScreenBase> m_home;
};

TEST_F(Radial, APickPutsTheItemIntoThatSlotOnlyAndReturnsAMomentLater) {
    const std::vector<std::string> before = Slots();
    ASSERT_EQ(before.size(), 6u);
    EmotionsRadialScreen& screen = Open(Sticker("sticker_heart"));
    ASSERT_EQ(screen.Sectors().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(screen.Sectors()[i]->IdSector(), int(i));
        EXPECT_EQ(screen.Sectors()[i]->SelfItemConfig()->entityId, before[i]);
    }
    // Slot 0 holds a dance: slots are not typed, and the sticker takes it.
    ASSERT_TRUE(Game::Config().entityLibary->TryGetEmotionConfigById(before[0]));
    TapSector(screen, 0);
    std::vector<std::string> expected = before;
    expected[0] = "sticker_heart";
    EXPECT_EQ(Slots(), expected);
    // The other sectors are inert now.
    TapSector(screen, 1);
    EXPECT_EQ(Slots(), expected);
    // The return is bracketed: the screen is still up 1.2 s after the second tap and gone by 1.8
    // s.
    RunSeconds(1.2);
    EXPECT_TRUE(UI().IsShown<IEmotionsRadialScreen>());
    RunSeconds(0.6);
    EXPECT_FALSE(UI().IsShown<IEmotionsRadialScreen>());
    EXPECT_EQ(UI().ActiveScreen.Value().Get(), m_home.Get());
}

TEST_F(Radial, ASlotThatNamesNoItemHasNoSectorAndTheNextStillWritesItsOwn) {
    std::vector<std::string> wheel = Slots();
    wheel[1] = "no_such_item";
    Profile().EquippedEmotions.Set({wheel});
    EmotionsRadialScreen& screen = Open(Sticker("sticker_heart"));
    ASSERT_EQ(screen.Sectors().size(), wheel.size() - 1);
    // Slot 1 got no sector, so position 1 now holds slot 2, and the tap below must write by
    // IdSector rather than by position.
    EXPECT_EQ(screen.Sectors()[1]->IdSector(), 2);
    TapSector(screen, 1);
    EXPECT_EQ(Slots()[1], "no_such_item");
    EXPECT_EQ(Slots()[2], "sticker_heart");
}

TEST_F(Radial, BackBeforeAPickReturnsAtOnceAndChangesNothing) {
    const std::vector<std::string> before = Slots();
    EmotionsRadialScreen& screen = Open(Sticker("sticker_heart"));
    const BackScreenData back = screen.GetBackScreenData();
    EXPECT_EQ(back.backScreen.Get(), m_home.Get());
    EXPECT_TRUE(back.instantlySwitching);
    screen.OnBtnBack();
    RunFrames(2);
    EXPECT_FALSE(UI().IsShown<IEmotionsRadialScreen>());
    EXPECT_EQ(Slots(), before);
}

} // namespace
} // namespace game
