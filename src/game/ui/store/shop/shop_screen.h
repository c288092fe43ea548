#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/lobby/api/lobby_screens.h"

namespace platform {
class Button;
class CanvasScaler;
class RectTransform;
class Row;
class ScrollView;
} // namespace platform

namespace game {

class LocalizerText;

/// The label key of a tab; empty for `MAX`.
std::string_view ShopGroupKey(ShopGroup group);

/// Of panels in row order, the one whose left edge lies nearest to `viewportLeft`; the earlier on a tie, `MAX` for
/// none.
ShopGroup NearestShopGroup(std::span<const float> panelLefts, float viewportLeft);

/// Where a panel starting at `left` (from the content's left edge) puts the scroll view, from 0 to 1. A row no wider
/// than its viewport gives 0.
float ShopScrollPosition(float left, float contentWidth, float viewportWidth);

/// One button of the shop's tab bar.
class ShopButtonGroup final : public Component {
public:
    ShopButtonGroup& SetClickCallback(std::function<void(ShopGroup)> callback);
    ShopButtonGroup& SetGroup(ShopGroup group);
    ShopButtonGroup& SetInteractable(bool enable);
    ShopButtonGroup& SetLocalizeKey(std::string_view key);
    ShopButtonGroup& SetSiblingIndex(int index);
    ShopGroup Group() const { return m_group; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnClick();

    Ref<Button> m_btn;
    Ref<LocalizerText> m_localizer;
    ShopGroup m_group = ShopGroup::MAX;
    std::function<void(ShopGroup)> m_onClickCallback;
};

/// The shop's tab bar. Button 0 always draws the active tab, at that tab's place in the row, and cannot be pressed; the
/// others stand for the remaining tabs in their order.
class ShopButtonsGroup final : public Component {
public:
    /// The group, and whether a press asked for it.
    Event<ShopGroup, bool> OnSwitchGroupEvent;

    void SwitchToGroup(ShopGroup pendingGroup, bool asClick, bool withCallback);
    void OnClickCallback(ShopGroup group) { SwitchToGroup(group, /*asClick=*/true, /*withCallback=*/true); }
    ShopGroup ActiveGroup() const { return m_activeGroup; }

    void Describe(Fields& fields) override;

private:
    std::vector<Ref<ShopButtonGroup>> m_btnsGroups;
    ShopGroup m_activeGroup = ShopGroup::MAX;
};

/// The shop: its five panels side by side in one row that scrolls, under a tab bar. Scrolling by hand moves the tab
/// highlight; a tab glides the row to its panel. A caller may give it a way back of its own.
class ShopScreen final : public ScreenBase, public IShopScreen {
public:
    static constexpr int k_refLayoutGroupRightPadding = 160;
    static constexpr float k_refLeftOffsetScroll = 349.3561f;

    void Bind(ShopGroup shopGroup, std::function<void()> onCustomBackCallback) override;
    void SwitchGroupEvent(ShopGroup shopGroup) override;
    /// Replaces the way back; none restores the main menu.
    void SetCustomBack(std::function<void()> onCustomBackCallback) {
        m_onCustomBackCallback = std::move(onCustomBackCallback);
    }
    void TweenToGroup(ShopGroup shopGroup, bool useTween);
    ShopGroup ActiveGroup() const;
    void OnBtnBack();
    BackScreenData GetBackScreenData() override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHide() override;
    void OnChangeSafeArea(Rect area) override;
    void OnSwitchGroup(ShopGroup group, bool asClick);
    void OnScroll();
    ShopGroup GetNearestGroup() const;
    Sequence AlignScrollRectToItem(ShopGroup group, bool useTween);
    Sequence AdaptLayoutGroupRightPadding();

    Ref<Button> m_btnBack;
    Ref<ShopButtonsGroup> m_btnsGroup;
    std::vector<Ref<RectTransform>> m_shopGroupViews;
    Ref<ScrollView> m_scrollRect;
    Ref<Row> m_layoutGroup;
    Ref<CanvasScaler> m_canvasScaler;

    std::function<void()> m_onCustomBackCallback;
    bool m_firstTween = true;
    SequenceHandle m_alignment;
    bool m_listening = false;
};

} // namespace game
