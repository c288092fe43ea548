#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/hud/api/emotions_radial_screen.h"

namespace platform {
class Button;
class Image;
} // namespace platform

namespace game {

class EmotionsOptionsContainer;
class GameObjectPool;

/// Puts the chosen dance or sticker into one slot of the match's wheel: a sector for each slot of the profile, and a
/// tap on one replaces that slot's item, stores the wheel and goes back a moment later. Slots take either kind.
class EmotionsRadialScreen final : public ScreenBase, public IEmotionsRadialScreen {
public:
    static constexpr float k_closeDelaySeconds = 1.5f;
    static constexpr Color k_pickedColor{0, 0, 0, 128.0f / 255};

    EmotionsRadialScreen& Bind(ScreenBase* openedFromScreen, const ItemConfig& itemSelected) override;
    BackScreenData GetBackScreenData() override;
    void EquipItem(EmotionsOptionsContainer& sector);
    void OnBtnBack();
    std::span<const Ref<EmotionsOptionsContainer>> Sectors() const { return m_emotionsOptionsContainer; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    Sequence CloseWithDelay();

    Ref<Button> m_btnBack;
    Ref<Image> m_iconItem;
    Ref<GameObjectPool> m_emotionsOptionsPreviewPool;

    std::vector<Ref<EmotionsOptionsContainer>> m_emotionsOptionsContainer;
    Ref<ScreenBase> m_openedFromScreen;
    const ItemConfig* m_itemSelected = nullptr;
};

} // namespace game
