/*
 * Checks the marks, clicks and preview models of the collection's item cards. Each test builds a
 * small card from YAML, binds it to an item from the real catalog, and then changes the profile,
 * clicks the card or switches its object off. What the card shows is read from its named child
 * objects, and what it tells others from its click events.
 */
#include "game/app/api/config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/cards_system.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/collection/item_cards.h"
#include "platform/scene/template.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

/// A bare card of each kind, with the marks that the kind reads.
class ItemCardsTest : public GameTest {
protected:
    ItemCardsTest() {
        // The cards read the current profile and the cards system, so the game is started up to
        // the lobby even though no screen is opened.
        LaunchToLobby();
        RunSeconds(1);
    }

    template <typename Card>
    static Card& Make() {
        // Doubled braces come out as single ones; the one plain pair takes the name of the
        // component. The children begin inactive, so a mark that is seen active was switched on by
        // the card.
        const std::string yaml = fmt::format(R"(
rect: [180, 220]
Button: {{}}
{}: {{goSelectedFrame: Selected, goLockState: Lock, canBuyState: CanBuy, imgAvatar: Picture}}
children:
  Selected: {{active: false}}
  Lock: {{active: false}}
  CanBuy: {{active: false}}
  Picture: {{rect: {{}}, Image: {{}}}}
)",
                                             TypeName<Card>());
        // `template` is needed because the type searched for depends on the parameter of this
        // function.
        return *InstantiateYaml(yaml).template Find<Card>();
    }
    /// A card that places its item's model on a stage of its own.
    template <typename Card>
    static Card& MakeWithStage() {
        const std::string yaml = fmt::format(R"(
rect: [180, 220]
Button: {{}}
{}: {{goSelectedFrame: Selected, parentForPreviewModel: Stage}}
children:
  Selected: {{active: false}}
  Stage: {{}}
)",
                                             TypeName<Card>());
        return *InstantiateYaml(yaml).template Find<Card>();
    }
    // Declared without a general body: a card kind that has no specialization below compiles here
    // but fails to link.
    template <typename Card>
    static std::string_view TypeName();

    static void Click(Component& card) { card.Object().Find<Button>()->Click(); }
    // Reads the child's own switch, so the result does not depend on whether its parents are
    // active.
    static bool Shown(Component& card, std::string_view child) {
        return card.Object().FindChild(child)->IsActiveSelf();
    }
    static const CharacterConfig& Character(std::string_view id) {
        return *Game::Config().entityLibary->TryGetCharacterConfigById(id);
    }
};

template <>
std::string_view ItemCardsTest::TypeName<CharacterPreviewDisplay>() {
    return "CharacterPreviewDisplay";
}
template <>
std::string_view ItemCardsTest::TypeName<BoosterPreviewDisplay>() {
    return "BoosterPreviewDisplay";
}
template <>
std::string_view ItemCardsTest::TypeName<MeleeWeaponPreviewDisplay>() {
    return "MeleeWeaponPreviewDisplay";
}
template <>
std::string_view ItemCardsTest::TypeName<FlyGadgetPreviewDisplay>() {
    return "FlyGadgetPreviewDisplay";
}
template <>
std::string_view ItemCardsTest::TypeName<EmotionsPreviewDisplay>() {
    return "EmotionsPreviewDisplay";
}

TEST_F(ItemCardsTest, ACharacterCardFollowsTheCurrentCharacterAndIsClickedEvenWhenMarked) {
    const std::string current = Profile().CurrentCharacterId.Value();
    auto& card = Make<CharacterPreviewDisplay>();
    card.Bind(Character(current), /*isPurchased=*/true);
    EXPECT_TRUE(card.IsSelected());
    EXPECT_FALSE(Shown(card, "Lock"));
    int clicks = 0;
    card.OnClickEvent.Add(&card, [&](ItemCard&) { ++clicks; });
    Click(card);
    EXPECT_EQ(clicks, 1);

    // Picks an id that differs from the current one, whichever character the new player has.
    const std::string other = current == "farmer" ? "ranger" : "farmer";
    // The card is not bound again here: the change in the profile alone must take its mark away.
    Profile().CurrentCharacterId.SetValue(other, true, false);
    EXPECT_FALSE(card.IsSelected());
    // One that is not purchased is never marked and wears its lock.
    card.Bind(Character(other), /*isPurchased=*/false);
    // This character is the current one by now, so it is the missing purchase that keeps the mark
    // off.
    EXPECT_FALSE(card.IsSelected());
    EXPECT_TRUE(Shown(card, "Lock"));
}

TEST_F(ItemCardsTest, ABoosterCardIsForSaleOnceItsCollectionCardIsUnlockedAndLockedBefore) {
    auto& card = Make<BoosterPreviewDisplay>();
    const CharacterConfig& mechanic = Character("mechanic");
    // Guards the first half of the test: had the card been unlocked from the start, the lock would
    // prove nothing.
    ASSERT_FALSE(Game::CoreHandle().CardsSystem().CardIsUnlocked(mechanic.entityId));
    card.Bind(mechanic, /*isPurchased=*/false);
    EXPECT_TRUE(Shown(card, "Lock"));
    EXPECT_FALSE(Shown(card, "CanBuy"));
    Game::CoreHandle().CardsSystem().Add(mechanic.entityId, 1);
    // The item is still not purchased; only the unlocking differs from the first bind, and it
    // turns the lock into an offer.
    card.Bind(mechanic, /*isPurchased=*/false);
    EXPECT_FALSE(Shown(card, "Lock"));
    EXPECT_TRUE(Shown(card, "CanBuy"));
}

TEST_F(ItemCardsTest, AnEmotionCardTellsItsPlaceOnceAndForgetsItsListenersWhenReleased) {
    auto& card = Make<EmotionsPreviewDisplay>();
    // The place given here is the one the event must report, so 3 is expected in the list below.
    card.Bind(3, *Game::Config().entityLibary->emotions.front());
    std::vector<int> places;
    card.OnPlaceClickEvent.Add(&card, [&](int place, PlacedItemCard& clicked) {
        EXPECT_EQ(&clicked, &card);
        places.push_back(place);
    });
    Click(card);
    card.MarkAsSelected(true);
    // A marked card does not tell its place again, which leaves a single entry after two clicks.
    Click(card);
    EXPECT_EQ(places, std::vector<int>{3});
    // The mark is taken off before the release. Otherwise the last click could be ignored because
    // of the mark, and would not show that the listener is gone.
    card.MarkAsSelected(false);
    // Switching the object off releases the card and drops its listeners; switching it on again
    // does not bring them back.
    card.Object().SetActive(false);
    card.Object().SetActive(true);
    Click(card);
    EXPECT_EQ(places, std::vector<int>{3});
}

TEST_F(ItemCardsTest, AMeleeCardKeepsItsModelWhenReleasedAndAGliderCardDropsIt) {
    const EntityLibaryConfig& catalog = *Game::Config().entityLibary;
    // Takes the first melee weapon of the catalog, so the test does not depend on a certain id.
    const auto melee = std::ranges::find_if(
        catalog.weapons, [](const WeaponConfig* weapon) { return weapon->weaponCategory == EWeaponCategory::Melee; });
    ASSERT_NE(melee, catalog.weapons.end());
    ASSERT_FALSE(catalog.skydiveGadgets.empty());
    const SkydiveGadgetConfig& glider = *catalog.skydiveGadgets.front();

    auto& meleeCard = MakeWithStage<MeleeWeaponPreviewDisplay>();
    auto& gliderCard = MakeWithStage<FlyGadgetPreviewDisplay>();
    // The weapon stands in for its own skin as well, as its free skin has the same id.
    meleeCard.Bind(**melee, **melee);
    gliderCard.Bind(glider, glider, /*owned=*/true);
    // The models are given a few frames to appear after the bind.
    RunFrames(3);
    GameObject* meleeModel = meleeCard.PreviewObject();
    ASSERT_NE(meleeModel, nullptr);
    ASSERT_NE(gliderCard.PreviewObject(), nullptr);

    meleeCard.Object().SetActive(false);
    gliderCard.Object().SetActive(false);
    // A frame passes so that a model dropped on release is really gone before the check.
    RunFrames(1);
    EXPECT_EQ(meleeCard.PreviewObject(), meleeModel) << "a released melee card keeps its model until its next bind";
    EXPECT_EQ(gliderCard.PreviewObject(), nullptr);

    // Binding again replaces the model: one model stands on the card.
    meleeCard.Object().SetActive(true);
    meleeCard.Bind(**melee, **melee);
    RunFrames(3);
    ASSERT_NE(meleeCard.PreviewObject(), nullptr);
    // Counts what stands on the stage rather than asking the card, so the old model left beside
    // the new one would be noticed.
    EXPECT_EQ(meleeCard.Object().FindChild("Stage")->Children().size(), 1u);
}

} // namespace
} // namespace game
