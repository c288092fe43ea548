/*
 * Draws the cells of the league ladder: a step between two ranks, the closing cell of a league,
 * and a small league badge. RankItemDisplay leads: Bind points it at one rank or one league and
 * clears the other pointer, and most of its methods read that pointer and do nothing without it.
 * It hands its rank to RankItemRewardVisual, which picks the chest or currency picture and passes
 * the unlocked card on to RankItemCardVisual, while RankProgressBar turns a share from 0 to 1 into
 * a width. Localization and reward events refresh a cell, and disabling it normally drops the
 * binding, so it must then be bound again.
 */
#include "game/ui/lobby/rank/league_widgets.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/app/api/localization.h"
#include "game/core/extensions/extension_string.h"
#include "game/meta/api/leagues_system.h"
#include "game/meta/api/resource_looks.h"
#include "game/ui/framework/widgets/ui_tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

constexpr std::string_view k_soundProgressBar = "rang_progress_bar";
constexpr std::string_view k_soundNewIcon = "win_screen_title_logo";

// Goes through the core handle on each call, so it may be used only while that handle exists; the
// OnDisable methods test for it first.
ILeaguesSystem& Leagues() {
    return Game::CoreHandle().LeaguesSystem();
}

ILeaguesSystemConfig& Ladder() {
    return Leagues().Ladder();
}

bool IsFirstRank(IRankConfig& rank) {
    return rank.rankIndex == 0 && rank.rankIndexInLeague == 0;
}

// Needs at least one league, and at least one rank in the last of them, because back() is
// undefined on an empty container.
IRankConfig& LastRankOfLastLeague() {
    return Ladder().leagues.back().ranks.back();
}

std::string XpText(int xp) {
    return ExtensionString::ToMoneyString(xp) + " XP";
}

/// The widths of a ready chest's two outlines by rarity, gradient first, in tenths of a canvas pixel.
struct ChestOutlineWidths {
    ERarityType rarity;
    float gradient;
    float wave;
};
// ShowChestOutlines uses the position found here as an index into its colour table, so both must
// list the rarities in the same order.
constexpr std::array k_chestOutlineWidths{
    ChestOutlineWidths{ERarityType::Common, 130, 100},
    ChestOutlineWidths{ERarityType::Rare, 258, 171},
    ChestOutlineWidths{ERarityType::Epic, 203, 199},
    ChestOutlineWidths{ERarityType::Legendary, 316, 161},
};
// Turns the table's tenths into pixels: 316 for the legendary gradient becomes 31.6.
constexpr float k_outlineWidthUnit = 0.1f;

// Accepts an unset reference, which lets optional fields be switched without a test at each call;
// the Image overload below does the same.
void Show(const Ref<GameObject>& object, bool show) {
    if (object)
        object->SetActive(show);
}

void Show(const Ref<Image>& image, bool show) {
    if (image)
        image->Object().SetActive(show);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------

void RankProgressBar::Describe(Fields& fields) {
    fields.Required("fillRect", m_fillRect);
    fields.Optional("progressAnimSpeed", m_progressAnimSpeed);
}

void RankProgressBar::OnCreate() {
    m_rect = &RectTransform::Of(Object());
}

// Falls back to looking the rectangle up when OnCreate has not cached it yet, so the bar can be
// filled before then.
float RankProgressBar::BarWidth() const {
    return m_rect ? m_rect->Size().x : RectTransform::Of(Object()).Size().x;
}

// Sets the fill as a share of the bar's present width: 0.25 on a bar 200 wide gives 50. The result
// is a fixed width, so it has to be set again if the bar changes size.
void RankProgressBar::SetFillAmount(float value) {
    m_fillRect->SetSize(Axis::Horizontal, BarWidth() * value);
}

float RankProgressBar::GetFillValue() const {
    const float width = BarWidth();
    // A bar that has not been laid out yet has no width: it counts as empty.
    return width > 0 ? m_fillRect->Size().x / width : 0;
}

// The clamp matters because SetFillAmount would draw a progress above 1 wider than the bar itself.
Sequence RankProgressBar::SmoothFillTo(float value) {
    co_await FillToRoutine(std::clamp(value, 0.0f, 1.0f), m_progressAnimSpeed);
}

// Speed is a share of the bar per second and must be above zero for the loop to end. At the
// default 0.4 an empty bar takes 2.5 seconds to fill, and a frame of 0.02 seconds adds 0.008.
Sequence RankProgressBar::FillToRoutine(float target, float speed) {
    float current = GetFillValue();
    while (current < target) {
        // The minimum stops the last step exactly on the target, which also ends the loop.
        current = std::min(target, current + Time::Delta() * speed);
        SetFillAmount(current);
        co_await NextFrame();
    }
    // Does the whole work when the target is at or below the present fill, since the loop is then
    // skipped.
    SetFillAmount(target);
}

// ---------------------------------------------------------------------------------------------------------------------

void RankItemCardVisual::Describe(Fields& fields) {
    // Required fields are used below without a null check; the optional outline and claimed icon
    // are only touched through Show, which tolerates their absence.
    fields.Required("cardImageFront", m_cardImageFront);
    fields.Required("cardImageBack", m_cardImageBack);
    fields.Optional("cardOutline", m_cardOutline);
    fields.Required("cardTextName", m_cardTextName);
    fields.Required("cardTextRarity", m_cardTextRarity);
    fields.Required("iconLock", m_iconLock);
    fields.Optional("iconCardGetted", m_iconCardGetted);
    fields.Optional("c_alphaTransparent", m_alphaTransparent);
}

void RankItemCardVisual::SetupItemCard(IRankConfig& rank, bool isBlocked, bool isReadyToTake, bool isClaimed) {
    Setup(rank.itemCardForUnlock, isBlocked, isReadyToTake, isClaimed);
}

void RankItemCardVisual::SetupCharCard(IRankConfig& rank, bool isBlocked, bool isReadyToTake, bool isClaimed) {
    Setup(rank.charCardForUnlock, isBlocked, isReadyToTake, isClaimed);
}

// Shared by both kinds of card. A null item hides the whole card. The three flags are meant to be
// exclusive: with none set the earlier look stays, and if blocked came together with another, the
// second block would overwrite the first.
void RankItemCardVisual::Setup(const ItemConfig* item, bool isBlocked, bool isReadyToTake, bool isClaimed) {
    Object().SetActive(item != nullptr);
    if (!item)
        return;
    // An item without a card picture of its own falls back to its plain icon.
    m_cardImageFront->SetSprite(item->cardImage ? item->cardImage : item->icon);
    m_cardTextName->SetPlainText(item->itemName);
    m_cardTextRarity->SetPlainText(ToUpper(RarityConfig::GetLocalizedNameOfRarity(item->rarity)));
    // Only the three rarities that a rank unlocks have state looks.
    if (item->rarity != ERarityType::Rare && item->rarity != ERarityType::Epic &&
        item->rarity != ERarityType::Legendary)
        return;
    const RarityConfig& rarities = *Game::Config().rarityConfig;
    const Color name = rarities.GetColorTitleOfRarity(item->rarity);
    const Color back = rarities.GetColorOfRarity(item->rarity);
    const Color white{1, 1, 1, 1};
    m_cardImageBack->SetColor(back);
    if (isBlocked) {
        Show(m_cardOutline, false);
        m_cardImageFront->SetColor(m_alphaTransparent);
        m_cardTextName->SetColor(m_alphaTransparent);
        m_cardTextRarity->SetColor(m_alphaTransparent);
        m_cardImageBack->Object().SetActive(false);
        m_iconLock->Object().SetActive(true);
        Show(m_iconCardGetted, false);
    }
    // Ready and claimed share the full colours and differ only in the outline and the claimed
    // icon. Everything the blocked look changes is set back here, because a card can pass from one
    // look to the other.
    if (isReadyToTake || isClaimed) {
        Show(m_cardOutline, isReadyToTake);
        m_cardImageFront->SetColor(white);
        m_cardTextName->SetColor(name);
        m_cardTextRarity->SetColor(white);
        m_cardImageBack->Object().SetActive(true);
        m_iconLock->Object().SetActive(false);
        Show(m_iconCardGetted, isClaimed);
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void RankItemRewardVisual::Describe(Fields& fields) {
    fields.Optional("rankItemCardVisual", m_rankItemCardVisual);
    fields.Optional("outlineGrad", m_outlineGrad);
    fields.Optional("outlineWave", m_outlineWave);
    fields.Optional("c_vfxOutlineCommonGrad", m_vfxOutlineCommonGrad);
    fields.Optional("c_vfxOutlineRareGrad", m_vfxOutlineRareGrad);
    fields.Optional("c_vfxOutlineEpicGrad", m_vfxOutlineEpicGrad);
    fields.Optional("c_vfxOutlineLegendaryGrad", m_vfxOutlineLegendaryGrad);
    fields.Optional("c_vfxOutlineCommonWave", m_vfxOutlineCommonWave);
    fields.Optional("c_vfxOutlineRareWave", m_vfxOutlineRareWave);
    fields.Optional("c_vfxOutlineEpicWave", m_vfxOutlineEpicWave);
    fields.Optional("c_vfxOutlineLegendaryWave", m_vfxOutlineLegendaryWave);
    fields.Required("picChestCommon", m_picChestCommon);
    fields.Required("picChestRare", m_picChestRare);
    fields.Required("picChestEpic", m_picChestEpic);
    fields.Required("picChestLegendary", m_picChestLegendary);
    fields.Required("picGold", m_picGold);
    fields.Required("picRuby", m_picRuby);
    fields.Required("txtRewardCount", m_txtRewardCount);
    fields.Required("iconGettedReward", m_iconGettedReward);
    fields.Optional("iconRewardLock", m_iconRewardLock);
    fields.Optional("c_alphaTransparent", m_alphaTransparent);
    fields.Optional("rootHolder", m_rootHolder);
    fields.Optional("bounceDuration", m_bounceDuration);
    fields.Optional("bounceScale", m_bounceScale);
}

void RankItemRewardVisual::SetupVisual_Blocked(IRankConfig& rank) {
    Setup(rank, Look::Blocked);
}

void RankItemRewardVisual::SetupVisual_ReadyToTake(IRankConfig& rank) {
    Setup(rank, Look::Ready);
}

void RankItemRewardVisual::SetupVisual_Claimed(IRankConfig& rank) {
    Setup(rank, Look::Claimed);
}

// Sets every picture, label and mark for the given look, so nothing of an earlier rank remains
// when a cell is reused. Along the way it remembers the one picture that is shown, which is then
// tinted and, for a ready chest, outlined.
void RankItemRewardVisual::Setup(IRankConfig& rank, Look look) {
    const std::pair<ERarityType, Image*> chests[] = {{ERarityType::Common, m_picChestCommon.Get()},
                                                     {ERarityType::Rare, m_picChestRare.Get()},
                                                     {ERarityType::Epic, m_picChestEpic.Get()},
                                                     {ERarityType::Legendary, m_picChestLegendary.Get()}};
    Image* shown = nullptr;
    for (const auto& [rarity, picture] : chests) {
        // The rarity is optional: when it is empty it equals none of the four, and all chests are
        // switched off.
        const bool on = rank.chestRarity == rarity;
        picture->Object().SetActive(on);
        if (on)
            shown = picture;
    }
    // A configuration fault leaves a rank without rewards; it then shows an empty card.
    const RewardData reward = rank.achievementRewards.empty() ? RewardData{} : rank.achievementRewards.front();
    // A chest takes precedence over the first reward's resource type, so gold and ruby are tested
    // only for ranks that give no chest.
    const bool chest = rank.IsChestReward();
    const bool gold = !chest && reward.resourceType == EResourceType::Gold;
    const bool ruby = !chest && reward.resourceType == EResourceType::Ruby;
    m_picGold->Object().SetActive(gold);
    m_picRuby->Object().SetActive(ruby);
    if (gold)
        shown = m_picGold.Get();
    if (ruby)
        shown = m_picRuby.Get();
    m_txtRewardCount->Object().SetActive(!chest);
    m_txtRewardCount->SetPlainText(ExtensionString::ToMoneyString(reward.amount));

    // White leaves the picture's own colours as they are; the blocked tint differs from it by its
    // lower alpha, 0.45 by default.
    const Color tint = look == Look::Blocked ? m_alphaTransparent : Color{1, 1, 1, 1};
    if (shown)
        shown->SetColor(tint);
    // Only the alpha is passed on, so the label keeps its own colour.
    m_txtRewardCount->SetAlpha(tint.a);
    // Any other case must hide the outlines explicitly, or those of an earlier ready chest would
    // stay on screen.
    if (look == Look::Ready && chest && shown && rank.chestRarity)
        ShowChestOutlines(*rank.chestRarity, *shown);
    else
        HideOutlines();
    m_iconGettedReward->SetActive(look == Look::Claimed);
    Show(m_iconRewardLock, look == Look::Blocked);
    if (m_rankItemCardVisual) {
        const bool blocked = look == Look::Blocked, ready = look == Look::Ready, claimed = look == Look::Claimed;
        // A character goes before an item when a rank has both. With neither, SetupItemCard
        // receives a null item and hides the card.
        if (rank.charCardForUnlock)
            m_rankItemCardVisual->SetupCharCard(rank, blocked, ready, claimed);
        else
            m_rankItemCardVisual->SetupItemCard(rank, blocked, ready, claimed);
    }
}

// Finds the rarity's row in the width table and takes the colours at the same position. Epic is
// the third row, so index 2 gives the two epic colours with widths of 20.3 and 19.9. A rarity that
// is not in the table gets no outlines.
void RankItemRewardVisual::ShowChestOutlines(ERarityType rarity, const Image& chest) {
    const auto widths = std::ranges::find(k_chestOutlineWidths, rarity, &ChestOutlineWidths::rarity);
    if (widths == k_chestOutlineWidths.end()) {
        HideOutlines();
        return;
    }
    const std::pair<Color, Color> colours[] = {
        {m_vfxOutlineCommonGrad, m_vfxOutlineCommonWave},
        {m_vfxOutlineRareGrad, m_vfxOutlineRareWave},
        {m_vfxOutlineEpicGrad, m_vfxOutlineEpicWave},
        {m_vfxOutlineLegendaryGrad, m_vfxOutlineLegendaryWave},
    };
    const auto& [gradient, wave] = colours[widths - k_chestOutlineWidths.begin()];
    const std::pair<OutlineEffect*, std::pair<Color, float>> outlines[] = {
        {m_outlineGrad.Get(), {gradient, widths->gradient}},
        {m_outlineWave.Get(), {wave, widths->wave}},
    };
    for (const auto& [outline, look] : outlines) {
        if (!outline)
            continue;
        // The outline follows the shape of its own image, so that image must carry the same sprite
        // as the chest now shown.
        if (Image* copy = outline->Object().Find<Image>())
            copy->SetSprite(chest.GetSprite());
        outline->SetColor(look.first);
        outline->SetWidth(look.second * k_outlineWidthUnit);
        outline->Object().SetActive(true);
    }
}

void RankItemRewardVisual::HideOutlines() {
    for (OutlineEffect* outline : {m_outlineGrad.Get(), m_outlineWave.Get()})
        if (outline)
            outline->Object().SetActive(false);
}

// Scales up and back in two loops of half the duration each: by default 0.55 seconds up to 1.2 and
// 0.55 seconds back. Without a root holder the component's own object bounces.
void RankItemRewardVisual::PlayBounceAnimation() {
    Transform& root = m_rootHolder ? *m_rootHolder : Object();
    // The old tween must go and the scale return to 1 first; a bounce restarted midway would
    // otherwise begin from an enlarged scale and come back to it.
    KillTweens(root);
    root.SetLocalScale({1, 1, 1});
    TweenScale(root, m_bounceScale, m_bounceDuration / 2).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

// ---------------------------------------------------------------------------------------------------------------------

void RankItemDisplay::Describe(Fields& fields) {
    fields.Required("imageRank", m_imageRank);
    fields.Required("imageRankNext", m_imageRankNext);
    fields.Required("cgImageRank", m_cgImageRank);
    fields.Required("txtName", m_txtName);
    fields.Required("txtRankXP", m_txtRankXP);
    fields.Required("txtRankXPNext", m_txtRankXPNext);
    fields.Required("txtRankValueCurrent", m_txtRankValueCurrent);
    fields.Required("txtRankValueNext", m_txtRankValueNext);
    fields.Required("firstRankIndicator", m_firstRankIndicator);
    fields.Required("rewardTakenIndicator", m_rewardTakenIndicator);
    fields.Required("rewardWaitIndicator", m_rewardWaitIndicator);
    fields.Required("rtAnimPoint", m_rtAnimPoint);
    fields.Optional("iconRankScaleTweener", m_iconRankScaleTweener);
    fields.Optional("iconRankAlphaTweener", m_iconRankAlphaTweener);
    fields.Required("rankItemRewardVisual", m_rankItemRewardVisual);
    fields.Required("rankProgressBar", m_rankProgressBar);
}

// Refreshes at once as well as on each language change, since a change made while the cell was
// disabled did not reach it. Both updates do nothing on an unbound cell.
void RankItemDisplay::OnEnable() {
    Service<Localization>().OnLocalize.Add(this, [this] {
        UpdateLeagueName();
        UpdateRankVisualInfo();
    });
    UpdateLeagueName();
    UpdateRankVisualInfo();
}

void RankItemDisplay::OnDisable() {
    // While the game shuts down the services may already be gone, so nothing below may be touched
    // then.
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    Service<Localization>().OnLocalize.RemoveAll(this);
    // With both pointers null, a late event or a sequence that has yet to start no longer matches
    // this cell.
    m_rank = nullptr;
    m_league = nullptr;
    Leagues().OnRewardTakenFromRankEvent.RemoveAll(this);
    Leagues().OnRewardTakenFromLastLeagueEvent.RemoveAll(this);
    ResetAllRankIndicators();
}

const Transform& RankItemDisplay::StartResoucesAnimPoint() const {
    return *m_rtAnimPoint;
}

RectTransform& RankItemDisplay::CenterDisplay() const {
    return RectTransform::Of(m_imageRank->Object());
}

// Shows one step of the ladder. Ranks are recognised by address in this class, so the reference
// must be to the ladder's own object, not to a copy, and must stay valid while bound. The pointer
// is set first because the update methods below compare against it or read it.
RankItemDisplay& RankItemDisplay::Bind(IRankConfig& rank) {
    m_rank = &rank;
    m_league = nullptr;
    ResetAllRankIndicators();
    UpdateRewardTakenIndicator(rank, false);
    UpdateRankIcon(rank);
    // Must follow UpdateRankIcon: for a rank with no predecessor it replaces the icon set there
    // with the ladder's zero rank sprite.
    UpdateRankVisualInfo();
    m_txtName->Object().SetActive(false);
    m_txtRankXP->Object().SetActive(true);
    m_rankProgressBar->Object().SetActive(true);
    m_firstRankIndicator->SetActive(IsFirstRank(rank));
    if (rank.IsChestReward())
        m_chestRarity = rank.chestRarity;
    // Removing before adding keeps a cell that is bound again from receiving each event twice.
    Leagues().OnRewardTakenFromRankEvent.RemoveAll(this);
    Leagues().OnRewardTakenFromRankEvent.Add(this, &RankItemDisplay::OnRewardTakenFromRank);
    return *this;
}

// Shows the closing cell of a league: the final icon stands in its achieved or not achieved form,
// and the bar and XP text are hidden. Since m_rank is null, the methods that work on a rank return
// early for such a cell.
RankItemDisplay& RankItemDisplay::Bind(ILeagueConfig& league) {
    m_rank = nullptr;
    m_league = &league;
    ResetAllRankIndicators();
    Start(PlayAnimationOfLeagueIcon(&league, false));
    UpdateLeagueName();
    m_txtName->Object().SetActive(false);
    m_txtRankXP->Object().SetActive(false);
    m_imageRank->SetSprite(Leagues().IsRewardTakenFromLeague(league) ? league.finalRankIcon
                                                                     : league.finalRankIconNotAchieved);
    m_rankProgressBar->Object().SetActive(false);
    m_rewardWaitIndicator->SetActive(true);
    static_cast<Transform&>(*m_rewardTakenIndicator).SetLocalScale({1, 1, 1});
    static_cast<Transform&>(*m_rewardWaitIndicator).SetLocalScale({1, 1, 1});
    m_cgImageRank->SetAlpha(0);
    const bool last = league.leagueIndex == Ladder().leagues.back().leagueIndex;
    if (!last)
        UpdateRewardTakenIndicator(league.ranks.back(), false);
    else
        m_rewardWaitIndicator->SetActive(false);
    // As in the other Bind, the earlier subscription is dropped so that a repeated call leaves
    // just one.
    Leagues().OnRewardTakenFromLastLeagueEvent.RemoveAll(this);
    Leagues().OnRewardTakenFromLastLeagueEvent.Add(this, &RankItemDisplay::OnRewardTakenFromLastLeague);
    return *this;
}

// Stops running tweens before restoring the scale, because a tween still alive would go on
// changing it. The alpha is restored too, since binding a league sets it to 0.
void RankItemDisplay::ResetAllRankIndicators() {
    m_firstRankIndicator->SetActive(false);
    m_rewardTakenIndicator->SetActive(false);
    m_rewardWaitIndicator->SetActive(false);
    for (GameObject* indicator : {m_rewardTakenIndicator.Get(), m_rewardWaitIndicator.Get()}) {
        KillTweens(static_cast<Transform&>(*indicator));
        static_cast<Transform&>(*indicator).SetLocalScale({1, 1, 1});
    }
    m_cgImageRank->SetAlpha(1);
}

// Sets the taken and waiting marks of the bound rank, and animates the change when a reward event
// caused it. Called for another rank it leaves the marks and the ready flag alone.
void RankItemDisplay::UpdateRewardTakenIndicator(IRankConfig& rank, bool isRewardEvent) {
    if (&rank != m_rank) {
        // A cell displays the icon of the rank before its own, so when that earlier rank's reward
        // is taken, it is the following rank's cell that plays the icon tweens.
        if (isRewardEvent && m_rank && &Ladder().GetNextRank(rank) == m_rank && &rank != m_rank)
            PlayIconTweens();
        return;
    }
    const bool taken = Leagues().IsRewardTakenFromRank(rank);
    m_rewardTakenIndicator->SetActive(taken);
    m_rewardWaitIndicator->SetActive(!taken);
    // Ready means reached but not yet taken; a rank still out of reach shows the waiting mark
    // without being ready.
    m_rewardReadyToTaken = !taken && Leagues().IsRankAchieved(rank);
    if (!isRewardEvent || !taken)
        return;
    Transform& takenMark = static_cast<Transform&>(*m_rewardTakenIndicator);
    // The taken mark grows from nothing, ending 0.45 seconds from now (0.1 delay plus 0.35). The
    // waiting mark shrinks over the same span, 0.2 delay plus 0.25, so both finish together.
    takenMark.SetLocalScale({0, 0, 0});
    TweenScale(takenMark, 1.0f, 0.35f).SetDelay(0.1f).SetEase(Ease::OutElastic);
    // Switched on again although it was hidden a few lines above, so that its shrinking can be
    // seen; the completion callback hides it for good.
    m_rewardWaitIndicator->SetActive(true);
    Transform& waitMark = static_cast<Transform&>(*m_rewardWaitIndicator);
    waitMark.SetLocalScale({1, 1, 1});
    TweenScale(waitMark, 0.0f, 0.25f).SetDelay(0.2f).SetEase(Ease::OutSine).OnComplete(this, [this] {
        m_rewardWaitIndicator->SetActive(false);
    });
}

// The icon stands for the start of the step, so it comes from the previous rank and takes its
// achieved form once that rank's reward is taken. The first rank has no predecessor and uses its
// own icon.
void RankItemDisplay::UpdateRankIcon(IRankConfig& rank) {
    if (&rank != m_rank)
        return;
    const RankConfig* prev = Ladder().GetPrevRank(rank);
    if (IsFirstRank(rank) || !prev) {
        m_imageRank->SetSprite(rank.rankIcon);
        return;
    }
    m_imageRank->SetSprite(Leagues().IsRewardTakenFromRank(*prev) ? prev->rankIcon : prev->rankIconNotAchieved);
}

// Fills the threshold and number texts from the ladder. The XP shown is that of the previous rank,
// where this step begins: the first step starts at 0 XP with the number 1. The next number, next
// XP and next icon appear only on the last step of the ladder, as no further cell follows to show
// them.
void RankItemDisplay::UpdateRankVisualInfo() {
    if (!m_rank)
        return;
    const RankConfig* prev = Ladder().GetPrevRank(*m_rank);
    if (!prev) {
        m_txtRankXP->SetPlainText(XpText(0));
        m_txtRankValueCurrent->SetPlainText("1");
        m_txtRankValueNext->SetPlainText("");
        m_txtRankXPNext->SetPlainText("");
        m_imageRank->SetSprite(Ladder().spriteZeroRank);
        m_imageRankNext->Object().SetActive(false);
        return;
    }
    m_txtRankXP->SetPlainText(XpText(prev->xpForReached));
    if (m_rank == &LastRankOfLastLeague()) {
        // There is no next rank to ask, so the numbers are counted from this one's zero-based
        // index: index 9 shows 10 and 11.
        m_txtRankValueCurrent->SetPlainText(std::to_string(m_rank->rankIndex + 1));
        m_txtRankValueNext->SetPlainText(std::to_string(m_rank->rankIndex + 2));
        m_txtRankXPNext->SetPlainText(XpText(m_rank->xpForReached));
        ILeagueConfig& last = Ladder().leagues.back();
        m_imageRankNext->Object().SetActive(true);
        m_imageRankNext->SetSprite(Leagues().IsRewardTakenFromLeague(last) ? last.finalRankIcon
                                                                           : last.finalRankIconNotAchieved);
        return;
    }
    m_txtRankValueCurrent->SetPlainText(std::to_string(Ladder().GetNextRank(*m_rank).rankIndex));
    m_txtRankValueNext->SetPlainText("");
    m_txtRankXPNext->SetPlainText("");
    m_imageRankNext->Object().SetActive(false);
}

void RankItemDisplay::UpdateLeagueName() {
    if (m_league)
        m_txtName->SetPlainText(m_league->FinalRankNameLocalized());
}

// Sets the bar's starting fill without animation, and the reward's look. The ready look is not
// chosen here; outside code can reach it through RewardVisual.
void RankItemDisplay::InitProgressBar(bool isFirstRewardedDisplay) {
    if (!m_rank)
        return;
    const bool taken = Leagues().IsRewardTakenFromRank(*m_rank);
    const float progress = Leagues().GetRankProgress(*m_rank);
    RankItemRewardVisual& reward = *m_rankItemRewardVisual;
    if (isFirstRewardedDisplay) {
        const bool achieved = Leagues().IsRankAchieved(*m_rank);
        // On a first rewarded display a reached rank starts full if taken and empty if not,
        // whatever its progress; a rank not yet reached shows its real progress.
        m_rankProgressBar->SetFillInstant(achieved ? (taken ? 1.0f : 0.0f) : progress);
        reward.SetupVisual_Blocked(*m_rank);
        return;
    }
    // While a reward waits every untaken cell starts empty, for the claiming to fill it.
    const bool waiting = Leagues().AvailableRewards.Value();
    m_rankProgressBar->SetFillInstant(taken ? 1.0f : (waiting ? 0.0f : progress));
    if (taken)
        reward.SetupVisual_Claimed(*m_rank);
    else
        reward.SetupVisual_Blocked(*m_rank);
}

// Starts the sound and then waits until the bar has filled, so a caller can chain the cells one
// after another.
Sequence RankItemDisplay::AnimProgressBar(float progress) {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    if (progress >= 1)
        audio.PlayOneShot(k_soundProgressBar);
    else
        audio.PlayOneShotFromTime(k_soundProgressBar, (1 - progress) * audio.GetDurationSound(k_soundProgressBar));
    m_firstRankIndicator->SetActive(true);
    co_await m_rankProgressBar->SmoothFillTo(progress);
}

// Unlike UpdateRankIcon, it accepts any rank and does not ask whether the reward was taken, so the
// caller decides when the icon changes.
void RankItemDisplay::SetRankIconAchived(IRankConfig& rank) {
    m_imageRank->SetSprite(rank.rankIcon);
}

// Either tweener may be missing; the sound plays regardless.
void RankItemDisplay::PlayIconTweens() {
    if (m_iconRankScaleTweener)
        m_iconRankScaleTweener->Play();
    if (m_iconRankAlphaTweener)
        m_iconRankAlphaTweener->Play();
    Game::CoreHandle().AudioManager().PlaySound(k_soundNewIcon);
}

// Sets the league's final icon, at once or, for a reward event, after a pause of 0.2 seconds with
// tweens. A league other than the bound one is ignored, which filters events meant for other
// cells.
Sequence RankItemDisplay::PlayAnimationOfLeagueIcon(const ILeagueConfig* league, bool isRewardEvent) {
    if (league != m_league)
        co_return;
    if (!isRewardEvent) {
        m_imageRank->SetSprite(league->finalRankIcon);
        co_return;
    }
    float timer = 0.2f;
    while (timer > 0) {
        // Counts down by frame time. With frames of 0.1 seconds the first pass leaves 0.1 and
        // waits a frame, and the second reaches 0 and goes on without another wait.
        timer = std::max(0.0f, timer - Time::Delta());
        if (timer > 0)
            co_await NextFrame();
    }
    PlayIconTweens();
    m_imageRank->SetSprite(league->finalRankIcon);
}

void RankItemDisplay::OnRewardTakenFromRank(const RankConfig& rank) {
    UpdateRewardTakenIndicator(rank, true);
}

// Runs as a sequence of its own because the icon change waits; the sequence itself checks that the
// league is the one bound here.
void RankItemDisplay::OnRewardTakenFromLastLeague(const LeagueConfig& league) {
    Start(PlayAnimationOfLeagueIcon(&league, true));
}

// ---------------------------------------------------------------------------------------------------------------------

void LeagueItemDisplay::Describe(Fields& fields) {
    fields.Required("imageRank", m_imageRank);
    fields.Required("txtName", m_txtName);
}

// A badge bound before it is enabled, or enabled again later, gets its name in the current
// language here.
void LeagueItemDisplay::OnEnable() {
    Service<Localization>().OnLocalize.Add(this, &LeagueItemDisplay::UpdateLocalizedName);
    UpdateLocalizedName();
}

// Unlike the rank cell, the badge keeps its league, so it needs no new Bind after being disabled.
void LeagueItemDisplay::OnDisable() {
    if (!Game::HasCoreHandle() || World::Get().IsQuitting())
        return;
    Service<Localization>().OnLocalize.RemoveAll(this);
}

LeagueItemDisplay& LeagueItemDisplay::Bind(ILeagueConfig& league) {
    m_leagueData = &league;
    m_imageRank->SetSprite(league.finalRankIcon);
    // Size and height come from the league's config, so each icon can be fitted separately; the
    // icon is kept square and its horizontal offset at 0.
    RectTransform& rect = RectTransform::Of(m_imageRank->Object());
    rect.SetSizeDelta({league.finalRankIconSize, league.finalRankIconSize});
    rect.SetAnchoredPosition({0, league.finalRankIconPosY});
    UpdateLocalizedName();
    return *this;
}

// May run before Bind, from OnEnable or a language change, and then leaves the label as it is.
void LeagueItemDisplay::UpdateLocalizedName() {
    if (m_leagueData)
        m_txtName->SetPlainText(m_leagueData->LeagueNameLocalized());
}

} // namespace game
