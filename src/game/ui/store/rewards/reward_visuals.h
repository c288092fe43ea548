#pragma once

#include "game/core/prelude.h"
#include "game/data/api/item_enums.h"

namespace platform {
class Button;
class ClipPlayer;
class Graphic;
class Image;
class Label;
class ParticleSystem;
class Sprite;
} // namespace platform

// The chest, the large amount and the colour table of the reward window. They only show; the reward manager credits
// and keeps the time.

namespace game {

/// One colour of an element for each rarity it has a look for; a rarity without one leaves the element as it is.
struct RarityPalette {
    std::optional<Color> common;
    std::optional<Color> rare;
    std::optional<Color> epic;
    std::optional<Color> legendary;

    std::optional<Color> Of(ERarityType rarity) const;
    void Describe(Fields& fields);
};

/// A colour for gold and one for rubies.
struct CurrencyPalette {
    Color gold;
    Color ruby;

    Color Of(bool isGold) const { return isGold ? gold : ruby; }
    void Describe(Fields& fields);
};

/// The authored colours of every rarity's chest, card and amount, so that all parts of the window agree on them.
class RarityInfo final : public Component {
public:
    // The large and the small cards; only rare, epic and legendary have a look of their own.
    RarityPalette cardVfxOneshotDustSmall, cardVfxOneshotArrows, cardVfxOneshotRays, cardVfxOneshotDust,
        cardVfxGlowLoop, cardOutlineWave, cardOutlineGrad, cardVfxEnergySparksLoop, cardVfxEnergyTrailsLoop,
        rewardVfxOneshotWave, cardTextName, pbVfxEnergyUp;
    // The progress bar: its plain look, and the rarity's once the bar is full.
    Color pbOutlineWaveMainColor;
    Color pbImageProgressValueMainColor;
    RarityPalette pbOutlineWave, pbImageProgressValue;
    const Sprite* pbImageProgressBarIconMain = nullptr;
    const Sprite* pbImageProgressBarIconRare = nullptr;
    const Sprite* pbImageProgressBarIconEpic = nullptr;
    const Sprite* pbImageProgressBarIconLegendary = nullptr;
    // The large amount.
    CurrencyPalette currencyVfxGlow, currencyVfxOneshotFlash, currencyVfxOneshotWave, currencyVfxOneshotSparksEnd,
        currencyVfxOneshotSparks;
    // The chest and what shines out of it.
    RarityPalette chestVfxWaves, chestVfxAura, chestVfxLines, chestVfxGlow, chestVfxGlowWhite, chestVfxSparks,
        insideChestVfxOneshotArrows, insideChestVfxLightTop, insideChestVfxLightTopWhite, insideChestVfxLightBot,
        insideChestVfxGlowCenter, insideChestVfxRaysScaleX, ui_insideChestImageWhite, ui_insideChestVfxGlowWhite;

    /// The icon of a full bar of that rarity; null for the others.
    const Sprite* FullBarIcon(ERarityType rarity) const;
    static bool HasCardLook(ERarityType rarity) {
        return rarity == ERarityType::Rare || rarity == ERarityType::Epic || rarity == ERarityType::Legendary;
    }

    void Describe(Fields& fields) override;
};

/// The table that a piece was given, else the one of the window it lies in.
const RarityInfo& PaletteOf(const Component& piece, const Ref<RarityInfo>& given);

/// Sets the start colour of an effect, which a missing effect or colour skips.
void SetParticleColor(ParticleSystem* effect, std::optional<Color> color);
void SetGraphicColor(Graphic* graphic, std::optional<Color> color);
/// Clips leave their last frame standing: a piece that closes mid-way must not show it at the next opening.
void HideOwnGroup(Component& piece);

/// What shines out of the chest of one rarity.
class ChestInsideColors final : public Component {
public:
    void Recolor(const RarityInfo& colors, ERarityType rarity);

    void Describe(Fields& fields) override;

private:
    Ref<ParticleSystem> m_insideChestVfxOneshotArrows;
    Ref<ParticleSystem> m_insideChestVfxLightTop;
    Ref<ParticleSystem> m_insideChestVfxLightTopWhite;
    Ref<ParticleSystem> m_insideChestVfxLightBot;
    Ref<ParticleSystem> m_insideChestVfxGlowCenter;
    Ref<ParticleSystem> m_insideChestVfxRaysScaleX;
    Ref<Image> m_uiInsideChestImageWhite;
    Ref<ParticleSystem> m_uiInsideChestVfxGlowWhite;
};

/// The chest that bursts open in the colours of its rarity.
class ChestVisualizationManager final : public Component {
public:
    void OpenChestCommon() { OpenChest(ERarityType::Common); }
    void OpenChestRare() { OpenChest(ERarityType::Rare); }
    void OpenChestEpic() { OpenChest(ERarityType::Epic); }
    void OpenChestLegendary() { OpenChest(ERarityType::Legendary); }
    /// False for a rarity that has no chest.
    bool OpenChest(ERarityType rarity);
    void CloseAllChests();

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    ChestInsideColors* ColorsOf(ERarityType rarity) const;

    Ref<RarityInfo> m_rarityInfo;
    Ref<ChestInsideColors> m_commonChestColors;
    Ref<ChestInsideColors> m_rareChestColors;
    Ref<ChestInsideColors> m_epicChestColors;
    Ref<ChestInsideColors> m_legendaryChestColors;
    Ref<ClipPlayer> m_animUI;
    Ref<ParticleSystem> m_chestVfxWaves;
    Ref<ParticleSystem> m_chestVfxAura;
    Ref<ParticleSystem> m_chestVfxLines;
    Ref<ParticleSystem> m_chestVfxGlow;
    Ref<ParticleSystem> m_chestVfxGlowWhite;
    Ref<ParticleSystem> m_chestVfxSparks;
};

class RewardWindow;

/// The large gold or ruby amount, which counts up from nothing.
class CurrencyVisualizationManager final : public Component {
public:
    void ShowGold(int value, bool isSingleShow) { ShowCurrency(true, value, isSingleShow); }
    void ShowRuby(int value, bool isSingleShow) { ShowCurrency(false, value, isSingleShow); }
    /// The close control of an amount shown alone.
    void OnBtnClose();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void ShowCurrency(bool isGold, int value, bool isSingleShow);
    Sequence CountUp(int value);

    Ref<RarityInfo> m_rarityInfo;
    Ref<ClipPlayer> m_anim;
    Ref<Button> m_btnClose;
    Ref<GameObject> m_goldAnimation;
    Ref<GameObject> m_rubyAnimation;
    Ref<Label> m_currencyTextValue;
    Ref<ParticleSystem> m_currencyVfxGlow;
    Ref<ParticleSystem> m_currencyVfxOneshotFlash;
    Ref<ParticleSystem> m_currencyVfxOneshotWave;
    Ref<ParticleSystem> m_currencyVfxOneshotSparksEnd;
    Ref<ParticleSystem> m_currencyVfxOneshotSparks;
    float m_countDuration = 0.9f;
    SequenceHandle m_counting;
};

} // namespace game
