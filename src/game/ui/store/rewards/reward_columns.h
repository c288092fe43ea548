/*
 * Declares the summary panel that RewardManager fills during a presentation and opens at its end.
 * Callers run Initialize first, then report amounts and set up the small cards, and call Show
 * last; CloseHolder hides the panel but keeps the totals, so an advertisement reward can still be
 * added to them.
 */
#pragma once

#include "game/ui/store/rewards/reward_cards.h"

namespace platform {
class CanvasGroup;
}

namespace game {

// Only declared here, because reward_manager.h includes this header and including it back would be
// circular.
class RewardManager;

/// The summary at the end of a presentation: a small card for each line won, the gold and ruby totals, and the card
/// that an advertisement earns.
class RewardColumnsVisualizationManager final : public Component {
public:
    // Entries can be empty, so check each one before use.
    std::span<const Ref<SimpleCardVisualization>> SimpleCards() const { return m_simpleCards; }
    SimpleCardVisualization& AdCard() const { return *m_simpleCardAd; }
    int CachedGoldValue() const { return m_cachedGoldValue; }
    int CachedRubyValue() const { return m_cachedRubyValue; }
    bool IsHolderShown() const;

    void Initialize();
    void CloseHolder();
    /// Fades the summary in.
    void Show();
    void ShowAdRewardCard();
    void SetGold(int value);
    void AddGold(int value);
    void SetRuby(int value);
    // Adds to the total like AddGold, which it forwards to; it does not overwrite the chest's
    // gold.
    void SetGoldFromAdCard(int value) { AddGold(value); }
    void SetRubyFromAdCard(int value);
    void SetStateAdCardButton(bool state);
    void SetAllSimpleCardsInactive();
    void OnBtnGetAdRewardCard();
    void ShowAdCard();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    Sequence FadeIn();
    void ShowTotal(GameObject& column, Label& text, int total);

    Ref<RewardManager> m_rewardManager;
    Ref<CanvasGroup> m_rewardHolderCanvasGroup;
    Ref<GameObject> m_currencyGold;
    Ref<GameObject> m_currencyRuby;
    Ref<Label> m_currencyGoldTextValue;
    Ref<Label> m_currencyRubyTextValue;
    std::vector<Ref<SimpleCardVisualization>> m_simpleCards;
    Ref<SimpleCardVisualization> m_simpleCardAd;
    Ref<GameObject> m_adCardBackward;
    Ref<Button> m_btnGetAdRewardCard;
    Ref<GameObject> m_btnGetAdRewardCardNotReady;
    float m_holderFadeDuration = 0.22f;
    // Running totals behind the printed texts, kept as numbers so that later amounts can be added;
    // Initialize sets them back to zero.
    int m_cachedGoldValue = 0;
    int m_cachedRubyValue = 0;
};

} // namespace game
