/*
 * Runs the closing summary as a hidden panel that is filled first and revealed last. Initialize
 * clears what the previous presentation left, RewardManager then reports amounts and sets up small
 * cards while the panel is closed, and Show fades the result in. The advertisement button goes
 * through Watch to ShowAdCard, which closes the panel and hands over to
 * RewardManager::GetAdRewardCard; the sequence started there adds to the same cached totals and
 * calls Show again. The totals are for display, and nothing here credits the player.
 */
#include "game/ui/store/rewards/reward_columns.h"

#include "game/app/api/game.h"
#include "game/core/extensions/extension_string.h"
#include "game/meta/api/ads_module.h"
#include "game/ui/store/rewards/reward_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text/label.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

IRewarded& Rewarded() {
    return Game::CoreHandle().Ads().Rewarded();
}

} // namespace

void RewardColumnsVisualizationManager::Describe(Fields& fields) {
    fields.Required("rewardManager", m_rewardManager);
    fields.Required("rewardHolderCanvasGroup", m_rewardHolderCanvasGroup);
    fields.Required("currencyGold", m_currencyGold);
    fields.Required("currencyRuby", m_currencyRuby);
    fields.Required("currencyGoldTextValue", m_currencyGoldTextValue);
    fields.Required("currencyRubyTextValue", m_currencyRubyTextValue);
    fields.Required("simpleCards", m_simpleCards);
    fields.Required("simpleCardAd", m_simpleCardAd);
    fields.Required("adCardBackward", m_adCardBackward);
    fields.Required("btnGetAdRewardCard", m_btnGetAdRewardCard);
    fields.Optional("btnGetAdRewardCard_NotReady", m_btnGetAdRewardCardNotReady);
    fields.Optional("holderFadeDuration", m_holderFadeDuration);
}

bool RewardColumnsVisualizationManager::IsHolderShown() const {
    return m_rewardHolderCanvasGroup->Object().IsActiveSelf();
}

void RewardColumnsVisualizationManager::OnCreate() {
    m_btnGetAdRewardCard->OnClickEvent.Add(this, &RewardColumnsVisualizationManager::OnBtnGetAdRewardCard);
}

void RewardColumnsVisualizationManager::OnDisable() {
    Rewarded().OnShowedEvent.RemoveAll(this);
}

// Has to run before a new presentation reports its amounts, because AddGold and SetRubyFromAdCard
// build on the cached totals: a leftover 500 would turn an added 200 into 700. The advertisement's
// small card has its own field, which SetAllSimpleCardsInactive does not visit, so it is switched
// off here.
void RewardColumnsVisualizationManager::Initialize() {
    CloseHolder();
    m_currencyGold->SetActive(false);
    m_currencyRuby->SetActive(false);
    SetAllSimpleCardsInactive();
    m_simpleCardAd->Object().SetActive(false);
    m_adCardBackward->SetActive(false);
    m_cachedGoldValue = 0;
    m_cachedRubyValue = 0;
}

void RewardColumnsVisualizationManager::CloseHolder() {
    m_rewardHolderCanvasGroup->Object().SetActive(false);
}

void RewardColumnsVisualizationManager::Show() {
    m_rewardHolderCanvasGroup->Object().SetActive(true);
    // The previous fade left the alpha at 1, so without this reset a second Show, after the
    // advertisement card, would start at full opacity.
    m_rewardHolderCanvasGroup->SetAlpha(0);
    Start(FadeIn());
    SetStateAdCardButton(true);
}

Sequence RewardColumnsVisualizationManager::FadeIn() {
    co_await TweenAlpha(*m_rewardHolderCanvasGroup, 1, m_holderFadeDuration).SetEase(Ease::InOutQuad);
}

void RewardColumnsVisualizationManager::ShowAdRewardCard() {
    m_adCardBackward->SetActive(true);
}

void RewardColumnsVisualizationManager::ShowTotal(GameObject& column, Label& text, int total) {
    column.SetActive(true);
    text.SetPlainText("+" + ExtensionString::ToMoneyString(total));
}

void RewardColumnsVisualizationManager::SetGold(int value) {
    m_cachedGoldValue = value;
    ShowTotal(*m_currencyGold, *m_currencyGoldTextValue, m_cachedGoldValue);
}

// Adds to the running total where SetGold replaces it: SetGold(500) followed by AddGold(200) for a
// converted card leaves 700 cached and displayed.
void RewardColumnsVisualizationManager::AddGold(int value) {
    m_cachedGoldValue += value;
    ShowTotal(*m_currencyGold, *m_currencyGoldTextValue, m_cachedGoldValue);
}

void RewardColumnsVisualizationManager::SetRuby(int value) {
    m_cachedRubyValue = value;
    ShowTotal(*m_currencyRuby, *m_currencyRubyTextValue, m_cachedRubyValue);
}

// Adds to the rubies already shown instead of replacing them, so 10 from the chest and 5 from the
// advertisement become 15.
void RewardColumnsVisualizationManager::SetRubyFromAdCard(int value) {
    m_cachedRubyValue += value;
    ShowTotal(*m_currencyRuby, *m_currencyRubyTextValue, m_cachedRubyValue);
}

void RewardColumnsVisualizationManager::SetStateAdCardButton(bool state) {
    // The button and its optional not-ready counterpart are switched in opposition, so the two are
    // not active together.
    m_btnGetAdRewardCard->Object().SetActive(state);
    if (m_btnGetAdRewardCardNotReady)
        m_btnGetAdRewardCardNotReady->SetActive(!state);
}

void RewardColumnsVisualizationManager::SetAllSimpleCardsInactive() {
    // Empty entries in the list are tolerated and skipped.
    for (const Ref<SimpleCardVisualization>& card : m_simpleCards)
        if (card)
            card->Object().SetActive(false);
}

void RewardColumnsVisualizationManager::OnBtnGetAdRewardCard() {
    // The press itself reveals nothing; the card is presented from the callback handed to Watch.
    Rewarded().Watch(*this, "additional_card", [this] { ShowAdCard(); });
}

void RewardColumnsVisualizationManager::ShowAdCard() {
    // The card is earned once; its back goes before the manager presents it.
    m_adCardBackward->SetActive(false);
    CloseHolder();
    m_rewardManager->GetAdRewardCard();
}

} // namespace game
