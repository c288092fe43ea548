/*
 * Drives the HUD's emotion wheel and checks which sector gets chosen and what is played for it.
 * One test feeds directions straight into the static angle and sector functions, while the others
 * start a practice match through the fixture and work the wheel by key, touch calls or virtual
 * gamepad. The fixture's event handlers collect the chosen items in two lists, one for emotions
 * and one for stickers. The lists are not cleared during a test, so a later check also counts what
 * an earlier choice left there. After injected input the tests run frames before they read the
 * state.
 */
#include "game/app/api/config.h"
#include "game/character/combat/api/emotion_manager.h"
#include "game/character/combat/api/sticker_manager.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/item_configs.h"
#include "game/match/match_flow.h"
#include "game/profile/api/user_profile.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// The angle grows clockwise from straight down, and a sector spans 60 degrees. So 225 degrees
// gives 225 / 60 = 3.75 and falls in sector 3, while 0 and 180 lie exactly on a boundary and give
// no sector.
TEST(EmotionsWheel, ADirectionChoosesTheSectorItFallsStrictlyInside) {
    struct Case {
        Vector2 direction;
        std::optional<int> sector;
    };
    // Makes the diagonals unit length like the straight directions, since 0.5 + 0.5 = 1.
    const float d = std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {{0, -1}, std::nullopt}, // straight down: the boundary of sectors 5 and 0
        {{-d, -d}, 0},           // down-left, 45 degrees
        {{-1, 0}, 1},            // left, 90
        {{0, 1}, std::nullopt},  // up, 180: between sectors 2 and 3
        {{d, d}, 3},             // up-right, 225
        {{1, 0}, 4},             // right, 270
        {{d, -d}, 5},            // down-right, 315
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmotionsMenuDisplay::SectorOf(EmotionsMenuDisplay::AngleOf(c.direction)), c.sector)
            << c.direction.x << ", " << c.direction.y;
}

/// The wheel on the HUD in a fight on the practice range.
class Wheel : public MatchFlow {
protected:
    // The match has to run first, because the handlers are added to a menu that is looked up in
    // the live HUD.
    Wheel() {
        Play("practice");
        RunSeconds(1);
        menu().OnEmotionSelectedEvent.Add(this, [this](const ItemConfig* item) { m_emotions.push_back(item); });
        menu().OnStickerSelectedEvent.Add(this, [this](const ItemConfig* item) { m_stickers.push_back(item); });
    }

    // Looks the menu up on each call and includes inactive objects, so the search does not depend
    // on whether the wheel is open.
    static EmotionsMenuDisplay& menu() {
        return *UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<EmotionsMenuDisplay>(Inactive::Include);
    }
    static Vector2 Centre(const Component& component) {
        return RectTransform::Of(component.Object()).ScreenRect().Center();
    }
    // The index must be within MenuOptions(), as nothing here checks it. The tests use 0 to 5.
    static EmotionsOptionsContainer& Sector(int index) { return *menu().MenuOptions()[size_t(index)]; }

    InputInjector m_user;
    std::vector<const ItemConfig*> m_emotions;
    std::vector<const ItemConfig*> m_stickers;
};

// Sector i has to carry the item of equipped slot i. The item's type then decides which of the two
// events a click raises.
TEST_F(Wheel, ItsSectorsFollowTheEquippedSlotsAndAnEmotionOrAStickerRaisesOnlyItsOwnEvent) {
    const std::vector<std::string>& slots = Profile().EquippedEmotions.Value().emotionsIds;
    ASSERT_EQ(menu().MenuOptions().size(), size_t(EmotionsMenuDisplay::k_sectorCount));
    ASSERT_GE(slots.size(), 6u);
    for (int i = 0; i < EmotionsMenuDisplay::k_sectorCount; ++i) {
        ASSERT_TRUE(Sector(i).SelfItemConfig());
        EXPECT_EQ(Sector(i).SelfItemConfig()->entityId, slots[size_t(i)]);
    }

    m_user.Tap(Key::T);
    RunFrames(2);
    ASSERT_TRUE(menu().IsShowed());
    EXPECT_TRUE(UI().MouseCursorEnabled());
    // Works for a loadout with emotions first or stickers first, as long as sectors 0 and 5 hold
    // different kinds. With an emotion in 0 and a sticker in 5 this gives 0 and 5; the other way
    // round it gives 5 and 0.
    const int emotion = Sector(0).SelfItemConfig()->As<EmotionConfig>() ? 0 : 5;
    const int sticker = Sector(5).SelfItemConfig()->As<StickerConfig>() ? 5 : 0;
    m_user.Click(Centre(Sector(emotion)));
    RunFrames(3);
    EXPECT_FALSE(menu().IsShowed());
    // Must be an assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(m_emotions.size(), 1u);
    EXPECT_EQ(m_emotions[0], Sector(emotion).SelfItemConfig());
    EXPECT_TRUE(m_stickers.empty());

    RunSeconds(3);
    m_user.Tap(Key::T);
    RunFrames(2);
    m_user.Click(Centre(Sector(sticker)));
    RunFrames(3);
    ASSERT_EQ(m_stickers.size(), 1u);
    EXPECT_EQ(m_stickers[0], Sector(sticker).SelfItemConfig());
    // Still the one entry from the first click, which shows that the sticker did not raise the
    // emotion event as well.
    EXPECT_EQ(m_emotions.size(), 1u);
    EXPECT_TRUE(Body(Local()).StickerManager().IsPlayingSticker());
}

TEST_F(Wheel, TheKeyTwiceOpensAndClosesItWithoutPlayingAnything) {
    m_user.Tap(Key::T);
    RunFrames(2);
    EXPECT_TRUE(menu().IsShowed());
    // The input lock has to follow the wheel both ways: a lock left on after closing would outlast
    // the menu that took it.
    EXPECT_TRUE(Runner().InputUserLockEnabled());
    m_user.Tap(Key::T);
    RunFrames(2);
    EXPECT_FALSE(menu().IsShowed());
    EXPECT_FALSE(Runner().InputUserLockEnabled());
    EXPECT_TRUE(m_emotions.empty());
    EXPECT_TRUE(m_stickers.empty());
}

TEST_F(Wheel, IgnoredByTheCharactersInputTheKeyOpensNothing) {
    Body(Local()).InputManager().SetIgnoreInputMask(CharacterInputAction::WheelEmotions);
    m_user.Tap(Key::T);
    RunFrames(2);
    EXPECT_FALSE(menu().IsShowed());
}

// Calls the pointer handlers directly, so their effect is checked without running a frame. The
// press at {500, 500} is the origin of the drag, and y grows upwards: {400, 500} gives the
// direction (-100, 0), which is 90 degrees and sector 1.
TEST_F(Wheel, ATouchDragChoosesBySectorAndTheReleasePlaysIt) {
    menu().OnPointerDown({500, 500});
    EXPECT_TRUE(menu().IsShowed());
    EXPECT_TRUE(Runner().InputUserLootAtLockEnabled());
    menu().OnDrag({500, 400}); // straight down: a boundary, which keeps the first sector
    EXPECT_EQ(menu().SelectedIdOptions(), 0);
    menu().OnDrag({400, 500}); // left
    EXPECT_EQ(menu().SelectedIdOptions(), 1);
    menu().OnDrag({600, 500}); // right
    EXPECT_EQ(menu().SelectedIdOptions(), 4);
    menu().OnPointerUp();
    EXPECT_FALSE(menu().IsShowed());
    EXPECT_FALSE(Runner().InputUserLootAtLockEnabled());
    // Adds both lists, because the kind of item in the released sector depends on the loadout.
    EXPECT_EQ(m_emotions.size() + m_stickers.size(), 1u);
}

TEST_F(Wheel, ThePadsStickChoosesBeyondHalfItsThrowAndTheReleasePlaysWhatItChoseJustBefore) {
    VirtualGamepad pad;
    RunFrames(3);
    ASSERT_EQ(CurrentInputPlatform(), eTargetPlatform::Gamepad);
    // The pad's dead zone of 0.2 leaves 0.4 and 0.6 of the stick's range at these deflections.
    constexpr float k_fortyPercent = 0.52f;
    constexpr float k_sixtyPercent = 0.68f;
    const auto openAndPushLeft = [&] {
        pad.Set(GamepadControl::DPadDown, 1);
        RunFrames(2);
        ASSERT_TRUE(menu().IsShowed());
        pad.Set(GamepadControl::RightStickLeft, k_fortyPercent);
        RunFrames(2);
        // -1 means that no sector is chosen yet.
        EXPECT_EQ(menu().SelectedIdOptions(), -1);
        pad.Set(GamepadControl::RightStickLeft, k_sixtyPercent);
        RunFrames(2);
        EXPECT_EQ(menu().SelectedIdOptions(), 1);
        // No frame runs after the stick is let go, so the wait that follows in the test is the
        // time between the stick's return and the release of the button.
        pad.Set(GamepadControl::RightStickLeft, 0);
    };
    openAndPushLeft();
    // A choice outlives the stick's return for a short while. After 0.1 seconds the release still
    // plays sector 1; after the 0.5 seconds used below it plays nothing, and the total stays at 1.
    RunSeconds(0.1);
    pad.Set(GamepadControl::DPadDown, 0);
    RunFrames(2);
    EXPECT_FALSE(menu().IsShowed());
    ASSERT_EQ(m_emotions.size() + m_stickers.size(), 1u);
    // Exactly one list has an entry here, as the assertion above fixed the total at 1.
    const ItemConfig* played = m_emotions.empty() ? m_stickers[0] : m_emotions[0];
    EXPECT_EQ(played, Sector(1).SelfItemConfig());

    RunSeconds(3);
    openAndPushLeft();
    RunSeconds(0.5);
    pad.Set(GamepadControl::DPadDown, 0);
    RunFrames(2);
    EXPECT_FALSE(menu().IsShowed());
    EXPECT_EQ(m_emotions.size() + m_stickers.size(), 1u);
}

} // namespace
} // namespace game
