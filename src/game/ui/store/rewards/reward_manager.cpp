/*
 * Credits rewards and plays their presentation as sequences that wait between stages. Queued
 * rewards, chests and the advertisement card share CardStep for their lines, while rewards without
 * lines go straight from the amounts to the summary. The wheel's prize is held in m_reward and the
 * advertisement's in m_adRewardCache until the player claims them; the other rewards are applied
 * before their sequence starts. The sequences share the preloading list, the time scale and the
 * boost button, so each stage resets the scale when it ends and the boost is withdrawn before the
 * summary or a model is shown.
 */
#include "game/ui/store/rewards/reward_manager.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/config.h"
#include "game/meta/api/loot_boxes_config.h"
#include "game/meta/shortcuts.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/animation/clip_player.h"
#include "platform/ui/widgets/control.h"

namespace game {
namespace {

// The result is null when the rarity has no settings, so callers check it before use.
const LootBoxShopSettings* ChestSettings(ERarityType rarity) {
    return Game::Config().lootBoxesConfig->TryGetByRarity(rarity);
}

} // namespace

void RewardManager::Describe(Fields& fields) {
    fields.Required("rewardPreview", m_rewardPreview);
    fields.Required("chestVisualizationManager", m_chestVisualizationManager);
    fields.Required("cardVisualizationManager", m_cardVisualizationManager);
    fields.Required("currencyVisualizationManager", m_currencyVisualizationManager);
    fields.Required("rewardColumnsVisualizationManager", m_rewardColumnsVisualizationManager);
    fields.Required("btnTimeScaleBoost", m_btnTimeScaleBoost);
}

void RewardManager::OnCreate() {
    m_itemsToPreloading.reserve(10);
    m_listEntitiesOfExclude.reserve(10);
    m_btnTimeScaleBoost->OnClickEvent.Add(this, &RewardManager::OnTapTimeScaleBoost);
}

void RewardManager::OnEnable() {
    SetCanApplyTimeScaleBoost(true);
}

// Drops an advertisement card that has not been claimed, but leaves m_reward alone, so a wheel
// prize still held survives hiding. The time scale is not a property of this component, so a boost
// left on would outlast the window.
void RewardManager::OnDisable() {
    m_adRewardCache.reset();
    m_itemsToPreloading.clear();
    m_rewardPreview->ResetPreloader();
    m_listEntitiesOfExclude.clear();
    ResetTimeScale();
    // Hiding stops the presentation; what it had not shown yet is credited already, and a later opening must start
    // afresh rather than wait behind a sequence that no longer runs.
    m_queuedRewards.clear();
    m_queuedRewardSequence = {};
}

void RewardManager::ResetTimeScale() {
    Time::SetScale(1);
    m_isSpeedUpActive = false;
}

// Withdrawing permission does not end a boost that is already running; where normal speed is
// needed, ResetTimeScale is called as well.
void RewardManager::SetCanApplyTimeScaleBoost(bool allowed) {
    m_btnTimeScaleBoost->Object().SetActive(allowed);
    m_canApplyTimeScaleBoost = allowed;
}

void RewardManager::OnTapTimeScaleBoost() {
    // A repeated tap is ignored until ResetTimeScale clears the flag. As the stages call that
    // after their waits, one tap speeds up the current stage and not the whole presentation.
    if (m_isSpeedUpActive || !m_canApplyTimeScaleBoost)
        return;
    Time::SetScale(2);
    m_isSpeedUpActive = true;
}

std::string_view RewardManager::GetSoundByRarity(ERarityType rarity) {
    switch (rarity) {
    case ERarityType::Legendary: return "PurchasedLegendary";
    case ERarityType::Epic: return "PurchasedEpic";
    // Every rarity other than legendary and epic shares this sound.
    default: return "PurchasedRare";
    }
}

// Appends without clearing, so the items of a chest and of its advertisement card can be collected
// in one list before a single RestartPreloading. Callers empty the list first when a new
// presentation begins.
void RewardManager::AddCardItems(const LootBoxRewardData& reward) {
    for (const CardReward& line : reward.entitiesCards)
        m_itemsToPreloading.push_back(line.item);
}

void RewardManager::RestartPreloading() {
    m_rewardPreview->RestartPreloading(m_itemsToPreloading);
}

bool RewardManager::OpenChest(ERarityType rarity) {
    if (m_chestVisualizationManager->OpenChest(rarity))
        return true;
    LogWarning("Unknown chest rarity: {}", EnumName(rarity));
    return false;
}

// Subtracts the frame's delta before waiting, so the current frame counts too. With a delta of
// 0.5, a count of 4.4 reaches 0.4 after eight steps and -0.1 after the ninth, and so takes nine
// frames. Zero or a negative duration finishes at once.
Sequence RewardManager::CountDown(float seconds) {
    for (float left = seconds; left > 0;) {
        left -= Time::Delta();
        co_await NextFrame();
    }
}

Sequence RewardManager::WaitForPreviewControls() {
    co_await Until([this] { return m_rewardPreview->BtnUsePressed() || m_rewardPreview->BtnClosePressed(); });
}

// Queued rewards: all are credited at once, and the close control presents them one after another.

void RewardManager::ShowRewards(std::span<const LootBoxRewardData> rewards) {
    // Entries still waiting from an earlier call lose only their presentation, since they were
    // applied when they were queued.
    m_queuedRewards.clear();
    for (const LootBoxRewardData& reward : rewards) {
        reward.Apply();
        m_queuedRewards.push_back(reward);
    }
    TryContinueRewards();
}

// Starts at most one reward per call and does nothing while one is playing. With three rewards
// queued, ShowRewards starts the first, and two further calls, each made after the previous
// sequence has ended, present the others.
void RewardManager::TryContinueRewards() {
    if (m_queuedRewardSequence.IsRunning() || m_queuedRewards.empty())
        return;
    m_queuedRewardSequence = Start(QueuedRewardProcess());
}

Sequence RewardManager::QueuedRewardProcess() {
    const bool isPremium = meta::HasPremium();
    SetCanApplyTimeScaleBoost(true);
    if (m_queuedRewards.empty())
        co_return;
    m_adRewardCache.reset();
    m_itemsToPreloading.clear();
    m_rewardColumnsVisualizationManager->Initialize();
    // Moved out before the pop, which destroys the front element. The local copy lives in the
    // sequence, so the references into it stay valid across the waits, even if the queue is
    // cleared or refilled.
    const LootBoxRewardData reward = std::move(m_queuedRewards.front());
    m_queuedRewards.pop_front();

    if (reward.rewardIsFromLootBox) {
        OpenChest(reward.chestRarityFromLootBox);
        const LootBoxShopSettings* settings = ChestSettings(reward.chestRarityFromLootBox);
        // Premium players get no advertisement card here, and a rarity without settings has
        // nothing to roll from.
        if (!isPremium && settings) {
            // The roll takes a pointer to a list it may modify, and the reward is const, so it
            // works on a copy.
            std::vector<std::string> exclude = reward.listOfExclude;
            if (std::optional<LootBoxRewardData> ad = settings->reward.TryGetRewardData(/*doubleAds=*/true, &exclude)) {
                // The items are collected before the move on the next line empties the roll.
                AddCardItems(*ad);
                m_adRewardCache = std::move(ad);
                m_rewardColumnsVisualizationManager->ShowAdRewardCard();
            }
        }
        AddCardItems(reward);
        RestartPreloading();
        co_await Seconds(k_openChestWait);
        ResetTimeScale();
    }
    if (reward.gold > 0) {
        m_currencyVisualizationManager->ShowGold(reward.gold, false);
        m_rewardColumnsVisualizationManager->SetGold(reward.gold);
        co_await Seconds(k_showGoldWait);
        ResetTimeScale();
    }
    if (reward.ruby > 0) {
        m_currencyVisualizationManager->ShowRuby(reward.ruby, false);
        m_rewardColumnsVisualizationManager->SetRuby(reward.ruby);
        co_await Seconds(k_showRubyWait);
        ResetTimeScale();
    }
    // Without lines there is no last card to open the summary, so it is opened here.
    if (reward.entitiesCards.empty()) {
        SetCanApplyTimeScaleBoost(false);
        ResetTimeScale();
        m_rewardColumnsVisualizationManager->Show();
        co_return;
    }
    // A single reward: the use or close control of a completed item's model closes the whole window.
    for (std::size_t i = 0; i < reward.entitiesCards.size(); ++i)
        co_await CardStep(reward.entitiesCards[i], i + 1 == reward.entitiesCards.size(), static_cast<int>(i),
                          /*isAdCard=*/false, /*isSingleReward=*/true);
}

// A chest: rolled, credited and then opened.

void RewardManager::OpenChestQueue(ERarityType chestRarity) {
    m_rewardColumnsVisualizationManager->Initialize();
    m_adRewardCache.reset();
    m_listEntitiesOfExclude.clear();
    m_itemsToPreloading.clear();
    const LootBoxShopSettings* settings = ChestSettings(chestRarity);
    // The roll receives the exclusion list emptied above, and the advertisement's roll below is
    // given the same list. If there are no settings or the roll yields nothing, the method returns
    // before anything is credited or started.
    std::optional<LootBoxRewardData> roll =
        settings ? settings->reward.TryGetRewardData(/*doubleAds=*/false, &m_listEntitiesOfExclude) : std::nullopt;
    if (!roll) {
        LogWarning("Unknown chest rarity: {}", EnumName(chestRarity));
        return;
    }
    roll->Apply();
    // A roll exists only if the settings were found, so the pointer needs no second check.
    if (settings->reward.ExistsRewardDoubleAds()) {
        // The same exclusion list, so that the advertisement's card repeats no item of the chest.
        m_adRewardCache = settings->reward.TryGetRewardData(/*doubleAds=*/true, &m_listEntitiesOfExclude);
        ResetTimeScale();
        if (m_adRewardCache)
            m_rewardColumnsVisualizationManager->ShowAdRewardCard();
    }
    AddCardItems(*roll);
    if (m_adRewardCache)
        AddCardItems(*m_adRewardCache);
    RestartPreloading();
    // Started last, once the credit, the advertisement's roll and the preloading are done. The
    // sequence takes the roll by value because the local one ends with this call.
    Start(ChestProcess(chestRarity, std::move(*roll)));
}

Sequence RewardManager::ChestProcess(ERarityType chestRarity, LootBoxRewardData roll) {
    OpenChest(chestRarity);
    co_await Seconds(k_openChestWait);
    ResetTimeScale();
    m_currencyVisualizationManager->ShowGold(roll.gold, false);
    m_rewardColumnsVisualizationManager->SetGold(roll.gold);
    co_await Seconds(k_showGoldWait);
    ResetTimeScale();
    if (roll.ruby >= 1) {
        m_currencyVisualizationManager->ShowRuby(roll.ruby, false);
        m_rewardColumnsVisualizationManager->SetRuby(roll.ruby);
        co_await Seconds(k_showRubyWait);
        ResetTimeScale();
    }
    if (roll.entitiesCards.empty()) {
        SetCanApplyTimeScaleBoost(false);
        ResetTimeScale();
        m_rewardColumnsVisualizationManager->Show();
        co_return;
    }
    // Converted lines are paid in gold and take no small card.
    int slot = 0;
    // For a normal, a converted and another normal line, the slots passed are 0, 1 and 1: the
    // converted line leaves slot 1 untouched and the third line fills it, so the small cards have
    // no gap.
    for (std::size_t i = 0; i < roll.entitiesCards.size(); ++i) {
        const CardReward& line = roll.entitiesCards[i];
        co_await CardStep(line, i + 1 == roll.entitiesCards.size(), slot, /*isAdCard=*/false,
                          /*isSingleReward=*/false);
        if (line.convertedGold < 1)
            ++slot;
    }
}

// Presents one line: it prepares the small card while the summary is still closed, plays the large
// card, then shows the model of a completed item, a plain wait, or the gold of a converted line.
// Nothing is credited here. The card is taken by value because the sequence can outlive the
// caller's reward, as it does in GetAdRewardCard.
Sequence RewardManager::CardStep(CardReward card, bool isLastCard, int columnSlot, bool isAdCard, bool isSingleReward) {
    ResetTimeScale();
    const bool isConverted = card.convertedGold >= 1;
    if (!isConverted) {
        if (isSingleReward) {
            // Replaces the whole list, so preloading concentrates on the item about to be shown.
            m_itemsToPreloading.assign(1, card.item);
            RestartPreloading();
        }
        RewardColumnsVisualizationManager& columns = *m_rewardColumnsVisualizationManager;
        SimpleCardVisualization* small = &columns.AdCard();
        // The advertisement's card ignores the slot. For other cards, a slot past the end of the
        // list gives null: with six small cards, slot 6 gets none, yet the large card still plays.
        if (!isAdCard)
            small = columnSlot < static_cast<int>(columns.SimpleCards().size())
                        ? columns.SimpleCards()[static_cast<std::size_t>(columnSlot)].Get()
                        : nullptr;
        if (small) {
            small->Object().SetActive(true);
            small->SetupSimpleCard(card);
        }
    }
    m_cardVisualizationManager->ShowCard(card);

    if (!isConverted && card.IsCompleted()) {
        co_await Seconds(k_showPreviewWait);
        // The model stays until the player presses a control, so the boost is withdrawn and normal
        // speed restored first; the boost returns once the model is hidden.
        SetCanApplyTimeScaleBoost(false);
        ResetTimeScale();
        co_await m_rewardPreview->Show(card.item, isSingleReward);
        co_await WaitForPreviewControls();
        m_cardVisualizationManager->StopAnim();
        m_rewardPreview->Hide();
        SetCanApplyTimeScaleBoost(true);
    } else if (!isConverted) {
        co_await CountDown(k_shortWaitDur);
        ResetTimeScale();
    } else {
        co_await CountDown(k_shortWaitDurConverted);
        m_currencyVisualizationManager->ShowGold(card.convertedGold, false);
        // Added rather than set, because the summary may already hold gold from the same reward:
        // 500 from the chest and 200 from this line give 700.
        m_rewardColumnsVisualizationManager->AddGold(card.convertedGold);
        co_await Seconds(k_showGoldWait);
        ResetTimeScale();
    }

    // Only the last line opens the summary, after the small cards of the earlier lines have been
    // filled.
    if (isLastCard) {
        co_await Seconds(k_showRewardColumsWait);
        SetCanApplyTimeScaleBoost(false);
        ResetTimeScale();
        m_rewardColumnsVisualizationManager->Show();
        co_await NextFrame();
    }
    co_await NextFrame();
}

// The advertisement card, earned from the summary.

void RewardManager::GetAdRewardCard() {
    // Taken before it is credited, so that a second call pays nothing.
    std::optional<LootBoxRewardData> reward = std::exchange(m_adRewardCache, std::nullopt);
    if (!reward)
        return;
    reward->Apply();
    if (reward->entitiesCards.empty()) {
        Start(AdCurrencyStep(std::move(*reward)));
        return;
    }
    // Passed as the last card so that the summary, closed by ShowAdCard, opens again afterwards.
    // The slot of 0 has no effect for an advertisement card.
    Start(CardStep(reward->entitiesCards.front(), /*isLastCard=*/true, 0, /*isAdCard=*/true,
                   /*isSingleReward=*/false));
}

// Used when the advertisement's reward holds no lines. It adds to the totals already in the
// summary, so 300 gold on top of 500 reads 800, and then reopens it.
Sequence RewardManager::AdCurrencyStep(LootBoxRewardData reward) {
    if (reward.gold > 0) {
        m_currencyVisualizationManager->ShowGold(reward.gold, false);
        m_rewardColumnsVisualizationManager->SetGoldFromAdCard(reward.gold);
        co_await Seconds(k_showGoldWait);
        ResetTimeScale();
    }
    if (reward.ruby > 0) {
        m_currencyVisualizationManager->ShowRuby(reward.ruby, false);
        m_rewardColumnsVisualizationManager->SetRubyFromAdCard(reward.ruby);
        co_await Seconds(k_showRubyWait);
        ResetTimeScale();
    }
    SetCanApplyTimeScaleBoost(false);
    ResetTimeScale();
    m_rewardColumnsVisualizationManager->Show();
}

// Single rewards of the calendar and the wheel.

void RewardManager::ShowSingleGold(const LootBoxRewardData& reward) {
    reward.Apply();
    m_currencyVisualizationManager->ShowGold(reward.gold, true);
    // No sequence follows that would need speeding up, so the boost is withdrawn at once.
    SetCanApplyTimeScaleBoost(false);
}

void RewardManager::ShowSingleRuby(const LootBoxRewardData& reward) {
    reward.Apply();
    m_currencyVisualizationManager->ShowRuby(reward.ruby, true);
    SetCanApplyTimeScaleBoost(false);
}

void RewardManager::ShowSingleCard(const LootBoxRewardData& reward) {
    reward.Apply();
    if (reward.entitiesCards.empty())
        return;
    // Not marked as the last card, so the summary stays closed after it.
    Start(CardStep(reward.entitiesCards.front(), /*isLastCard=*/false, 0, /*isAdCard=*/false,
                   /*isSingleReward=*/true));
}

void RewardManager::ShowSingleRewardFromLuckyWheel(const LootBoxRewardData& reward) {
    // Held and not applied; a prize still held from an earlier spin is replaced. One amount at
    // most is displayed, and gold takes precedence over rubies.
    m_reward = reward;
    if (reward.gold >= 1)
        m_currencyVisualizationManager->ShowGold(reward.gold, true);
    else if (reward.ruby > 0)
        m_currencyVisualizationManager->ShowRuby(reward.ruby, true);
    SetCanApplyTimeScaleBoost(false);
}

void RewardManager::ApplyRewardFromLuckyWheel() {
    if (std::optional<LootBoxRewardData> reward = std::exchange(m_reward, std::nullopt))
        reward->Apply();
}

void RewardManager::DropRewardFromLuckyWheel() {
    m_reward.reset();
}

// An item that has been bought, and granted by its buyer.

void RewardManager::ShowPurchasedItem(const ItemConfig& item) {
    ResetTimeScale();
    UI().SetStateLayerMenuVFX(true, true);
    // A dance still playing in the lobby behind would go on sounding over the bought item.
    if (CharacterEmotionPreview* dancing = World::Get().Find<CharacterEmotionPreview>())
        dancing->StopEmotion();
    // The list and the sequence keep the item's address, not a copy, so the config must outlive
    // the presentation.
    m_itemsToPreloading.assign(1, &item);
    RestartPreloading();
    Start(PurchasedItemProcess(&item));
}

// Grants nothing and opens no summary. The boost is off from the first step until the model is
// hidden, and the caller has already restored normal speed, so the waits run unboosted.
Sequence RewardManager::PurchasedItemProcess(const ItemConfig* item) {
    SetCanApplyTimeScaleBoost(false);
    Game::CoreHandle().AudioManager().PlaySound(GetSoundByRarity(item->rarity));
    m_cardVisualizationManager->Anim().Play("ShowPurchasedItem");
    co_await Seconds(k_showPreviewWaitPurchased);
    co_await m_rewardPreview->Show(item, /*isFromSingleReward=*/true);
    co_await WaitForPreviewControls();
    m_rewardPreview->Hide();
    SetCanApplyTimeScaleBoost(true);
}

} // namespace game
