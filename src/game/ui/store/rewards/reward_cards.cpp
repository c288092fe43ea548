/*
 * Presents card rewards in two ways: an animated card whose progress bar fills, and a simple one
 * that shows the end result at once. ShowCard keeps the reward, colours the card by rarity and
 * starts the clip, the bar and the sound. The bar then runs on its own sequence and, on reaching
 * its target, calls back into SetupProgressBarFull, which reads the kept reward. Cards converted
 * to gold take another clip and two later sounds. Rarities without a card look skip the colouring
 * and keep whatever was set before.
 */
#include "game/ui/store/rewards/reward_cards.h"

#include <cmath>

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/meta/api/resource_looks.h"
#include "platform/animation/clip_player.h"
#include "platform/render/effects/particle_system.h"
#include "platform/ui/graphics/effects.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/text/label.h"

namespace game {

std::string RarityCaption(ERarityType rarity) {
    return ToUpper(RarityConfig::GetLocalizedNameOfRarity(rarity));
}

void ImageProgressBar::Describe(Fields& fields) {
    fields.Required("cardVisualizationManager", m_cardVisualizationManager);
    fields.Required("progressFillImage", m_progressFillImage);
    fields.Required("progressText", m_progressText);
    fields.Optional("baseFillDuration", m_baseFillDuration);
    fields.Optional("reverseFillDuration", m_reverseFillDuration);
    fields.Optional("useSmoothFill", m_useSmoothFill);
}

// Shows the count from before the reward at once and leaves the rest to Run. With 3 cards of 5 and
// 4 added, the fill starts at 0.6, the text reads "3/5" and the target is min(7, 5) = 5, so cards
// beyond the target do not push the bar past its end.
void ImageProgressBar::Initialize(int cardsCollectedStart, int maxValue, int addValue) {
    // An earlier card's run may still be going; left alone, it would write to the same image and
    // text as the new one.
    m_running.Stop();
    const float share = maxValue > 0 ? static_cast<float>(cardsCollectedStart) / static_cast<float>(maxValue) : 0;
    m_progressFillImage->SetFillAmount(share);
    m_progressText->SetPlainText(fmt::format("{}/{}", cardsCollectedStart, maxValue));
    const int target = std::min(cardsCollectedStart + addValue, maxValue);
    m_running = Start(Run(cardsCollectedStart, target, maxValue));
}

Sequence ImageProgressBar::Run(int start, int target, int max) {
    co_await Seconds(k_initialDelay);
    // A card already at its target has equal start and target, so neither the filling nor the
    // change to the full look runs for it.
    if (m_useSmoothFill && start != target)
        co_await Fill(start, target, max, /*reversed=*/false);
}

// Moves the bar between two counts in a fixed time, however many cards lie between them. When it
// ends at the target it calls itself once more to empty the bar: from 3 to 5 of 5 the fill goes
// 0.6 to 1, then 1 to 0. The second run stops at the check below, since 0 is less than 5.
Sequence ImageProgressBar::Fill(int from, int to, int max, bool reversed) {
    // A target of 0 would divide by nothing: such a bar stands empty.
    const float scale = max > 0 ? 1.0f / static_cast<float>(max) : 0.0f;
    const float duration = reversed ? m_reverseFillDuration : m_baseFillDuration;
    const float p0 = static_cast<float>(from) * scale;
    const float p1 = static_cast<float>(to) * scale;
    for (float elapsed = 0; elapsed < duration; elapsed += Time::Delta()) {
        const float progress = p0 + std::clamp(elapsed / duration, 0.0f, 1.0f) * (p1 - p0);
        // Halves go to the even number, as the count should not jump ahead of the bar.
        const int value = static_cast<int>(std::nearbyint(progress * static_cast<float>(max)));
        UpdateVisuals(reversed, progress, value, max);
        co_await NextFrame();
    }
    // The loop ends as soon as the time is up, usually a little short of the end, so the exact end
    // is set here. With a duration of 0 the loop is skipped and this is the only step.
    UpdateVisuals(reversed, p1, to, max);
    if (to < max)
        co_return;
    // The full look comes before the emptying, so the bar drains in the full colours.
    m_cardVisualizationManager->SetupProgressBarFull();
    co_await Fill(to, 0, max, /*reversed=*/true);
}

void ImageProgressBar::UpdateVisuals(bool reversed, float progress, int value, int max) {
    m_progressFillImage->SetFillAmount(progress);
    // While the bar drains, the text keeps the last count, such as "5/5", instead of counting
    // down.
    if (!reversed)
        m_progressText->SetPlainText(fmt::format("{}/{}", value, max));
}

void CardVisualizationManager::Describe(Fields& fields) {
    fields.Optional("RarityInfo", m_rarityInfo);
    fields.Required("anim", m_anim);
    fields.Required("imageProgressBar", m_imageProgressBar);
    fields.Optional("cardVfxOneshotDustSmall", m_cardVfxOneshotDustSmall);
    fields.Optional("cardVfxOneshotArrows", m_cardVfxOneshotArrows);
    fields.Optional("cardVfxOneshotRays", m_cardVfxOneshotRays);
    fields.Optional("cardVfxOneshotDust", m_cardVfxOneshotDust);
    fields.Optional("cardVfxGlowLoop", m_cardVfxGlowLoop);
    fields.Required("cardImageFront", m_cardImageFront);
    fields.Optional("cardOutlineWave", m_cardOutlineWave);
    fields.Optional("cardOutlineGrad", m_cardOutlineGrad);
    fields.Required("cardTextName", m_cardTextName);
    fields.Required("cardTextRarity", m_cardTextRarity);
    fields.Optional("cardVfxEnergySparksLoop", m_cardVfxEnergySparksLoop);
    fields.Optional("cardVfxEnergyTrailsLoop", m_cardVfxEnergyTrailsLoop);
    fields.Optional("rewardVfxOneshotWave", m_rewardVfxOneshotWave);
    fields.Optional("pbVfxEnergyUp", m_pbVfxEnergyUp);
    fields.Optional("pbOutlineWave", m_pbOutlineWave);
    fields.Required("pbImageProgressValue", m_pbImageProgressValue);
    fields.Optional("pbImageProgressBarIcon", m_pbImageProgressBarIcon);
    fields.Required("pbTextValueCurrentAndMax", m_pbTextValueCurrentAndMax);
    fields.Required("pbTextValueAdded", m_pbTextValueAdded);
    fields.Optional("pbOutlineWaveConverted", m_pbOutlineWaveConverted);
    fields.Required("pbTextValueAddedConverted", m_pbTextValueAddedConverted);
}

void CardVisualizationManager::ShowCard(const CardReward& card) {
    // Kept first, because SetupProgressBar takes its counts from here, and SetupProgressBarFull
    // its rarity when the bar fills up some time later.
    m_cardReward = card;
    SetupFace(card);
    // The sounds of a converted card wait for seconds; without this they would play over the card
    // that follows it.
    m_convertedSounds.Stop();
    const bool isFull = card.IsCompleted();
    // Less than 1 gold means that the card was not converted and counts towards its item.
    if (card.convertedGold < 1) {
        SetupProgressBar(card.rarity);
        SetupBackground(card.rarity);
        m_pbTextValueAdded->SetPlainText(fmt::format("+{}", card.amount));
        m_anim->Play(isFull ? "ShowCardFull" : "ShowCard");
        m_imageProgressBar->Initialize(card.currCardsCount, card.targetCardsCount, card.amount);
        PlayCardSound(isFull, card.amount, card.rarity);
        return;
    }
    // A converted card writes its amount to a label of its own and does not recolour the bar. The
    // amount of 0 passed for the sound always picks "ShowCard_short", whatever number the card
    // shows.
    SetupBackground(card.rarity);
    m_pbTextValueAddedConverted->SetPlainText(fmt::format("+{}", card.amount));
    m_anim->Play("ShowCardConverted");
    m_imageProgressBar->Initialize(card.currCardsCount, card.targetCardsCount, card.amount);
    PlayCardSound(/*isFull=*/false, 0, card.rarity);
    m_convertedSounds = Start(PlayConvertedSounds());
}

// The waits add up: the alert comes 1.7 seconds after the start and the spin at 4.3. Nothing else
// ties them to the ShowCardConverted clip, so a change in that clip's timing has to be repeated
// here.
Sequence CardVisualizationManager::PlayConvertedSounds() {
    IAudioManager& audio = Game::CoreHandle().AudioManager();
    co_await Seconds(1.7);
    audio.PlaySound("ShowCard_Alert");
    co_await Seconds(2.6);
    audio.PlaySound("ShowCard_Spin");
}

void CardVisualizationManager::OnDisable() {
    m_anim->Stop();
    HideOwnGroup(*this);
}

void CardVisualizationManager::StopAnim() {
    // Despite the method's name this starts a clip, the one that hides the card; OnDisable is what
    // stops the player.
    m_anim->Play("HideCard");
}

void CardVisualizationManager::SetupFace(const CardReward& card) {
    const ItemConfig& item = *card.item;
    // Items without a picture made for cards fall back to their icon.
    m_cardImageFront->SetSprite(item.cardImage ? item.cardImage : item.icon);
    m_cardTextName->SetPlainText(item.itemName);
    m_cardTextRarity->SetPlainText(RarityCaption(item.rarity));
    // Common and mythical lines keep the look of the card before them.
    if (!RarityInfo::HasCardLook(card.rarity))
        return;
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    const ERarityType rarity = card.rarity;
    SetParticleColor(m_cardVfxGlowLoop.Get(), colors.cardVfxGlowLoop.Of(rarity));
    SetGraphicColor(m_cardOutlineWave.Get(), colors.cardOutlineWave.Of(rarity));
    SetGraphicColor(m_cardOutlineGrad.Get(), colors.cardOutlineGrad.Of(rarity));
    SetGraphicColor(m_cardTextName.Get(), colors.cardTextName.Of(rarity));
    SetParticleColor(m_cardVfxEnergySparksLoop.Get(), colors.cardVfxEnergySparksLoop.Of(rarity));
    SetParticleColor(m_cardVfxEnergyTrailsLoop.Get(), colors.cardVfxEnergyTrailsLoop.Of(rarity));
    SetParticleColor(m_rewardVfxOneshotWave.Get(), colors.rewardVfxOneshotWave.Of(rarity));
}

// Puts the bar into its main colours and icon. This also undoes what SetupProgressBarFull left on
// the same outline, fill and icon for the card before, so it has to run before the bar starts.
void CardVisualizationManager::SetupProgressBar(ERarityType rarity) {
    m_pbTextValueCurrentAndMax->SetPlainText(
        fmt::format("{} / {}", m_cardReward.currCardsCount, m_cardReward.targetCardsCount));
    if (!RarityInfo::HasCardLook(rarity))
        return;
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    SetParticleColor(m_pbVfxEnergyUp.Get(), colors.pbVfxEnergyUp.Of(rarity));
    SetGraphicColor(m_pbOutlineWave.Get(), colors.pbOutlineWaveMainColor);
    m_pbImageProgressValue->SetColor(colors.pbImageProgressValueMainColor);
    if (m_pbImageProgressBarIcon && colors.pbImageProgressBarIconMain)
        m_pbImageProgressBarIcon->SetSprite(colors.pbImageProgressBarIconMain);
}

void CardVisualizationManager::SetupBackground(ERarityType rarity) {
    if (!RarityInfo::HasCardLook(rarity))
        return;
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    SetParticleColor(m_cardVfxOneshotDustSmall.Get(), colors.cardVfxOneshotDustSmall.Of(rarity));
    SetParticleColor(m_cardVfxOneshotArrows.Get(), colors.cardVfxOneshotArrows.Of(rarity));
    SetParticleColor(m_cardVfxOneshotRays.Get(), colors.cardVfxOneshotRays.Of(rarity));
    SetParticleColor(m_cardVfxOneshotDust.Get(), colors.cardVfxOneshotDust.Of(rarity));
}

// Called by the progress bar when it reaches the target, not by ShowCard, so it works from the
// kept reward.
void CardVisualizationManager::SetupProgressBarFull() {
    const ERarityType rarity = m_cardReward.rarity;
    if (!RarityInfo::HasCardLook(rarity))
        return;
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    SetGraphicColor(m_pbOutlineWave.Get(), colors.pbOutlineWave.Of(rarity));
    SetGraphicColor(m_pbImageProgressValue.Get(), colors.pbImageProgressValue.Of(rarity));
    // A palette without a full icon for this rarity leaves the main one in place.
    if (m_pbImageProgressBarIcon && colors.FullBarIcon(rarity))
        m_pbImageProgressBarIcon->SetSprite(colors.FullBarIcon(rarity));
}

// Builds the sound's name from the reward: 3 cards that do not complete the item give
// "ShowCard_long", 1 card gives "ShowCard_short". A completed item puts the rarity's enum name and
// "Full" in the middle. Without a card look there is no such name, and the empty answer tells
// PlayCardSound to log a warning and play nothing.
std::string CardVisualizationManager::CardSoundName(bool isFull, int amount, ERarityType rarity) {
    const std::string_view length = amount >= 2 ? "long" : "short";
    if (!isFull)
        return fmt::format("ShowCard_{}", length);
    if (!RarityInfo::HasCardLook(rarity))
        return {};
    return fmt::format("ShowCard{}Full_{}", EnumName(rarity), length);
}

void CardVisualizationManager::PlayCardSound(bool isFull, int amount, ERarityType rarity) {
    const std::string name = CardSoundName(isFull, amount, rarity);
    if (name.empty()) {
        LogWarning("Sound Card Error");
        return;
    }
    Game::CoreHandle().AudioManager().PlaySound(name);
}

void SimpleCardVisualization::Describe(Fields& fields) {
    fields.Optional("RarityInfo", m_rarityInfo);
    fields.Required("cardImageFront", m_cardImageFront);
    fields.Optional("cardOutlineWave", m_cardOutlineWave);
    fields.Optional("cardOutlineGrad", m_cardOutlineGrad);
    fields.Required("cardTextName", m_cardTextName);
    fields.Required("cardTextRarity", m_cardTextRarity);
    fields.Optional("pbOutlineWave", m_pbOutlineWave);
    fields.Required("pbImageProgressValue", m_pbImageProgressValue);
    fields.Optional("pbImageProgressBarIcon", m_pbImageProgressBarIcon);
    fields.Required("pbTextValueCurrentAndMax", m_pbTextValueCurrentAndMax);
    fields.Required("pbTextValueAdded", m_pbTextValueAdded);
}

// Shows the state after the reward straight away, with no clip, sound or running bar. Only the
// colours depend on the rarity having a card look; texts and fill are set for every card.
void SimpleCardVisualization::SetupSimpleCard(const CardReward& card) {
    const ItemConfig& item = *card.item;
    const RarityInfo& colors = PaletteOf(*this, m_rarityInfo);
    const ERarityType rarity = card.rarity;
    const bool hasLook = RarityInfo::HasCardLook(rarity);
    m_cardImageFront->SetSprite(item.cardImage ? item.cardImage : item.icon);
    m_cardTextName->SetPlainText(item.itemName);
    m_cardTextRarity->SetPlainText(RarityCaption(rarity));
    if (hasLook) {
        SetGraphicColor(m_cardOutlineWave.Get(), colors.cardOutlineWave.Of(rarity));
        SetGraphicColor(m_cardOutlineGrad.Get(), colors.cardOutlineGrad.Of(rarity));
        SetGraphicColor(m_cardTextName.Get(), colors.cardTextName.Of(rarity));
    }

    const int target = card.targetCardsCount;
    // Capped at the target like the animated bar: 3 held and 4 added of 5 give "5/5" and a full
    // bar, while the label for the added cards still says "+4".
    const int current = std::min(card.amount + card.currCardsCount, target);
    m_pbTextValueCurrentAndMax->SetPlainText(fmt::format("{}/{}", current, target));
    // A target of 0 gives an empty bar instead of a division by zero.
    m_pbImageProgressValue->SetFillAmount(
        target > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f);
    if (hasLook) {
        SetGraphicColor(m_pbOutlineWave.Get(), colors.pbOutlineWaveMainColor);
        m_pbImageProgressValue->SetColor(colors.pbImageProgressValueMainColor);
        if (m_pbImageProgressBarIcon && colors.pbImageProgressBarIconMain)
            m_pbImageProgressBarIcon->SetSprite(colors.pbImageProgressBarIconMain);
    }
    m_pbTextValueAdded->SetPlainText(fmt::format("+{}", card.amount));
}

} // namespace game
