/*
 * Checks the weapon picker of the respawn screen: which cards it lists, which one it selects, and
 * how a pick reaches the profile and the player's start items. Tests set up the profile's last
 * pick and the additive start items first and call Open() afterwards, because binding the screen
 * is what turns them into a selection. Close() puts the HUD in its place, so a later Open() binds
 * afresh. The last test uses real mouse clicks on the screen's buttons instead of raising their
 * events.
 */
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/shortcuts.h"
#include "game/support/player_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/match/respawn/weapons_view.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// A free-for-all in progress, whose respawn screen is opened with its weapon picker.
class WeaponsViewTest : public PlayerTest {
protected:
    WeaponsViewTest() {
        PlayMatch("free_for_all");
        // The match opened the picker at its start; each test opens it afresh.
        Close();
    }

    // Shows and binds the screen as at a match's start, then gives it two frames before looking
    // for the view. A view that is missing or inactive throws, so callers can use the reference
    // unchecked.
    WeaponsView& Open() {
        UI().Show<IRespawnScreen>(true).Bind(/*isStartMatch=*/true, /*isFullRestart=*/false);
        RunFrames(2);
        auto* view = UI().ComponentOf<IRespawnScreen>().Object().FindInDescendants<WeaponsView>();
        if (!view || !view->Object().IsActiveInHierarchy())
            throw std::runtime_error("the weapon picker is not open");
        return *view;
    }

    void Close() {
        UI().Show<IHUDScreen>(true);
        RunFrames(2);
    }

    // Keeps the order of the view's cards, so comparing the result checks sorting as well as
    // content.
    static std::vector<std::string> CardIds(const WeaponsView& view) {
        std::vector<std::string> ids;
        for (const Ref<WeaponPickCard>& card : view.Cards())
            ids.push_back(card->Weapon()->entityId);
        return ids;
    }

    // Throws for an id without a card, which ends the test with the id in the message instead of a
    // null access.
    static WeaponPickCard& Card(const WeaponsView& view, std::string_view id) {
        for (const Ref<WeaponPickCard>& card : view.Cards())
            if (card->Weapon()->entityId == id)
                return *card;
        throw std::runtime_error(fmt::format("no card of {}", id));
    }

    // A reference to the live start items: assigning to it changes the local player's data
    // directly.
    static ItemAmounts& Additive() { return Gameplay().LocalUserCharacterData()->additiveStartItems; }
    static const ItemConfig* AdditiveWeapon() { return WeaponsView::GetCurrentAdditiveWeapon(); }
};

TEST_F(WeaponsViewTest, ListsTheOwnedWeaponsOfEachColumnInShopOrderAndTheSameCardsWhenShownAgain) {
    // Taking the smg out of the owned weapons shows that the list follows ownership: it is missing
    // from the expected cards.
    std::erase(Profile().AvailableWeapons.Edit().weaponsIds, "smg");
    const WeaponsView& view = Open();
    // Three columns: rifles, energy guns and such; the two long guns; the shotgun. The mallet is no pick.
    const std::vector<std::string> expected{"rifle", "egun", "sniper", "egun_sniper", "shotgun"};
    EXPECT_EQ(CardIds(view), expected);
    Close();
    EXPECT_EQ(CardIds(Open()), expected);
}

TEST_F(WeaponsViewTest, OpensOnTheLastPickAndMakesItTheSpawnWeapon) {
    Profile().LastSelectedWeapon.SetValue("sniper");
    // The start items name the rifle while the last pick is the sniper, so the test shows that the
    // last pick takes precedence.
    Additive() = {{&Item("rifle"), 1}};
    const WeaponsView& view = Open();
    ASSERT_TRUE(view.SelectedCard());
    EXPECT_EQ(view.SelectedCard()->Weapon()->entityId, "sniper");
    EXPECT_TRUE(Card(view, "sniper").IsSelected());
    EXPECT_FALSE(Card(view, "rifle").IsSelected());
    EXPECT_EQ(AdditiveWeapon(), &Item("sniper"));
}

TEST_F(WeaponsViewTest, WithoutACardOfTheLastPickTheCurrentSpawnWeaponIsSelectedElseNone) {
    // The mallet has no card, so the selection falls back to the shotgun among the start items,
    // and the profile's last pick is rewritten to match.
    Profile().LastSelectedWeapon.SetValue("mallet");
    Additive() = {{&Item("shotgun"), 1}};
    EXPECT_EQ(Open().SelectedCard()->Weapon()->entityId, "shotgun");
    EXPECT_EQ(Profile().LastSelectedWeapon.Value(), "shotgun");
    Close();

    Profile().LastSelectedWeapon.SetValue("");
    // A med kit is no weapon to pick, so neither source yields a card: nothing is selected and the
    // med kit entry is left alone.
    Additive() = {{&Item("med_kit"), 2}};
    const WeaponsView& view = Open();
    EXPECT_FALSE(view.SelectedCard());
    EXPECT_EQ(AdditiveWeapon(), nullptr);
    ASSERT_EQ(Additive().size(), 1u) << "what was there stays";
}

TEST_F(WeaponsViewTest, AClickMovesTheFrameAndReplacesOnlyTheSpawnWeapon) {
    Profile().LastSelectedWeapon.SetValue("rifle");
    // The med kit stands beside the shotgun to show that a pick swaps the weapon entry and leaves
    // other items with their amounts.
    Additive() = {{&Item("med_kit"), 2}, {&Item("shotgun"), 1}};
    int changes = 0;
    // Subscribed before Open(), so a notification raised while the picker selects its first card
    // would be counted too.
    Profile().LastSelectedWeapon.OnChangedEvent.Add(this, [&changes](const std::string&) { ++changes; });
    const WeaponsView& view = Open();

    Card(view, "rifle").Object().Require<Button>().OnClickEvent();
    EXPECT_EQ(view.SelectedCard()->Weapon()->entityId, "rifle") << "the pick's own card raises nothing";

    Card(view, "egun_sniper").Object().Require<Button>().OnClickEvent();
    EXPECT_TRUE(Card(view, "egun_sniper").IsSelected());
    EXPECT_FALSE(Card(view, "rifle").IsSelected());
    EXPECT_EQ(Profile().LastSelectedWeapon.Value(), "egun_sniper");
    EXPECT_EQ(changes, 0) << "the pick is written quietly";
    // The shotgun gave way to the rifle on opening and the rifle to this pick, so two entries
    // remain, not three or four.
    const ItemAmounts expected{{&Item("med_kit"), 2}, {&Item("egun_sniper"), 1}};
    EXPECT_EQ(Additive(), expected);
    // The handler refers to a local counter, so it has to go before the test returns.
    Profile().LastSelectedWeapon.OnChangedEvent.RemoveAll(this);
}

TEST_F(WeaponsViewTest, ACardShowsTheChosenSkinOrElseTheWeaponItself) {
    const auto& rifle = *Item("rifle").As<WeaponConfig>();
    // This refers to the profile's own vector, so the edits below are seen by the next lookup,
    // even if push_back moves the elements.
    std::vector<WeaponData>& chosen = Profile().WeaponsData.Edit().weapons;
    std::erase_if(chosen, [](const WeaponData& data) { return data.weaponId == "rifle"; });
    // Compared by address: without a chosen skin the very config passed in comes back.
    EXPECT_EQ(&WeaponsByCategoryView::GetCurrentSkinConfigOfWeapon(rifle), &rifle);
    chosen.push_back({"rifle", "rifle_dune"});
    EXPECT_EQ(WeaponsByCategoryView::GetCurrentSkinConfigOfWeapon(rifle).entityId, "rifle_dune");
    // The entry added above is still the last one. An id that matches no skin falls back to the
    // weapon itself, just as a missing entry does.
    chosen.back().currentSkinId = "no_such_skin";
    EXPECT_EQ(&WeaponsByCategoryView::GetCurrentSkinConfigOfWeapon(rifle), &rifle);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST_F(WeaponsViewTest, TheCloseButtonPutsThePickerAwayAndTheWeaponsButtonBringsItBack) {
    // The match's opening window covers the screens for its first seconds.
    ASSERT_TRUE(RunUntil([] { return UI().OpenedWindows().empty(); }, 10));
    const WeaponsView& view = Open();
    GameObject& screen = UI().ComponentOf<IRespawnScreen>().Object();
    InputInjector user;
    // Aims at the centre of the element's rectangle on the screen, so the click passes through hit
    // testing and fails if something covers the button. Press and release get a frame each, and
    // one more frame follows for the result to show.
    const auto click = [&](std::string_view path) {
        user.MoveMouseTo(RectTransform::Of(*screen.FindChild(path)).ScreenRect().Center());
        for (const bool down : {true, false}) {
            user.SetMouseButton(MouseButton::Left, down);
            RunFrames(1);
        }
        RunFrames(1);
    };
    click("Weapons/Close");
    EXPECT_FALSE(view.Object().IsActiveInHierarchy());
    // The two are exclusive: the button that reopens the picker shows while the picker is away and
    // hides once it is back.
    ASSERT_TRUE(screen.FindChild("ShowWeapons")->IsActiveSelf());
    click("ShowWeapons");
    EXPECT_TRUE(view.Object().IsActiveInHierarchy());
    EXPECT_FALSE(screen.FindChild("ShowWeapons")->IsActiveSelf());
}

} // namespace
} // namespace game
