/*
 * Follows a purchase through its confirmation window: refusing it, accepting it, and accepting it
 * without enough money. Each test puts money in the profile, opens the window with Ask() and
 * answers with Press(). The effects are then read from the profile's balance and owned items, the
 * count of completions and the screens that are open. Half a second runs after each opening or
 * answer, so that windows have time to change before they are checked.
 */
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"
#include "game/meta/api/items_accrual_controller.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/dialogs/confirm_purchased_window.h"
#include "game/ui/store/rewards/reward_window.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

class ConfirmPurchasedWindowTest : public GameTest {
protected:
    ConfirmPurchasedWindowTest() {
        LaunchToLobby();
        RunSeconds(1);
    }

    // An unknown id throws, so a missing config is reported by name and the tests can use the
    // reference at once.
    static const ItemConfig& Character(std::string_view id) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetCharacterConfigById(std::string(id));
        if (!item)
            throw std::runtime_error(fmt::format("no character '{}'", id));
        return *item;
    }

    // Reads the profile's current list on each call, so it can be asked before and after a
    // purchase.
    static bool Owns(std::string_view id) {
        const IdList& owned = Profile().AvailableCharacters.Value().charactersIds;
        return std::ranges::find(owned, id) != owned.end();
    }

    static ConfirmPurchasedWindow& Window() {
        return dynamic_cast<ConfirmPurchasedWindow&>(UI().ComponentOf<IConfirmPurchasedWindow>());
    }

    /// Opens the window for `item` as a collection screen does, counting the completions.
    void Ask(const ItemConfig& item) {
        UI().Show<IConfirmPurchasedWindow>().Bind(item, [this] { ++m_completed; });
        RunSeconds(0.5);
    }

    // Needs the window to exist, and a wrong button name fails on the null child.
    static void Press(std::string_view button) {
        Window().Object().FindChild(fmt::format("Box/Buttons/{}", button))->Find<Button>()->Click();
    }

    // Any type other than Gold reads the rubies, so it suits items priced in one of these two.
    static int Balance(EResourceType type) {
        return type == EResourceType::Gold ? Profile().Gold.Value() : Profile().Ruby.Value();
    }

    // Counts calls of the action handed to Bind; it starts at 0 for each test, as each gets its
    // own fixture.
    int m_completed = 0;
};

TEST_F(ConfirmPurchasedWindowTest, NoClosesAndChargesNothingYesChargesOnceGrantsAndPresents) {
    const ItemConfig& farmer = Character("farmer");
    // The money is added in the currency of the item's price, and before the balance is noted, so
    // the gift does not disturb the later difference.
    meta::Resources().AddResource(farmer.priceType, 50000, "test");
    const int before = Balance(farmer.priceType);

    Ask(farmer);
    Press("No");
    RunSeconds(0.5);
    EXPECT_FALSE(UI().IsShown<IConfirmPurchasedWindow>());
    EXPECT_EQ(Balance(farmer.priceType), before);
    EXPECT_FALSE(Owns("farmer"));
    EXPECT_EQ(m_completed, 0);

    Ask(farmer);
    Press("Yes");
    RunSeconds(0.5);
    EXPECT_TRUE(Owns("farmer"));
    EXPECT_EQ(before - Balance(farmer.priceType), Game::CoreHandle().CardsSystem().GetPriceWithDiscount(farmer));
    // Guards the line above, which a price of zero would also satisfy.
    EXPECT_GT(before, Balance(farmer.priceType));
    EXPECT_EQ(m_completed, 1);
    EXPECT_FALSE(UI().IsShown<IConfirmPurchasedWindow>());
    EXPECT_TRUE(UI().IsShown<IRewardWindow>());
    // A bought character opens the character collection.
    EXPECT_TRUE(UI().IsActiveScreen<CharacterScreen>());

    // Pressing yes again, or asking again for what is owned, costs nothing.
    const int after = Balance(farmer.priceType);
    Ask(farmer);
    // Calls the purchase directly instead of pressing the button. The character is owned by now,
    // so neither the balance nor the count of 1 may change.
    Window().UnlockItem();
    EXPECT_EQ(Balance(farmer.priceType), after);
    EXPECT_EQ(m_completed, 1);
}

TEST_F(ConfirmPurchasedWindowTest, TooLittleAtTheMomentOfYesBuysNothingAndStaysOpen) {
    const ItemConfig& farmer = Character("farmer");
    const int price = Game::CoreHandle().CardsSystem().GetPriceWithDiscount(farmer);
    // A free item could not be too expensive, and price - 1 would be negative.
    ASSERT_GT(price, 0);
    meta::Resources().AddResource(farmer.priceType, price, "test");
    Ask(farmer);
    // The balance drops below the price while the question is open.
    if (farmer.priceType == EResourceType::Gold)
        Profile().Gold.SetValue(price - 1);
    else
        Profile().Ruby.SetValue(price - 1);
    // Noted after the drop: with a price of 500 the balance is 499 and has to stay 499.
    const int before = Balance(farmer.priceType);
    Press("Yes");
    RunSeconds(0.5);
    EXPECT_TRUE(UI().IsShown<IConfirmPurchasedWindow>());
    EXPECT_EQ(Balance(farmer.priceType), before);
    EXPECT_FALSE(Owns("farmer"));
    EXPECT_EQ(m_completed, 0);
}

TEST_F(ConfirmPurchasedWindowTest, ABoughtWeaponSkinOpensTheScreenOfItsKind) {
    meta::Resources().AddResource(EResourceType::Gold, 100000, "test");
    // One skin of each kind: the oar belongs to a melee weapon, the other to a firearm, and each
    // must lead to its own screen.
    for (const std::string_view id : {"mallet_oar", "rifle_dune"}) {
        SCOPED_TRACE(id);
        const ItemConfig* skin = Game::Config().entityLibary->TryGetItemConfigById(std::string(id));
        ASSERT_NE(skin, nullptr);
        // Going back to the main menu makes sure that the screen found after the purchase was
        // opened by it and not left from the round before.
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
        RunSeconds(0.5);
        Ask(*skin);
        Press("Yes");
        RunSeconds(0.5);
        EXPECT_TRUE(ItemsAccrualController::IsItemAlreadyAvailable(id));
        if (id == "mallet_oar")
            EXPECT_TRUE(UI().IsActiveScreen<MeleeWeaponScreen>());
        else
            EXPECT_TRUE(UI().IsActiveScreen<FirearmWeaponScreen>());
        // The reward window has to be closed and gone before the next round asks its question.
        dynamic_cast<IRewardWindow&>(UI().ComponentOf<IRewardWindow>()).CloseWindow();
        RunSeconds(0.5);
    }
}

} // namespace
} // namespace game
