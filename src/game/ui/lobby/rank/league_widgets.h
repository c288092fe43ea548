#pragma once

#include "game/meta/api/leagues_config.h"

namespace platform {
class CanvasGroup;
class Image;
class Label;
class OutlineEffect;
class RectTransform;
} // namespace platform

namespace game {

class UITweenAlpha;
class UITweenScale;

/// The bar inside a ladder cell, filled by width.
class RankProgressBar final : public Component {
public:
    /// Not clamped.
    void SetFillAmount(float value);
    void SetFillInstant(float value) { SetFillAmount(value); }
    float GetFillValue() const;
    /// Clamped to 0..1; only grows smoothly, a lower target is set at once.
    Sequence SmoothFillTo(float value);
    Sequence FillToRoutine(float target, float speed);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    float BarWidth() const;

    Ref<RectTransform> m_fillRect;
    float m_progressAnimSpeed = 0.4f;
    Ref<RectTransform> m_rect;
};

/// The item or character that a rank unlocks, on its card.
class RankItemCardVisual final : public Component {
public:
    void SetupItemCard(IRankConfig& rank, bool isBlocked, bool isReadyToTake, bool isClaimed);
    void SetupCharCard(IRankConfig& rank, bool isBlocked, bool isReadyToTake, bool isClaimed);

    void Describe(Fields& fields) override;

private:
    void Setup(const ItemConfig* item, bool isBlocked, bool isReadyToTake, bool isClaimed);

    Ref<Image> m_cardImageFront;
    Ref<Image> m_cardImageBack;
    Ref<GameObject> m_cardOutline;
    Ref<Label> m_cardTextName;
    Ref<Label> m_cardTextRarity;
    Ref<Image> m_iconLock;
    Ref<Image> m_iconCardGetted;
    Color m_alphaTransparent{1, 1, 1, 0.35f};
};

/// A rank's reward: a chest of a rarity or an amount, in its blocked, ready or claimed look.
class RankItemRewardVisual final : public Component {
public:
    void SetupVisual_Blocked(IRankConfig& rank);
    void SetupVisual_ReadyToTake(IRankConfig& rank);
    void SetupVisual_Claimed(IRankConfig& rank);
    void PlayBounceAnimation();

    void Describe(Fields& fields) override;

private:
    enum class Look { Blocked, Ready, Claimed };
    void Setup(IRankConfig& rank, Look look);
    /// Rings a ready chest with the two outlines of its rarity.
    void ShowChestOutlines(ERarityType rarity, const Image& chest);
    void HideOutlines();

    Ref<RankItemCardVisual> m_rankItemCardVisual;
    // Each outline is drawn around a copy of the chest's picture, behind the chest.
    Ref<OutlineEffect> m_outlineGrad;
    Ref<OutlineEffect> m_outlineWave;
    Color m_vfxOutlineCommonGrad;
    Color m_vfxOutlineRareGrad;
    Color m_vfxOutlineEpicGrad;
    Color m_vfxOutlineLegendaryGrad;
    Color m_vfxOutlineCommonWave;
    Color m_vfxOutlineRareWave;
    Color m_vfxOutlineEpicWave;
    Color m_vfxOutlineLegendaryWave;
    Ref<Image> m_picChestCommon;
    Ref<Image> m_picChestRare;
    Ref<Image> m_picChestEpic;
    Ref<Image> m_picChestLegendary;
    Ref<Image> m_picGold;
    Ref<Image> m_picRuby;
    Ref<Label> m_txtRewardCount;
    Ref<GameObject> m_iconGettedReward;
    Ref<GameObject> m_iconRewardLock;
    Color m_alphaTransparent{1, 1, 1, 0.45f};
    Ref<Transform> m_rootHolder;
    float m_bounceDuration = 1.1f;
    float m_bounceScale = 1.2f;
};

/// One step of the ladder: the rank before and its threshold, the bar to this rank, and this rank's reward.
class RankItemDisplay final : public Component {
public:
    RankItemDisplay& Bind(IRankConfig& rank);
    RankItemDisplay& Bind(ILeagueConfig& league);
    void InitProgressBar(bool isFirstRewardedDisplay);
    /// Fills the bar to the rank's progress, from 0 to 1.
    Sequence AnimProgressBar(float progress);
    void SetRankIconAchived(IRankConfig& rank);

    void UpdateRewardTakenIndicator(IRankConfig& rank, bool isRewardEvent);
    void UpdateRankIcon(IRankConfig& rank);
    void UpdateRankVisualInfo();
    void UpdateLeagueName();
    void ResetAllRankIndicators();
    Sequence PlayAnimationOfLeagueIcon(const ILeagueConfig* league, bool isRewardEvent);

    IRankConfig* Rank() const { return m_rank; }
    ILeagueConfig* League() const { return m_league; }
    bool RewardReadyToTaken() const { return m_rewardReadyToTaken; }
    std::optional<ERarityType> ChestRarity() const { return m_chestRarity; }
    const Transform& StartResoucesAnimPoint() const;
    RectTransform& CenterDisplay() const;
    RankItemRewardVisual& RewardVisual() const { return *m_rankItemRewardVisual; }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnRewardTakenFromRank(const RankConfig& rank);
    void OnRewardTakenFromLastLeague(const LeagueConfig& league);
    void PlayIconTweens();

    Ref<Image> m_imageRank;
    Ref<Image> m_imageRankNext;
    Ref<CanvasGroup> m_cgImageRank;
    Ref<Label> m_txtName;
    Ref<Label> m_txtRankXP;
    Ref<Label> m_txtRankXPNext;
    Ref<Label> m_txtRankValueCurrent;
    Ref<Label> m_txtRankValueNext;
    Ref<GameObject> m_firstRankIndicator;
    Ref<GameObject> m_rewardTakenIndicator;
    Ref<GameObject> m_rewardWaitIndicator;
    Ref<Transform> m_rtAnimPoint;
    Ref<UITweenScale> m_iconRankScaleTweener;
    Ref<UITweenAlpha> m_iconRankAlphaTweener;
    Ref<RankItemRewardVisual> m_rankItemRewardVisual;
    Ref<RankProgressBar> m_rankProgressBar;

    IRankConfig* m_rank = nullptr;
    ILeagueConfig* m_league = nullptr;
    bool m_rewardReadyToTaken = false;
    std::optional<ERarityType> m_chestRarity;
};

/// A small badge of one league: its final icon and its name.
class LeagueItemDisplay final : public Component {
public:
    LeagueItemDisplay& Bind(ILeagueConfig& league);
    void UpdateLocalizedName();

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> m_imageRank;
    Ref<Label> m_txtName;
    ILeagueConfig* m_leagueData = nullptr;
};

} // namespace game
