#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/lucky_wheel/lucky_wheel_spin.h"

namespace platform {
class Button;
class Image;
class Label;
class ShineEffect;
} // namespace platform

namespace game {

class GameObjectPool;
struct SpinSectorConfig;
class UITween;

/// One card around the wheel: a currency amount, a chest or an item.
class LuckyWheelSectorDisplay final : public Component {
public:
    LuckyWheelSectorDisplay& Bind(const SpinSectorConfig& sector, float angle);

    void Describe(Fields& fields) override;

private:
    Ref<Image> m_iconCurrency;
    Ref<Image> m_iconItem;
    Ref<GameObject> m_maskItem;
    Ref<GameObject> m_imgCountBackground;
    Ref<Image> m_imgSectorBackground;
    Ref<Label> m_txtItemName;
    Ref<Label> m_txtItemCount;
    const SpinSectorConfig* m_sector = nullptr;
};

/// The pointer, which knocks against each peg that passes it.
class LuckyWheelArrow final : public Component {
public:
    /// The eased share of the spin, from 0 to 1.
    float turnProgression = 0;

    /// A peg passed the pointer.
    void OnPegContact();
    void PlaySound(std::string_view soundName);

    void Describe(Fields& fields) override;

private:
    void FrameStep() override;

    Ref<UITween> m_collisionEffect;
    Ref<UITween> m_collisionEffectLowSpeed;
    std::string m_soundNameCollision = "Click_Roulette";
    float m_timeLastTouch = 1;
    bool m_effectRunning = false;
};

/// The prize wheel. Showing it spins it at once; at rest, the prize goes to the reward window and the way leads home.
class LuckyWheelScreen final : public ScreenBase, public ILuckyWheelScreen {
public:
    void TurnWheel();
    void GotoMainMenuScreen();

    /// The sector of this showing that the pointer will stop on; -1 before a draw.
    int DrawnSector() const { return m_idSector; }
    std::span<const SpinSectorConfig* const> FormedSectors() const { return m_formedSpinList; }
    bool IsSpinning() const { return m_spin.started; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void FormedSpinList();
    void DisplaySpinSectors();
    void StartSpin();
    void SetWheelAngle(float degrees);
    void GetReward();
    /// The sector is an asset, which outlives the animation.
    Sequence StartAnimation(const SpinSectorConfig* sector);
    void FillPrizePanel(const SpinSectorConfig& sector);
    void HandOverPrize(const SpinSectorConfig& sector);

    Ref<Button> m_btnBack;
    Ref<Button> m_btnTurn;
    Ref<GameObjectPool> m_poolLuckyWheelSectorDisplays;
    Ref<Transform> m_wheel;
    Ref<LuckyWheelArrow> m_arrow;
    Ref<GameObject> m_aimSectorGO;
    Ref<Image> m_iconItem;
    Ref<Image> m_iconSectorCurrency;
    Ref<Image> m_imageFlash;
    Ref<Image> m_imgSectorBackground;
    Ref<Image> m_imgSectorsPlaceholder;
    Ref<Label> m_txtSectorItemName;
    Color m_colorFade{0, 0, 0, 0.6f};
    Ref<ShineEffect> m_selectionEffect;
    /// Shown once the wheel has stopped.
    Ref<GameObject> m_prizePanel;

    std::vector<const SpinSectorConfig*> m_formedSpinList;
    std::vector<Ref<LuckyWheelSectorDisplay>> m_sectorDisplays;
    int m_idSector = -1;
    LuckyWheelSpin::SpinState m_spin;
    float m_stepTime = 0;
    SequenceHandle m_prize;
};

} // namespace game
