#pragma once

#include "game/ui/match/api/match_screens.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace platform {
class Button;
class Image;
class Sprite;
} // namespace platform

namespace game {

struct ItemConfig;

/// One sector of a wheel of dances and stickers: on the HUD, and on the screen that fills the wheel's slots.
class EmotionsOptionsContainer final : public Component {
public:
    Event<EmotionsOptionsContainer&> OnClickEvent;

    void Init(const ItemConfig* itemConfig, bool resetOnClickEventAfterDisable);
    EmotionsOptionsContainer& Bind(const ItemConfig* itemConfig, int idSector, bool resetOnClickEventAfterDisable);
    void UpdateIcon(const Sprite* sprite);
    void Select(Color color);
    void UnSelect(Color color);
    const ItemConfig* SelfItemConfig() const { return m_selfItemConfig; }
    int IdSector() const { return m_idSector; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;

    Ref<Button> m_btn;
    Ref<Image> m_optionsBackground;
    Ref<Image> m_emotionsIcon;
    const ItemConfig* m_selfItemConfig = nullptr;
    int m_idSector = 0;
    bool m_resetOnClickEventAfterDisable = false;
};

/// The wheel of dances and stickers in a match. The keyboard's key or the pad's emote button toggles it, and a touch on
/// its button opens it while the finger steers. Sector i covers the angles from 60 i to 60 (i + 1) degrees, running
/// clockwise on screen from straight down.
class EmotionsMenuDisplay final : public Component, public IEmotionsMenu {
public:
    static constexpr int k_sectorCount = 6;
    /// Seconds for which the stick's last choice outlives its return to the centre.
    static constexpr float k_stickGraceSeconds = 0.3f;
    static constexpr float k_stickThreshold = 0.5f;

    bool IsShowed() const;
    int SelectedIdOptions() const { return m_selectedIdOptions; }
    std::span<const Ref<EmotionsOptionsContainer>> MenuOptions() const { return m_menuOptions; }

    /// The angle of a direction with y up: 0 straight down, growing clockwise on screen, in [0, 360).
    static float AngleOf(Vector2 direction);
    /// The sector strictly inside which the angle falls; none on a boundary.
    static std::optional<int> SectorOf(float angle);

    void OnPointerDown(Vector2 position);
    void OnDrag(Vector2 position);
    void OnPointerUp();
    /// Opens a closed wheel and closes an open one without applying anything.
    void ToggleWheel();
    /// The pad's release: applies what is chosen, if anything.
    void CloseWheel();
    void OnClickOptionContainer(EmotionsOptionsContainer& sector);

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void FrameStep() override;

    void FillSectors();
    void ShowWheel(bool show);
    void SelectFromDirection(Vector2 direction);
    void UnselectAll();
    void ApplyChoice();
    void Close();
    void LockInput(bool whole, bool look, bool cursor);
    bool WheelIgnored() const;
    void UpdateGamepad();

    std::vector<Ref<EmotionsOptionsContainer>> m_menuOptions;
    Ref<GameObject> m_goRadialMenu;
    /// The key that opens the wheel, shown only to the keyboard player.
    Ref<GameObject> m_goKeyHint;
    Color m_colorOptionsSelected{1, 0.8f, 0.2f, 0.95f};
    Color m_colorOptionsUnSelected{0.1f, 0.12f, 0.2f, 0.75f};

    Vector2 m_moveTouchInput{0, 0};
    Vector2 m_startTouchInput{0, 0};
    int m_selectedIdOptions = 0;
    float m_lastSelectionTime = -1;
    int m_lastSelectedIdOptions = -1;
    /// Which locks this wheel holds, so that closing it lets go of them and of nothing else.
    bool m_holdsWholeLock = false;
    bool m_holdsLookLock = false;
    bool m_holdsCursor = false;
};

/// The touch area on the HUD that opens the wheel while it is pressed.
class EmotionsJoystick final : public Component, public IPressListener, public IDragListener {
public:
    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { m_pressed = false; }

    Ref<EmotionsMenuDisplay> m_emotionsMenuDisplay;
    bool m_pressed = false;
};

} // namespace game
