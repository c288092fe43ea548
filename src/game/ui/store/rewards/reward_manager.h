#pragma once

#include <deque>

#include "game/ui/store/api/store_windows.h"
#include "game/ui/store/rewards/reward_columns.h"
#include "game/ui/store/rewards/reward_preview_loader.h"

namespace game {

/// Credits the rewards of the lobby and plays their presentation: the chest, the amounts, a large card for each line
/// with the model of every item it completes, and the summary. A reward is credited before its presentation starts,
/// so that a presentation cut short never pays twice; only the wheel's prize and the advertisement card wait for the
/// player.
class RewardManager final : public Component, public IRewardManager {
public:
    static constexpr float k_openChestWait = 2.4f;
    static constexpr float k_showGoldWait = 3.9f;
    static constexpr float k_showRubyWait = 3.8f;
    static constexpr float k_showPreviewWait = 6.5f;
    static constexpr float k_showPreviewWaitPurchased = 1.0f;
    static constexpr float k_showRewardColumsWait = 0.12f;
    static constexpr float k_shortWaitDur = 4.4f;
    static constexpr float k_shortWaitDurConverted = 5.0f;

    ChestVisualizationManager& GetChestVisualizationManager() const { return *m_chestVisualizationManager; }
    RewardColumnsVisualizationManager& GetRewardColumnsVisualizationManager() const {
        return *m_rewardColumnsVisualizationManager;
    }
    RewardPreviewLoader& RewardPreview() const { return *m_rewardPreview; }

    void ShowRewards(std::span<const LootBoxRewardData> rewards) override;
    void OpenChestQueue(ERarityType chestRarity) override;
    void ShowSingleGold(const LootBoxRewardData& reward) override;
    void ShowSingleRuby(const LootBoxRewardData& reward) override;
    void ShowSingleCard(const LootBoxRewardData& reward) override;
    void ShowSingleRewardFromLuckyWheel(const LootBoxRewardData& reward) override;
    /// Credits the wheel's prize once, if one is held.
    void ApplyRewardFromLuckyWheel();
    /// Forfeits the wheel's prize, for a spin again.
    void DropRewardFromLuckyWheel();
    void ShowPurchasedItem(const ItemConfig& item) override;
    bool HasPendingRewards() const override { return !m_queuedRewards.empty(); }
    void TryContinueRewards() override;
    /// Credits and presents the card that an advertisement has earned.
    void GetAdRewardCard();
    /// Whether a presentation of the queue is running.
    bool IsPresentingQueue() const { return m_queuedRewardSequence.IsRunning(); }

    void ResetTimeScale();
    void SetCanApplyTimeScaleBoost(bool allowed);
    void OnTapTimeScaleBoost();
    bool IsSpeedUpActive() const { return m_isSpeedUpActive; }
    static std::string_view GetSoundByRarity(ERarityType rarity);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Sequence QueuedRewardProcess();
    Sequence ChestProcess(ERarityType chestRarity, LootBoxRewardData roll);
    Sequence CardStep(CardReward card, bool isLastCard, int columnSlot, bool isAdCard, bool isSingleReward);
    Sequence AdCurrencyStep(LootBoxRewardData reward);
    Sequence PurchasedItemProcess(const ItemConfig* item);
    Sequence CountDown(float seconds);
    Sequence WaitForPreviewControls();
    /// False for a rarity that has no chest, which is logged.
    bool OpenChest(ERarityType rarity);
    void AddCardItems(const LootBoxRewardData& reward);
    void RestartPreloading();

    Ref<RewardPreviewLoader> m_rewardPreview;
    Ref<ChestVisualizationManager> m_chestVisualizationManager;
    Ref<CardVisualizationManager> m_cardVisualizationManager;
    Ref<CurrencyVisualizationManager> m_currencyVisualizationManager;
    Ref<RewardColumnsVisualizationManager> m_rewardColumnsVisualizationManager;
    Ref<Button> m_btnTimeScaleBoost;

    std::optional<LootBoxRewardData> m_adRewardCache;
    std::vector<const ItemConfig*> m_itemsToPreloading;
    std::vector<std::string> m_listEntitiesOfExclude;
    std::deque<LootBoxRewardData> m_queuedRewards;
    SequenceHandle m_queuedRewardSequence;
    std::optional<LootBoxRewardData> m_reward;
    bool m_isSpeedUpActive = false;
    bool m_canApplyTimeScaleBoost = true;
};

} // namespace game
