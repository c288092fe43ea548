/*
 * Gives code compile-time names for the clips that it asks IAudioManager to play, so a mistyped
 * identifier fails to build, where a mistyped string would only be logged and play nothing. Sounds
 * and music have a namespace each, closed by a `k_all` array that repeats its constants for the
 * checks against the audio list. The strings are the link to that list: an identifier can be
 * renamed on its own, but a string has to change together with the clip's name. A new name takes
 * two edits, the constant and its entry in `k_all`, and the compiler does not notice when the
 * second is forgotten.
 */
#pragma once

#include <string_view>

// The names of the audio list's clips that code plays.
namespace game::Audio {

namespace Sounds {

// These are views of string literals, which live as long as the program, so a view may be kept or
// passed on without copying the text. Being constexpr at namespace scope, each has internal
// linkage, and the header can be included anywhere without a definition in a source file.
constexpr std::string_view Click = "click";
constexpr std::string_view HeadshotHitmarker = "headshot_hitmarker";
constexpr std::string_view SliderStep = "slider_step";
constexpr std::string_view Countdown = "countdown";
constexpr std::string_view BlueAreaReductionSignal = "blue_area_reduction_signal";
// The capitals belong to the clip's name and have to stay, although the names around this one are
// in lower case. A string_view compares character by character, so "platforma_off" would be
// another name.
constexpr std::string_view PlatformaOff = "Platforma_Off";
constexpr std::string_view NachaloMatcha = "Nachalo_Matcha";
constexpr std::string_view WinScreenDie = "win_screen_die";
constexpr std::string_view WinScreenList = "win_screen_list";
constexpr std::string_view WinScreenTitleLogo = "win_screen_title_logo";
constexpr std::string_view BackHome = "back_home";
constexpr std::string_view SkinChange = "skin_change";
constexpr std::string_view ReplenishMoney = "replenish_money";
constexpr std::string_view SelectSkinGun = "select_skin_gun";
// An identifier joins the parts of the string between underscores, and a part that starts with a
// digit gets a C in front: "in_game_1_vs_1_mode_start" becomes InGameC1VsC1ModeStart, and
// "in_game_30_seconds_left_to_end" becomes InGameC30SecondsLeftToEnd.
constexpr std::string_view InGameC1VsC1ModeStart = "in_game_1_vs_1_mode_start";
constexpr std::string_view InGameC30SecondsLeftToEnd = "in_game_30_seconds_left_to_end";
constexpr std::string_view InGameBattleRoyalModeStart = "in_game_battle_royal_mode_start";
constexpr std::string_view InGameBetterLuckNextTime = "in_game_better_luck_next_time";
constexpr std::string_view InGameEliminationConfirmed = "in_game_elimination_confirmed";
constexpr std::string_view InGameEnemyDownKeepGoing = "in_game_enemy_down_keep_going";
constexpr std::string_view InGameGetReadyToJump = "in_game_get_ready_to_jump";
// Here the string has "head_shot" in two parts, hence HeadShot, while the hitmarker and badge
// names have "headshot" in one, hence Headshot. They are different clips' names, so a search for
// one spelling misses the others.
constexpr std::string_view InGameHeadShot = "in_game_head_shot";
constexpr std::string_view InGameHeadShotNice = "in_game_head_shot_nice";
constexpr std::string_view InGameOneLess = "in_game_one_less";
constexpr std::string_view InGameYouAreChampion = "in_game_you_are_champion";
constexpr std::string_view InGameYouAreDefeated = "in_game_you_are_defeated";
constexpr std::string_view InGameYourTeamLoses = "in_game_your_team_loses";
constexpr std::string_view InGameYourTeamWins = "in_game_your_team_wins";
constexpr std::string_view InGameZoneIsShrinking = "in_game_zone_is_shrinking";
constexpr std::string_view ClickToUseKit = "click_to_use_kit";
constexpr std::string_view BuyGold = "buy_gold";
constexpr std::string_view BuyRuby = "buy_ruby";
constexpr std::string_view BannerVictory = "banner_victory";
constexpr std::string_view ClickToUseKitError = "click_to_use_kit_error";
constexpr std::string_view UnlockCharacter = "unlock_character";
constexpr std::string_view HeadshotKillHitmarker = "headshot_kill_hitmarker";
constexpr std::string_view Hitmarker = "hitmarker";
constexpr std::string_view DoubleKillBadge = "double_kill_badge";
constexpr std::string_view EliminationBadge = "elimination_badge";
constexpr std::string_view GodlikeBadge = "godlike_badge";
constexpr std::string_view HeadshotBadge = "headshot_badge";
constexpr std::string_view KillingSpreeBadge = "killing_spree_badge";
constexpr std::string_view MonsterKillBadge = "monster_kill_badge";
constexpr std::string_view QuestCompletedBadge = "quest_completed_badge";
constexpr std::string_view RampageBadge = "rampage_badge";
constexpr std::string_view UltraKillBadge = "ultra_kill_badge";
// The unlock names cover epic, legendary and rare, as do the purchase names further down, while
// the chest names also have a common one. Code that picks a sound by rarity needs its own answer
// for common items here.
constexpr std::string_view UnlockItemEpic = "unlock_item_epic";
constexpr std::string_view UnlockItemLegendary = "unlock_item_legendary";
constexpr std::string_view UnlockItemRare = "unlock_item_rare";
constexpr std::string_view ClickRoulette = "Click_Roulette";
constexpr std::string_view RouletteChange = "Roulette_Change";
constexpr std::string_view RoulettePrize = "Roulette_Prize";
constexpr std::string_view SlowMotion = "slow_motion";
constexpr std::string_view InGameC2VsC2ModeStart = "in_game_2_vs_2_mode_start";
constexpr std::string_view InGameDuoRoyalModeStart = "in_game_duo_royal_mode_start";
constexpr std::string_view InGameFinalEnemy = "in_game_final_enemy";
constexpr std::string_view InGameOneLastEnemy = "in_game_one_last_enemy";
constexpr std::string_view InGamePracticeModeStart = "in_game_practice_mode_start";
constexpr std::string_view InGameQuestComplete = "in_game_quest_complete";
constexpr std::string_view Clap = "Clap";
// The dance numbers have gaps and stand out of order: 1, 2, 3, 6 and 7 exist. A name built by
// counting, such as "Dance_4", would match no constant here.
constexpr std::string_view DanceC2 = "Dance_2";
constexpr std::string_view DanceC6 = "Dance_6";
constexpr std::string_view DanceC7 = "Dance_7";
constexpr std::string_view HahaFemale = "Haha_Female";
constexpr std::string_view HahaMale = "Haha_Male";
// The double o is part of the clip's name; correcting it here alone would break the match with the
// audio list.
constexpr std::string_view Looser = "Looser";
constexpr std::string_view DanceC3 = "Dance_3";
constexpr std::string_view MuscleC1 = "Muscle_1";
constexpr std::string_view DanceC1 = "Dance_1";
constexpr std::string_view KillYou = "Kill_You";
// Capitals inside a part are not carried into the identifier: "ShowChestCommon" has no underscore,
// so it is one part and becomes Showchestcommon, while "ShowCard_long" has two and becomes
// ShowcardLong. A case-sensitive search for the identifier therefore does not find the string.
constexpr std::string_view Showchestcommon = "ShowChestCommon";
constexpr std::string_view Showchestrare = "ShowChestRare";
constexpr std::string_view Showchestepic = "ShowChestEpic";
constexpr std::string_view Showchestlegendary = "ShowChestLegendary";
constexpr std::string_view Showrewardgold = "ShowRewardGold";
constexpr std::string_view Showrewardruby = "ShowRewardRuby";
constexpr std::string_view ShowcardLong = "ShowCard_long";
constexpr std::string_view ShowcardShort = "ShowCard_short";
// The full-card names come in long and short pairs for epic, legendary and rare. The suffix is in
// lower case here, unlike that of "ShowCard_Alert" and "ShowCard_Spin".
constexpr std::string_view ShowcardepicfullLong = "ShowCardEpicFull_long";
constexpr std::string_view ShowcardepicfullShort = "ShowCardEpicFull_short";
constexpr std::string_view ShowcardlegendaryfullLong = "ShowCardLegendaryFull_long";
constexpr std::string_view ShowcardlegendaryfullShort = "ShowCardLegendaryFull_short";
constexpr std::string_view ShowcardrarefullLong = "ShowCardRareFull_long";
constexpr std::string_view ShowcardrarefullShort = "ShowCardRareFull_short";
constexpr std::string_view BannerSubs = "banner_subs";
constexpr std::string_view RangNewRang = "rang_new_rang";
constexpr std::string_view RangProgressBar = "rang_progress_bar";
constexpr std::string_view Showpurchasedreward = "ShowPurchasedReward";
constexpr std::string_view Purchasedepic = "PurchasedEpic";
constexpr std::string_view Purchasedlegendary = "PurchasedLegendary";
constexpr std::string_view Purchasedrare = "PurchasedRare";
constexpr std::string_view RouletteWin = "Roulette_Win";
constexpr std::string_view ShowcardAlert = "ShowCard_Alert";
constexpr std::string_view ShowcardSpin = "ShowCard_Spin";
constexpr std::string_view InGameDeathMatchModeStart = "in_game_death_match_mode_start";
constexpr std::string_view InGameOneToOne = "in_game_one_to_one";
// Music has a StartGame and an InGameOneToOne with the same strings as the two here. Renaming
// either clip in the audio list means changing both namespaces.
constexpr std::string_view StartGame = "start_game";
constexpr std::string_view VersusScreen = "versus_screen";
constexpr std::string_view InGameBattleBegins = "in_game_battle_begins";
constexpr std::string_view InGameFirstBlood = "in_game_first_blood";
// Rounds have names from 1 to 3. A match with more rounds needs a fallback, since
// "in_game_round_4" is not among these names.
constexpr std::string_view InGameRoundC1 = "in_game_round_1";
constexpr std::string_view InGameRoundC2 = "in_game_round_2";
constexpr std::string_view InGameRoundC3 = "in_game_round_3";
constexpr std::string_view RoundWin = "round_win";
constexpr std::string_view BlueAreaEnter = "blue_area_enter";
constexpr std::string_view BlueAreaExit = "blue_area_exit";
// When a sound is played through PlaySoundLooped, the calls that stop, mute and unmute it find it
// by name as well, so pass them the same constant.
constexpr std::string_view BlueAreaOutsideAmbient = "blue_area_outside_ambient";

/// Every name above, for the checks that the audio list holds them all.
// clang-format off
constexpr std::string_view k_all[] = {
    Click, HeadshotHitmarker, SliderStep, Countdown, BlueAreaReductionSignal, PlatformaOff, NachaloMatcha,
    WinScreenDie, WinScreenList, WinScreenTitleLogo, BackHome, SkinChange, ReplenishMoney, SelectSkinGun,
    InGameC1VsC1ModeStart, InGameC30SecondsLeftToEnd, InGameBattleRoyalModeStart, InGameBetterLuckNextTime,
    InGameEliminationConfirmed, InGameEnemyDownKeepGoing, InGameGetReadyToJump, InGameHeadShot, InGameHeadShotNice,
    InGameOneLess, InGameYouAreChampion, InGameYouAreDefeated, InGameYourTeamLoses, InGameYourTeamWins,
    InGameZoneIsShrinking, ClickToUseKit, BuyGold, BuyRuby, BannerVictory, ClickToUseKitError, UnlockCharacter,
    HeadshotKillHitmarker, Hitmarker, DoubleKillBadge, EliminationBadge, GodlikeBadge, HeadshotBadge,
    KillingSpreeBadge, MonsterKillBadge, QuestCompletedBadge, RampageBadge, UltraKillBadge, UnlockItemEpic,
    UnlockItemLegendary, UnlockItemRare, ClickRoulette, RouletteChange, RoulettePrize, SlowMotion,
    InGameC2VsC2ModeStart, InGameDuoRoyalModeStart, InGameFinalEnemy, InGameOneLastEnemy, InGamePracticeModeStart,
    InGameQuestComplete, Clap, DanceC2, DanceC6, DanceC7, HahaFemale, HahaMale, Looser, DanceC3, MuscleC1, DanceC1,
    KillYou, Showchestcommon, Showchestrare, Showchestepic, Showchestlegendary, Showrewardgold, Showrewardruby,
    ShowcardLong, ShowcardShort, ShowcardepicfullLong, ShowcardepicfullShort, ShowcardlegendaryfullLong,
    ShowcardlegendaryfullShort, ShowcardrarefullLong, ShowcardrarefullShort, BannerSubs, RangNewRang,
    RangProgressBar, Showpurchasedreward, Purchasedepic, Purchasedlegendary, Purchasedrare, RouletteWin,
    ShowcardAlert, ShowcardSpin, InGameDeathMatchModeStart, InGameOneToOne, StartGame, VersusScreen,
    InGameBattleBegins, InGameFirstBlood, InGameRoundC1, InGameRoundC2, InGameRoundC3, RoundWin, BlueAreaEnter,
    BlueAreaExit, BlueAreaOutsideAmbient};
// clang-format on

} // namespace Sounds

namespace Music {

// CurrentMusicNamePlaying can be compared directly with these, as string_view compares the text
// and not the address. It answers an empty view when no music plays, which equals none of them.
constexpr std::string_view MainMenu = "main_menu";
constexpr std::string_view AfterMatch = "after_match";
constexpr std::string_view PreFinishMatch = "pre_finish_match";
// Keep the namespace in front where both are in use: after using-directives for Sounds and Music
// together, a bare StartGame, InGameOneToOne or `k_all` is ambiguous and does not compile.
constexpr std::string_view StartGame = "start_game";
constexpr std::string_view InGameOneToOne = "in_game_one_to_one";

/// Every name above, for the checks that the audio list holds them all.
constexpr std::string_view k_all[] = {MainMenu, AfterMatch, PreFinishMatch, StartGame, InGameOneToOne};

} // namespace Music

} // namespace game::Audio
