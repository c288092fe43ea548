/*
 * Drives the character, weapon, glider and emote collection screens, partly by calling their
 * static list builders and price helpers with chosen owned ids, partly by opening a screen over a
 * launched lobby and reading back profile, labels or models. Purchase tests follow one path: add
 * gold, show the screen, find a card, select it, then press buy through the fixture's helper,
 * which acts on the card selected last. Most catalog entries come from the live game config, so
 * expected lists are largely computed from it in the test rather than written out.
 */
#include <functional>

#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/shortcuts.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/collection/character_screen.h"
#include "game/ui/collection/emotion_screen.h"
#include "game/ui/collection/firearm_screen.h"
#include "game/ui/collection/gadget_screen.h"
#include "game/ui/collection/item_cards.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/store/dialogs/confirm_purchased_window.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

class OutfitScreensTest : public GameTest {
protected:
    OutfitScreensTest() {
        // The lobby has to be up before a screen is shown over it, and a second of game time
        // passes before the test body starts.
        LaunchToLobby();
        RunSeconds(1);
    }

    /// Presses the buy control, then yes in the confirmation, as a player does; the bought item's presentation closes.
    void BuyAndConfirm(OutfitScreen& screen) {
        screen.BuyItem();
        RunSeconds(0.5);
        // ASSERT_TRUE returns from this helper alone, not from the calling test, so after a
        // missing window the caller still goes on to its own checks. The half second before it
        // gives the window time to open.
        ASSERT_TRUE(UI().IsShown<IConfirmPurchasedWindow>());
        UI().ComponentOf<IConfirmPurchasedWindow>().Object().FindChild("Box/Buttons/Yes")->Find<Button>()->Click();
        RunSeconds(0.5);
        dynamic_cast<IRewardWindow&>(UI().ComponentOf<IRewardWindow>()).CloseWindow();
        RunSeconds(0.5);
    }

    static const EntityLibaryConfig& Catalog() { return *Game::Config().entityLibary; }

    // Reduces items to their ids, in order, so that a whole list can be compared at once and a
    // failure prints readable names. Comparing the vectors checks the sequence as well as the
    // members.
    static std::vector<std::string> Ids(const std::vector<const ItemConfig*>& items) {
        std::vector<std::string> ids;
        for (const ItemConfig* item : items)
            ids.push_back(item->entityId);
        return ids;
    }
};

TEST_F(OutfitScreensTest, SelectionFallsBackToTheFirstCardOrToNone) {
    const std::vector<const ItemConfig*> items = CharacterScreen::SortedCharacters(Catalog().characters, {});
    ASSERT_GE(items.size(), 2u);
    // The result is an index into the list: the second item's id gives 1, an unknown id gives 0.
    // An empty list must give nullopt, because even 0 would be out of range there.
    EXPECT_EQ(PickSelection(items, items[1]->entityId), 1u);
    EXPECT_EQ(PickSelection(items, "no_such_character"), 0u);
    EXPECT_EQ(PickSelection({}, items[0]->entityId), std::nullopt);
}

TEST_F(OutfitScreensTest, ShortOfCurrencyLeadsToTheTabOfThePricesCurrency) {
    EXPECT_EQ(ShopGroupOfPrice(EResourceType::Gold), ShopGroup::Gold);
    EXPECT_EQ(ShopGroupOfPrice(EResourceType::Ruby), ShopGroup::Ruby);
    EXPECT_EQ(PriceText(EResourceType::Gold, 250), "<sprite name=gold>250");
    EXPECT_EQ(PriceText(EResourceType::Ruby, 600), "<sprite name=ruby>600");
}

TEST_F(OutfitScreensTest, AWeaponThatTheProfileLacksIsLoggedInEachScreensOwnWords) {
    // With no weapons left in the profile, a weapon screen finds no session data for what it
    // selects on opening, which is the case that both messages report.
    Profile().WeaponsData.Edit().weapons.clear();
    // The screen type is a template argument of Show, so each case wraps its call in a lambda;
    // std::function gives the two lambdas one common type for the array.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { UI().Show<MeleeWeaponScreen>(/*instantly=*/true); },
         "MeleeWeaponScreen::OnSelectWeaponDisplay:: weaponSessionData == null"},
        {[] { UI().Show<FirearmWeaponScreen>(/*instantly=*/true); },
         "FirearmWeaponScreen::OnWeaponSkinDisplaySelected:: weaponSessionData == null"},
    };
    for (const auto& [show, error] : cases) {
        show();
        RunFrames(3);
        // Errors are taken inside the loop so that each screen answers for its own. Lines left
        // over from the first screen would fail the second pass, since every line must contain the
        // current case's message.
        const std::vector<std::string> errors = TakeErrors();
        // Without this check a screen that logs nothing would pass, because the loop below would
        // have no lines to look at.
        ASSERT_FALSE(errors.empty()) << error;
        for (const std::string& line : errors)
            EXPECT_THAT(line, testing::HasSubstr(error));
    }
}

TEST_F(OutfitScreensTest, CharactersListOwnedFirstThenByRarityAndOrder) {
    // The ids are given as fox, then scout, but the list must start with scout, then fox: the
    // owned group is sorted too and does not copy the order of the ids.
    const IdList owned{"fox", "scout"};
    const std::vector<const ItemConfig*> items = CharacterScreen::SortedCharacters(Catalog().characters, owned);
    ASSERT_EQ(items.size(), Catalog().characters.size());
    EXPECT_EQ(items[0]->entityId, "scout");
    EXPECT_EQ(items[1]->entityId, "fox");
    // Starts at 3 so that the first pair compared is items 2 and 3, both unowned. The pair 1 and 2
    // crosses from owned to unowned, where rarity may go back down.
    for (std::size_t i = 3; i < items.size(); ++i) {
        const ItemConfig& a = *items[i - 1];
        const ItemConfig& b = *items[i];
        EXPECT_TRUE(a.rarity < b.rarity || (a.rarity == b.rarity && a.order <= b.order)) << a.entityId << b.entityId;
    }
}

TEST_F(OutfitScreensTest, MeleeSkinsLeaveOutUnownedLimitedEventSkinsOnly) {
    const WeaponConfig* mallet = Catalog().TryGetWeaponConfigById("mallet");
    ASSERT_NE(mallet, nullptr);
    // An unowned weapon lists nothing; an owned one lists itself first, then its skins in order.
    EXPECT_TRUE(MeleeWeaponScreen::ListedSkins(Catalog().weapons, {}, {}).empty());
    // Only the mallet's own id is passed as an owned skin, so any other limited event skin counts
    // as unowned and is left out here. Skins() is walked front to back, so the expected order is
    // the config's own.
    std::vector<std::string> expected;
    for (const WeaponConfig* skin : mallet->Skins())
        if (skin->pointOfSale != EPointOfSale::LimitedEvent)
            expected.push_back(skin->entityId);
    EXPECT_EQ(Ids(MeleeWeaponScreen::ListedSkins(Catalog().weapons, {"mallet"}, {"mallet"})), expected);
}

TEST_F(OutfitScreensTest, EachMeleeSkinShowsItsOwnRatingsOutOfEight) {
    UI().Show<MeleeWeaponScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    auto& screen = dynamic_cast<MeleeWeaponScreen&>(UI().ComponentOf<MeleeWeaponScreen>());
    // Two cards are needed for the loop to show that selecting changes the bars; a single card
    // could pass on values set when the screen opened.
    ASSERT_GE(screen.Cards().size(), 2u);
    // Reads one rating row as its label text and the fill of its bar. The name is part of the
    // object path, so Damage is looked up at Details/Ratings/Damage.
    const auto rating = [&screen](std::string_view name) {
        GameObject& bar = *screen.Object().FindChild(fmt::format("Details/Ratings/{}", name));
        return std::pair{std::string(bar.FindChild("Value")->Require<Label>().Text()),
                         bar.FindChild("Bar/Fill")->Require<Image>().FillAmount()};
    };
    for (const Ref<ItemCard>& card : screen.Cards()) {
        // No frame runs between this call and the checks below, so selecting a card has to update
        // the labels and bars before it returns.
        screen.OnSelectCard(*card);
        const auto& skin = *card->Item()->As<WeaponConfig>();
        SCOPED_TRACE(skin.entityId);
        for (const auto& [name, value] :
             {std::pair{"Damage", skin.specDamage}, {"FireRate", skin.specFireRate}, {"Range", skin.specRange}}) {
            const auto [text, fill] = rating(name);
            EXPECT_EQ(text, std::to_string(value)) << name;
            // The cast comes before the division because the values are whole numbers: a rating of
            // 6 has to fill 0.75 of the bar, where integer division would give 0.
            EXPECT_FLOAT_EQ(fill, static_cast<float>(value) / 8) << name;
        }
    }
}

TEST_F(OutfitScreensTest, BuyingChargesOnceAndEquipsAtOnce) {
    meta::Resources().AddResource(EResourceType::Gold, 50000, "test");
    // Read after the grant, so that the later difference holds only what the purchase took.
    const int before = Profile().Gold.Value();
    auto& screen = dynamic_cast<CharacterScreen&>(UI().Show<ICharacterScreen>(/*instantly=*/true));
    RunSeconds(0.5);
    const ItemConfig* farmer = Catalog().TryGetCharacterConfigById("farmer");
    ASSERT_NE(farmer, nullptr);
    ItemCard* card = nullptr;
    // Looks through the screen's objects for the card whose item is the catalog's own config
    // object, compared by address and not by id. BuyItem works on the selection, so this card must
    // be found and selected before buying.
    screen.Object().ForEachObject([&](GameObject& object) {
        if (auto* found = object.Find<ItemCard>(); found && found->Item() == farmer)
            card = found;
    });
    ASSERT_NE(card, nullptr);
    screen.OnSelectCard(*card);
    BuyAndConfirm(screen);
    EXPECT_EQ(Profile().CurrentCharacterId.Value(), "farmer");
    const int paid = before - Profile().Gold.Value();
    EXPECT_GT(paid, 0);
    // A second press on an owned character costs nothing and asks nothing.
    screen.BuyItem();
    RunSeconds(0.5);
    EXPECT_FALSE(UI().IsShown<IConfirmPurchasedWindow>());
    // The total spent since the start is still the first payment, so the second press took
    // nothing, even silently.
    EXPECT_EQ(before - Profile().Gold.Value(), paid);
}

TEST_F(OutfitScreensTest, GliderCardsKnowTheirGliderAndLeaveNoModelBehindOnceTheScreenIsLeft) {
    UI().Show<FlyGadgetScreen>(/*instantly=*/true);
    auto& screen = dynamic_cast<FlyGadgetScreen&>(UI().ComponentOf<FlyGadgetScreen>());
    ASSERT_TRUE(RunUntil(
        [&screen] {
            // The models may take some frames to appear, so this is polled with a limit. The check
            // for an empty list is needed because all_of is true for an empty range and would end
            // the wait before any card exists.
            return !screen.Cards().empty() &&
                   std::ranges::all_of(screen.Cards(), [](const Ref<ItemCard>& card) { return card->PreviewObject(); });
        },
        3));
    std::vector<Ref<GameObject>> models;
    for (const Ref<ItemCard>& card : screen.Cards()) {
        auto* glider = dynamic_cast<FlyGadgetPreviewDisplay*>(card.Get());
        ASSERT_NE(glider, nullptr);
        ASSERT_NE(glider->SkinConfig(), nullptr);
        // Compared by address: the skin's origin has to be the very config object that the card
        // reports as its glider, not an equal copy.
        EXPECT_EQ(&glider->SkinConfig()->Origin(), glider->FlyGadgetConfig());
        // Held as Ref and not as plain pointers, because the check after leaving asks whether the
        // object is gone; a Ref then reads as null, where a plain pointer would dangle.
        models.emplace_back(card->PreviewObject());
    }

    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    // Two frames pass so that leaving the screen can finish destroying the card models.
    RunFrames(2);
    for (const Ref<GameObject>& model : models)
        EXPECT_EQ(model.Get(), nullptr) << "a card's model outlives the screen";
}

TEST_F(OutfitScreensTest, GlidersListEverySkinOfAnOwnedGliderOnly) {
    const SkydiveGadgetConfig* glider = Catalog().TryGetSkydiveGadgetConfigById("glider");
    ASSERT_NE(glider, nullptr);
    // An owned skin of a glider that is not owned gives no card.
    EXPECT_TRUE(FlyGadgetScreen::ListedSkins(Catalog().skydiveGadgets, {}, {"glider_parasol"}).empty());
    // There is no filter by point of sale here, unlike the melee list: once the glider is owned,
    // each of its skins is expected, in config order, though only one skin id is passed as owned.
    std::vector<std::string> expected;
    for (const SkydiveGadgetConfig* skin : glider->Skins())
        expected.push_back(skin->entityId);
    EXPECT_EQ(Ids(FlyGadgetScreen::ListedSkins(Catalog().skydiveGadgets, {"glider"}, {"glider"})), expected);
}

TEST_F(OutfitScreensTest, FirearmsLeaveOutMeleeAndKeepTheirOrderAndSkinsGoByRarity) {
    // Four owned ids go in and three come out, since the mallet is a melee weapon.
    const std::vector<const WeaponConfig*> firearms =
        FirearmWeaponScreen::OwnedFirearms(Catalog().weapons, {"mallet", "smg", "rifle", "shotgun"});
    // An ASSERT, because the first firearm is dereferenced further down to read its skins.
    ASSERT_EQ(firearms.size(), 3u);
    for (std::size_t i = 0; i < firearms.size(); ++i) {
        EXPECT_NE(firearms[i]->weaponCategory, EWeaponCategory::Melee);
        if (i > 0)
            EXPECT_LE(firearms[i - 1]->order, firearms[i]->order);
    }
    const std::vector<const ItemConfig*> skins = FirearmWeaponScreen::SkinsByRarity(*firearms[0]);
    // Equal sizes show that sorting drops no skin; the loop below then allows equal neighbours, as
    // several skins can share a rarity.
    ASSERT_EQ(skins.size(), firearms[0]->Skins().size());
    for (std::size_t i = 1; i < skins.size(); ++i)
        EXPECT_LE(skins[i - 1]->rarity, skins[i]->rarity);
}

TEST_F(OutfitScreensTest, WheelItemsListOwnedFirstByRarityAndHideUnownedLimitedOnes) {
    EmotionConfig rareOwned, commonOwned, epic, limited, limitedOwned;
    // The entries are listed out of order on purpose of the check: neither ownership nor rarity is
    // sorted yet, so the result cannot come from leaving the input as it is.
    const std::pair<EmotionConfig*, std::pair<const char*, ERarityType>> items[] = {
        {&rareOwned, {"e_rare_owned", ERarityType::Rare}},
        {&epic, {"e_epic", ERarityType::Epic}},
        {&limited, {"e_limited", ERarityType::Common}},
        {&commonOwned, {"e_common_owned", ERarityType::Common}},
        {&limitedOwned, {"e_limited_owned", ERarityType::Legendary}},
    };
    // The catalog holds pointers to the local configs above, which therefore have to live until
    // the list has been compared.
    std::vector<const ItemConfig*> catalog;
    for (const auto& [item, look] : items) {
        item->entityId = look.first;
        item->rarity = look.second;
        catalog.push_back(item);
    }
    limited.pointOfSale = limitedOwned.pointOfSale = EPointOfSale::LimitedEvent;
    const IdList owned{"e_rare_owned", "e_common_owned", "e_limited_owned"};
    // Ownership outranks rarity: the owned Legendary comes before the unowned Epic. Within the
    // owned group the order is Common, Rare, Legendary. The unowned limited item is missing
    // although it is Common, while the owned limited one stays.
    EXPECT_EQ(Ids(WheelItemScreen::SortedItems(catalog, owned)),
              (std::vector<std::string>{"e_common_owned", "e_rare_owned", "e_limited_owned", "e_epic"}));
}

TEST_F(OutfitScreensTest, ABoughtEmoteIsOwnedAndChargedOnceButNotPutInTheWheel) {
    meta::Resources().AddResource(EResourceType::Gold, 50000, "test");
    const int before = Profile().Gold.Value();
    // A copy taken before the purchase, so that the comparison at the end sees the wheel as it was
    // and not the live profile value.
    const IdList wheel = Profile().EquippedEmotions.Value().emotionsIds;
    auto& screen = UI().Show<EmotionScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    ItemCard* card = nullptr;
    for (const Ref<ItemCard>& each : screen.Cards())
        if (each->Item()->entityId == "e_clap")
            card = each.Get();
    ASSERT_NE(card, nullptr);
    screen.OnSelectCard(*card);
    BuyAndConfirm(screen);
    // A second press once the emote is owned. The gold is compared with exactly one price below,
    // so a second charge would show up there.
    screen.BuyItem();
    const IdList& owned = Profile().AvailableEmotions.Value().emotionsIds;
    EXPECT_NE(std::ranges::find(owned, "e_clap"), owned.end());
    EXPECT_EQ(before - Profile().Gold.Value(), card->Item()->price);
    EXPECT_EQ(Profile().EquippedEmotions.Value().emotionsIds, wheel);
    // The screen opens again on the emote chosen last.
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    UI().Show<EmotionScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    // The same reference is used after leaving and reopening, so this relies on the screen
    // component being kept and shown again. The null check comes first because the next line
    // dereferences the item.
    ASSERT_NE(screen.SelectedItem(), nullptr);
    EXPECT_EQ(screen.SelectedItem()->entityId, "e_clap");
}

} // namespace
} // namespace game
