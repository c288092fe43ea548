/*
 * Checks the lobby's text rules and the widgets that show or change the player's profile. The text
 * tests call plain functions and need no running game; the others share a fixture that brings the
 * game to the lobby. There a test sets a profile value or presses a widget, runs frames so that
 * the screen catches up, and reads what is shown. Some widgets are found by path on the real main
 * menu, others are built from a few lines of YAML.
 */
#include "game/app/api/config.h"
#include "game/data/api/character_config.h"
#include "game/data/api/entity_libary_config.h"
#include "game/meta/api/daily_reward_system.h"
#include "game/meta/api/free_chests_system.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/daily_reward/daily_reward_screen.h"
#include "game/ui/lobby/widgets/lobby_counters.h"
#include "game/ui/lobby/widgets/main_menu_widgets.h"
#include "game/ui/lobby/widgets/profile_widgets.h"
#include "game/ui/store/api/store_windows.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_inspector.h"

namespace game {
namespace {

// Below 1000 the number stays as it is. From there it is divided, rounded to one decimal and
// stripped of a zero decimal: 12345 gives 12.3K, 1950 goes from 1.95 up to 2K, and 1049 goes from
// 1.049 down to 1K.
TEST(LobbyTexts, BigNumbersShortenToOneDecimal) {
    const std::pair<int, std::string_view> cases[] = {{0, "0"},     {950, "950"},     {999, "999"},
                                                      {1000, "1K"}, {2500, "2.5K"},   {12345, "12.3K"},
                                                      {1950, "2K"}, {100000, "100K"}, {1049, "1K"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ConvertBigIntValueToSmallFormat(1000, value), text) << value;
}

// Chests are counted with an x, while gold and cards are added with a plus.
TEST(LobbyTexts, CalendarAmountsMarkChestsWithTimes) {
    EXPECT_EQ(DailyRewardAmountText({DailyRewardType::CommonChest, 2}), "x2");
    EXPECT_EQ(DailyRewardAmountText({DailyRewardType::LegendaryChest, 1}), "x1");
    EXPECT_EQ(DailyRewardAmountText({DailyRewardType::Gold, 500}), "+500");
    EXPECT_EQ(DailyRewardAmountText({DailyRewardType::RareCards, 3}), "+3");
}

// A refused character comes back as zero. The accepted accented letters lie in U+00C0 to U+00FF,
// and the sign × passes because it sits among them; ¿ at U+00BF and ą at U+0105 fall just outside.
// The Arabic digit shows that digits are not limited to 0 to 9.
TEST(NicknameFilter, TakesLatinLettersPunctuationAndDigits) {
    const std::pair<char32_t, bool> cases[] = {
        {U'a', true},  {U'Z', true},  {U'é', true},  {U'Ñ', true},  {U'ß', true},   {U'×', true},
        {U'7', true},  {U'_', true},  {U'~', true},  {U'\\', true}, {U'"', true},   {U'٣', true},
        {U' ', false}, {U'Ж', false}, {U'¿', false}, {U'ą', false}, {U'\n', false}, {U'😀', false},
    };
    for (const auto& [character, allowed] : cases)
        EXPECT_EQ(LatinInputOnlyValidator::ValidateInput("", 0, character), allowed ? character : U'\0')
            << static_cast<std::uint32_t>(character);
}

class LobbyWidgets : public GameTest {
protected:
    LobbyWidgets() {
        LaunchToLobby();
        RunSeconds(1);
    }

    // Also brings the main menu back when another screen, such as the calendar that opens by
    // itself, has taken its place.
    void ShowMainMenu() {
        UI().Show<IMainMenuScreen>(/*instantly=*/true);
        RunFrames(2);
    }

    template <typename T>
    static T& OnMainMenu(std::string_view path) {
        // Only visible elements are searched, so ShowMainMenu has to come first and the path must
        // not lead to something hidden.
        return FindVisibleElement(fmt::format("MainMenuScreen/{}", path)).value().object->template Require<T>();
    }
};

TEST_F(LobbyWidgets, ANicknameIsSavedWithoutItsTagsAndABlankOneIsRefused) {
    ShowMainMenu();
    UserInfoDisplay& editor = OnMainMenu<UserInfoDisplay>("Profile");
    InputField& field = OnMainMenu<InputField>("Profile/Nickname");
    const std::string before = Profile().Nickname.Value();

    // Tags are removed and the rest is trimmed for the blank test, so all three come out empty; "<
    // b >" counts as a tag despite its spaces.
    for (const std::string_view blank : {"   ", "<i></i>", "< b >"}) {
        // Puts the blank text in the field first, so that finding the old name there afterwards
        // proves the editor restored it.
        field.SetTextSilently(blank);
        editor.OnSubmit(std::string(blank));
        EXPECT_EQ(Profile().Nickname.Value(), before) << blank;
        EXPECT_EQ(field.Text(), before) << blank;
    }
    editor.OnSubmit("<b>Ann</b>");
    EXPECT_EQ(Profile().Nickname.Value(), "Ann");
    EXPECT_EQ(field.Text(), "Ann");
    // Only the blank test trims.
    editor.OnSubmit(" Ann ");
    EXPECT_EQ(Profile().Nickname.Value(), " Ann ");
}

TEST_F(LobbyWidgets, APurchasedPremiumCrownsTheAvatarAtOnceAndGildsTheNicknameOnTheNextShowing) {
    Profile().PremiumPurchased.Set(false);
    ShowMainMenu();
    const Label& nickname = OnMainMenu<Label>("Profile/Nickname/Line/Text");
    EXPECT_FALSE(FindVisibleElement("MainMenuScreen/Profile/Avatar/Premium"));
    const Color normal = nickname.GetColor();

    Profile().PremiumPurchased.Set(true);
    RunFrame();
    EXPECT_TRUE(FindVisibleElement("MainMenuScreen/Profile/Avatar/Premium"));
    EXPECT_EQ(nickname.GetColor(), normal) << "the editor keeps its look while it is shown";

    // Another screen has to replace the main menu, or the next call would not be a new showing and
    // the colour would not be chosen again.
    UI().Show<IDailyRewardScreen>(/*instantly=*/true);
    RunFrames(2);
    ShowMainMenu();
    EXPECT_EQ(nickname.GetColor(), (Color{251 / 255.0f, 209 / 255.0f, 0, 1}));
}

TEST_F(LobbyWidgets, CountersStandStillWhileLockedAndCountUpAfter) {
    ShowMainMenu();
    CurrencyAmountDisplay& gold = OnMainMenu<CurrencyAmountDisplay>("Currencies/Gold");
    const int start = Profile().Gold.Value();
    EXPECT_EQ(gold.ShownValue(), start);

    // The lock is static, shared by all counters, so it has to be released again. Only EXPECT
    // checks stand in between; they carry on after a failure, so the release is reached.
    CurrencyAmountDisplay::SetLockListenEvents(true);
    Profile().Gold.Set(start + 250);
    // As long as the whole count takes below, 0.5 and then 1 second, so an unlocked counter would
    // have finished by now.
    RunSeconds(1.5);
    EXPECT_EQ(gold.ShownValue(), start) << "a reward window holds the counter";

    CurrencyAmountDisplay::SetLockListenEvents(false);
    RunSeconds(0.5);
    EXPECT_GT(gold.ShownValue(), start);
    EXPECT_LT(gold.ShownValue(), start + 250) << "it counts up rather than jumps";
    RunSeconds(1);
    EXPECT_EQ(gold.ShownValue(), start + 250);

    // A counter shown again goes on from what it last showed.
    UI().Show<IDailyRewardScreen>(/*instantly=*/true);
    RunFrames(2);
    // Changed while the counter is off screen, so the count from 250 to 400 above the start can
    // only be seen after the return.
    Profile().Gold.Set(start + 400);
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
    RunSeconds(0.5);
    EXPECT_GT(gold.ShownValue(), start + 250);
    EXPECT_LT(gold.ShownValue(), start + 400);
}

TEST_F(LobbyWidgets, TheRankBadgeCountsTheExperienceWithinTheRankRoundedUpAndFollowsIt) {
    // Between the thresholds 6150 and 7350 of the ladder: 1200 to go through.
    Profile().Exp.Set(6500.5f);
    ShowMainMenu();
    const Label& text = OnMainMenu<Label>("Profile/Rank/Bar/Text");
    const Image& fill = OnMainMenu<Image>("Profile/Rank/Bar/Fill");
    // 6500.5 - 6150 = 350.5 is shown as 351, but the fill uses the unrounded 350.5. The tolerance
    // is tight enough to tell the two apart, as they differ by about 0.0004 of the bar.
    EXPECT_EQ(text.Text(), "351/1.2K");
    EXPECT_NEAR(fill.FillAmount(), 350.5 / 1200, 1e-4);
    EXPECT_TRUE(FindVisibleElement("MainMenuScreen/Profile/Rank/Badge/Dot")) << "the ranks below wait to be claimed";

    // 850.25 becomes 851, which rounding to the nearest would make 850, so this value proves the
    // rounding up.
    Profile().Exp.Set(7000.25f);
    RunFrame();
    EXPECT_EQ(text.Text(), "851/1.2K");
    EXPECT_NEAR(fill.FillAmount(), 850.25 / 1200, 1e-4);
}

TEST_F(LobbyWidgets, TheDueDayPaysOnceAndTheCalendarMovesOn) {
    DailyRewardSystem& calendar = Game::CoreHandle().DailyRewardSystem();
    ASSERT_TRUE(calendar.HasUnclaimedRewardToday());
    // Days count from 1 and the lists from 0: with day 4 claimed last, day 5 is due and sits at
    // index 4. Index day is therefore tomorrow's card.
    const int day = Profile().DailyRewardLastDayClaimedReward.Value() + 1;
    const DailyRewardConfig& config = Game::Config().dailyRewardMonthConfig->allDailyRewardConfig.at(day - 1);
    // The payment is checked on the gold balance, so the due day has to pay gold.
    ASSERT_EQ(config.rewards.front().resourceType, DailyRewardType::Gold);

    // The lobby opens the calendar by itself while a day is due.
    ASSERT_TRUE(RunUntil([] { return UI().IsActiveScreen<IDailyRewardScreen>(); }));
    const std::vector<DailyRewardDisplay*> cards = FindVisibleElement("DailyRewardScreen/Window/Days/Viewport/Content")
                                                       .value()
                                                       .object->FindAllInDescendants<DailyRewardDisplay>();
    ASSERT_EQ(cards.size(), Game::Config().dailyRewardMonthConfig->allDailyRewardConfig.size());
    DailyRewardDisplay& card = *cards.at(day - 1);
    EXPECT_EQ(card.DayState(), DailyRewardDayState::Today);
    EXPECT_EQ(cards.at(day)->DayState(), DailyRewardDayState::Future);
    const int gold = Profile().Gold.Value();
    card.Click();
    RunFrames(2);
    EXPECT_EQ(Profile().Gold.Value(), gold + config.rewards.front().amount);
    EXPECT_TRUE(card.IsClaimed());
    EXPECT_FALSE(calendar.HasUnclaimedRewardToday());
    card.Click();
    RunFrames(2);
    EXPECT_EQ(Profile().Gold.Value(), gold + config.rewards.front().amount) << "a received day pays no more";
}

TEST_F(LobbyWidgets, APremiumChestOpensFreeOnlyForPremiumAndOtherwiseLeadsToWhereItCanBeHad) {
    // A chest cut down to what the widget needs: the names in its fields are paths to the children
    // below, and the dot is the chest object itself.
    GameObject& root = InstantiateYaml(R"(
Canvas: {}
children:
  Chest:
    Image: {}
    Button: {}
    AdTimedChest:
      {rarity: Epic, btnOpenChest: ., txtTimer: Locked/Timer, imageFilledProgressBar: Locked/Fill, lockedState: Locked,
       txtAdReadyOutput: Ready, txtPrice: Price}
    children:
      Locked:
        children:
          Timer: {Label: {}}
          Fill: {Image: {}}
      Ready: {Label: {}}
      Price: {Label: {}}
)");
    RunFrame();
    GameObject& chest = *Ref<GameObject>(root.FindChild("Chest"));
    const auto shown = [&](std::string_view child) { return Ref<GameObject>(chest.FindChild(child))->IsActiveSelf(); };
    IFreeChestsSystem& freeChests = Game::CoreHandle().FreeChestsSystem();
    ASSERT_EQ(freeChests.GetChestType(ERarityType::Epic), FreeChestType::Premium);

    Profile().PremiumPurchased.Set(false);
    RunFrames(2);
    EXPECT_FALSE(shown("Locked"));
    EXPECT_TRUE(shown("Price"));
    chest.Require<AdTimedChest>().OnBtnOpenChest();
    RunFrames(2);
    EXPECT_TRUE(UI().IsShown<IPremiumWindow>()) << "without premium the chest offers premium";
    EXPECT_FALSE(UI().IsShown<IRewardWindow>());
    // Closed so that the later window checks start from a clear screen.
    UI().Hide<IPremiumWindow>(/*instantly=*/true);

    Profile().PremiumPurchased.Set(true);
    RunFrames(2);
    ASSERT_TRUE(freeChests.IsReady(ERarityType::Epic));
    EXPECT_TRUE(shown("Price"));
    chest.Require<AdTimedChest>().OnBtnOpenChest();
    RunFrames(2);
    EXPECT_TRUE(UI().IsShown<IRewardWindow>()) << "a premium player opens it at once";
    // Opening the chest starts its cooldown, which swaps the price for the locked state.
    EXPECT_FALSE(freeChests.IsReady(ERarityType::Epic));
    EXPECT_TRUE(shown("Locked"));
    EXPECT_FALSE(shown("Price"));
    UI().Hide<IRewardWindow>(/*instantly=*/true);

    // Premium is still on, so the cooldown alone sends this press to the shop.
    chest.Require<AdTimedChest>().OnBtnOpenChest();
    RunFrames(2);
    EXPECT_TRUE(UI().IsActiveScreen<IShopScreen>()) << "while it cools down, the shop sells it";
    EXPECT_FALSE(UI().IsShown<IRewardWindow>());
}

TEST_F(LobbyWidgets, TheCharacterSwitcherWrapsAroundTheCatalog) {
    GameObject& root = InstantiateYaml(R"(
Canvas: {}
children:
  Switcher:
    CharacterSwitcherDisplay: {btnNextCharacter: Next, btnPrevCharacter: Prev}
    children:
      Next: {template: SecondaryButton}
      Prev: {template: SecondaryButton}
)");
    RunFrame();
    auto& switcher = Ref<GameObject>(root.FindChild("Switcher"))->Require<CharacterSwitcherDisplay>();
    const auto& characters = Game::Config().entityLibary->characters;
    // Starts at the last entry, so one step forward has to wrap to the first and one step back has
    // to return.
    Profile().CurrentCharacterId.Set(characters.back()->entityId);
    switcher.Step(+1);
    EXPECT_EQ(Profile().CurrentCharacterId.Value(), characters.front()->entityId);
    switcher.Step(-1);
    EXPECT_EQ(Profile().CurrentCharacterId.Value(), characters.back()->entityId);
    Profile().CurrentCharacterId.Set("nobody");
    switcher.Step(+1);
    EXPECT_EQ(Profile().CurrentCharacterId.Value(), "nobody") << "an unknown character is left as it is";
}

} // namespace
} // namespace game
