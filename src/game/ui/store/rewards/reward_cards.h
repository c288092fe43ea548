#pragma once

#include "game/meta/api/loot_box_reward_data.h"
#include "game/ui/store/rewards/reward_visuals.h"

namespace platform {
class OutlineEffect;
}

namespace game {

class CardVisualizationManager;

/// The large card's bar: it waits while the card flies in, then fills from the cards held to the cards held now, and
/// drains again once it has reached the target.
class ImageProgressBar final : public Component {
public:
    static constexpr float k_initialDelay = 1.7f;

    void Initialize(int cardsCollectedStart, int maxValue, int addValue);

    void Describe(Fields& fields) override;

private:
    Sequence Run(int start, int target, int max);
    Sequence Fill(int from, int to, int max, bool reversed);
    void UpdateVisuals(bool reversed, float progress, int value, int max);

    Ref<CardVisualizationManager> m_cardVisualizationManager;
    Ref<Image> m_progressFillImage;
    Ref<Label> m_progressText;
    float m_baseFillDuration = 1.0f;
    float m_reverseFillDuration = 3.2f;
    bool m_useSmoothFill = true;
    SequenceHandle m_running;
};

/// The one large card that shows a line of a reward, with its progress towards the item.
class CardVisualizationManager final : public Component {
public:
    ClipPlayer& Anim() const { return *m_anim; }

    void ShowCard(const CardReward& card);
    /// Plays the card's hide.
    void StopAnim();
    /// The bar has reached the item's target: it takes the rarity's look.
    void SetupProgressBarFull();
    static std::string CardSoundName(bool isFull, int amount, ERarityType rarity);
    void PlayCardSound(bool isFull, int amount, ERarityType rarity);

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void SetupFace(const CardReward& card);
    void SetupProgressBar(ERarityType rarity);
    void SetupBackground(ERarityType rarity);
    Sequence PlayConvertedSounds();

    Ref<RarityInfo> m_rarityInfo;
    Ref<ClipPlayer> m_anim;
    Ref<ImageProgressBar> m_imageProgressBar;
    Ref<ParticleSystem> m_cardVfxOneshotDustSmall;
    Ref<ParticleSystem> m_cardVfxOneshotArrows;
    Ref<ParticleSystem> m_cardVfxOneshotRays;
    Ref<ParticleSystem> m_cardVfxOneshotDust;
    Ref<ParticleSystem> m_cardVfxGlowLoop;
    Ref<Image> m_cardImageFront;
    Ref<OutlineEffect> m_cardOutlineWave;
    Ref<OutlineEffect> m_cardOutlineGrad;
    Ref<Label> m_cardTextName;
    Ref<Label> m_cardTextRarity;
    Ref<ParticleSystem> m_cardVfxEnergySparksLoop;
    Ref<ParticleSystem> m_cardVfxEnergyTrailsLoop;
    Ref<ParticleSystem> m_rewardVfxOneshotWave;
    Ref<ParticleSystem> m_pbVfxEnergyUp;
    Ref<OutlineEffect> m_pbOutlineWave;
    Ref<Image> m_pbImageProgressValue;
    Ref<Image> m_pbImageProgressBarIcon;
    Ref<Label> m_pbTextValueCurrentAndMax;
    Ref<Label> m_pbTextValueAdded;
    Ref<OutlineEffect> m_pbOutlineWaveConverted;
    Ref<Label> m_pbTextValueAddedConverted;
    CardReward m_cardReward;
    SequenceHandle m_convertedSounds;
};

/// A small card of the summary, which shows the count after the reward at once.
class SimpleCardVisualization final : public Component {
public:
    void SetupSimpleCard(const CardReward& card);

    void Describe(Fields& fields) override;

private:
    Ref<RarityInfo> m_rarityInfo;
    Ref<Image> m_cardImageFront;
    Ref<OutlineEffect> m_cardOutlineWave;
    Ref<OutlineEffect> m_cardOutlineGrad;
    Ref<Label> m_cardTextName;
    Ref<Label> m_cardTextRarity;
    Ref<OutlineEffect> m_pbOutlineWave;
    Ref<Image> m_pbImageProgressValue;
    Ref<Image> m_pbImageProgressBarIcon;
    Ref<Label> m_pbTextValueCurrentAndMax;
    Ref<Label> m_pbTextValueAdded;
};

/// The capitals of a rarity's member name, as cards print it.
std::string RarityCaption(ERarityType rarity);

} // namespace game
