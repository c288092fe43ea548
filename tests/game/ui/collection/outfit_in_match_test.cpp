/*
 * Follows items from purchase to the fight. Each test starts the lobby, pays for items through the
 * real collection or shop screens, returns to the main menu and starts a match. It then reads the
 * local player's match data, which must name the same character, skins and gadget. The screens are
 * driven through their own handlers and buttons, with short runs of frames between steps so that
 * windows can open and close.
 */
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/character_data.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/gameplay_data.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/support/player_test.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/hud/emotions/emotions_menu.h"
#include "game/ui/hud/emotions/emotions_radial_screen.h"
#include "game/ui/match/api/match_screens.h"
#include "game/ui/store/dialogs/confirm_purchased_window.h"
#include "game/ui/store/shop/shop_get_screen.h"
#include "game/ui/store/shop/shop_screen.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

class OutfitInMatchTest : public PlayerTest {
protected:
    template <typename Screen>
    Screen& Open() {
        auto& screen = UI().Show<Screen>(/*instantly=*/true);
        // Gives the screen time to fill itself, since `CardOf` can find a card only after an item
        // has been bound to it.
        RunSeconds(0.5);
        return screen;
    }

    /// Presses the buy control, then yes in the confirmation, as a player does; the bought item's presentation closes.
    void BuyAndConfirm(OutfitScreen& screen) {
        screen.BuyItem();
        RunSeconds(0.5);
        ASSERT_TRUE(UI().IsShown<IConfirmPurchasedWindow>());
        // Goes through the button itself, so the window's layout and its click handler are part of
        // the test. The path has to follow the window's object names.
        UI().ComponentOf<IConfirmPurchasedWindow>().Object().FindChild("Box/Buttons/Yes")->Find<Button>()->Click();
        RunSeconds(0.5);
        // The cast is to a reference, so a window of another type throws instead of being passed
        // over.
        dynamic_cast<IRewardWindow&>(UI().ComponentOf<IRewardWindow>()).CloseWindow();
        RunSeconds(0.5);
    }

    // Walks the screen's objects and skips cards that have no item yet. If two cards show the same
    // item, the later one is returned. An unknown id throws, because there is no card to refer to.
    static ItemCard& CardOf(OutfitScreen& screen, std::string_view id) {
        ItemCard* card = nullptr;
        screen.Object().ForEachObject([&](GameObject& object) {
            if (auto* found = object.Find<ItemCard>(); found && found->Item() && found->Item()->entityId == id)
                card = found;
        });
        if (!card)
            throw std::runtime_error(fmt::format("no card of '{}'", id));
        return *card;
    }
};

TEST_F(OutfitInMatchTest, WhatIsBoughtAndEquippedIsWhatTheNextMatchPlays) {
    LaunchToLobby();
    RunSeconds(1);
    // Enough gold for both purchases, so that neither is turned down for its price.
    meta::Resources().AddResource(EResourceType::Gold, 50000, "test");
    auto& characters = Open<CharacterScreen>();
    characters.OnSelectCard(CardOf(characters, "farmer"));
    // Buying in the collection also puts the item on: nothing here equips the character or the
    // skin separately.
    BuyAndConfirm(characters);
    auto& melee = Open<MeleeWeaponScreen>();
    melee.OnSelectCard(CardOf(melee, "mallet_oar"));
    BuyAndConfirm(melee);
    // The match is started from the main menu, so the collection is left first and the profile
    // gets frames to save.
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    Settle();

    // The game is already running, so this goes on with the same profile instead of launching
    // again.
    PlayMatch("free_for_all");
    const CharacterData& player = *Hub().GameplayData().LocalUserCharacterData();
    EXPECT_EQ(player.characterId, "farmer");
    const auto& weapons = player.startCharacterData.repliciedWeapons;
    // The entry is looked up by the weapon's id, and the bought skin is then expected in that same
    // entry.
    const auto mallet = std::ranges::find(weapons, std::string("mallet"), &RepliciedWeaponData::weaponId);
    ASSERT_NE(mallet, weapons.end());
    EXPECT_EQ(mallet->skinId, "mallet_oar");
}

TEST_F(OutfitInMatchTest, ACharacterAndASkinBoughtInTheShopAreWhatTheNextMatchPlays) {
    LaunchToLobby();
    RunSeconds(1);
    Profile().Gold.Set(70000);
    Profile().Ruby.Set(100);
    ShopScreen& shop = UI().Show<ShopScreen>(/*instantly=*/true);
    // The shop is opened on a group first, because the purchase window is given the shop it
    // belongs to.
    shop.Bind(ShopGroup::Offers, {});
    RunSeconds(1);
    const auto buy = [&](std::string_view id, ShopItem entry) {
        const ItemConfig* item = Game::Config().entityLibary->TryGetItemConfigById(std::string(id));
        // Inside a lambda this leaves only the lambda, so the test goes on and then fails on the
        // balances below.
        ASSERT_NE(item, nullptr);
        UI().Show<ShopGetScreen>(/*instantly=*/true).Bind(&shop, *item, entry);
        RunSeconds(1);
        UI().Get<ShopGetScreen>()->OnBtnPurchase();
        RunSeconds(0.5);
        dynamic_cast<IRewardWindow&>(UI().ComponentOf<IRewardWindow>()).CloseWindow();
        RunSeconds(0.5);
    };
    buy("mallet_rod",
        {.itemName = "Lightning Rod", .itemId = {"mallet_rod"}, .priceType = PriceType::Gold, .price = 30000});
    buy("farmer",
        {.itemName = "Farmer", .itemId = {"farmer"}, .priceType = PriceType::Ruby, .price = 40, .isOffer = true});
    // 70000 less the skin's 30000 leaves 40000 gold, and 100 less the character's 40 leaves 60
    // rubies. Each price must come off its own currency.
    EXPECT_EQ(Profile().Gold.Value(), 40000);
    EXPECT_EQ(Profile().Ruby.Value(), 60);
    // A skin bought in the shop is put on at once; a character is chosen in the collection.
    auto& characters = Open<CharacterScreen>();
    characters.OnSelectCard(CardOf(characters, "farmer"));
    // Needed here, unlike after a purchase in the collection: without it the match would be played
    // with the earlier character.
    characters.EquipSelected();
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    Settle();

    PlayMatch("free_for_all");
    const CharacterData& player = *Hub().GameplayData().LocalUserCharacterData();
    EXPECT_EQ(player.characterId, "farmer");
    const auto& weapons = player.startCharacterData.repliciedWeapons;
    const auto mallet = std::ranges::find(weapons, std::string("mallet"), &RepliciedWeaponData::weaponId);
    ASSERT_NE(mallet, weapons.end());
    EXPECT_EQ(mallet->skinId, "mallet_rod");
}

TEST_F(OutfitInMatchTest, ARifleSkinAGliderAndAnEmoteChosenInTheCollectionGoIntoTheNextMatch) {
    LaunchToLobby();
    RunSeconds(1);
    meta::Resources().AddResource(EResourceType::Gold, 100000, "test");
    auto& firearms = Open<FirearmWeaponScreen>();
    firearms.OnSelectCard(CardOf(firearms, "rifle_dune"));
    BuyAndConfirm(firearms);
    auto& gliders = Open<FlyGadgetScreen>();
    gliders.OnSelectCard(CardOf(gliders, "glider_parasol"));
    BuyAndConfirm(gliders);
    auto& emotes = Open<EmotionScreen>();
    emotes.OnSelectCard(CardOf(emotes, "e_clap"));
    BuyAndConfirm(emotes);
    // Equipping an emote opens the wheel; a tap on a slot puts it there.
    emotes.EquipSelected();
    RunSeconds(0.5);
    auto& wheel = dynamic_cast<EmotionsRadialScreen&>(UI().ComponentOf<IEmotionsRadialScreen>());
    ASSERT_FALSE(wheel.Sectors().empty());
    // The first sector stands for the first place in the equipped list, which is why index 0 is
    // read below.
    wheel.EquipItem(*wheel.Sectors()[0]);
    RunSeconds(2);
    ASSERT_FALSE(Profile().EquippedEmotions.Value().emotionsIds.empty());
    EXPECT_EQ(Profile().EquippedEmotions.Value().emotionsIds[0], "e_clap");
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    Settle();

    PlayMatch("practice");
    const CharacterData& player = *Hub().GameplayData().LocalUserCharacterData();
    const auto& weapons = player.startCharacterData.repliciedWeapons;
    const auto rifle = std::ranges::find(weapons, std::string("rifle"), &RepliciedWeaponData::weaponId);
    ASSERT_NE(rifle, weapons.end());
    EXPECT_EQ(rifle->skinId, "rifle_dune");
    // The match data carries the glider as a single byte, so it is turned back into an item before
    // the ids are compared.
    const ItemConfig* glider = Game::Config().idPackerConfig->TryGetItemConfigFromIdByte(
        player.startCharacterData.currentSkydiveGadgetSkinIdByte);
    ASSERT_NE(glider, nullptr);
    EXPECT_EQ(glider->entityId, "glider_parasol");
    // Gives the match screen time to build the emote menu.
    RunSeconds(1);
    // Inactive objects are searched too, so a menu that is hidden fails at the visibility check
    // and not as one that was not found.
    auto* menu = UI().ComponentOf<IHUDScreen>().Object().FindInDescendants<EmotionsMenuDisplay>(Inactive::Include);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Object().IsActiveInHierarchy());
    ASSERT_FALSE(menu->MenuOptions().empty());
    ASSERT_NE(menu->MenuOptions()[0]->SelfItemConfig(), nullptr);
    // The first option of the menu must be the emote from the wheel's first slot: the order is
    // kept from the profile into the match.
    EXPECT_EQ(menu->MenuOptions()[0]->SelfItemConfig()->entityId, "e_clap");
}

} // namespace
} // namespace game
