/*
 * Keeps a horizontally scrolling row of shop panels and its tab bar in step. A tab press goes from
 * the button through the bar's switch event to the screen, which starts a sequence that aligns the
 * row with the chosen panel. Scrolling runs the other way: the screen finds the panel nearest the
 * viewport's left edge and moves the highlight, and the asClick flag stops that from starting
 * another alignment. The bar holds the active tab, while the screen holds the handle of the
 * running alignment. Panels are looked up by the numeric value of ShopGroup, so their list must
 * follow that order.
 */
#include "game/ui/store/shop/shop_screen.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/audio_names.h"
#include "game/app/api/game.h"
#include "game/app/localization/localizer.h"
#include "game/meta/api/store.h"
#include "game/ui/framework/api/ui_manager.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/scroll_view.h"

namespace game {
namespace {

constexpr int k_groupCount = static_cast<int>(ShopGroup::MAX);
constexpr float k_tweenSeconds = 0.4f;

/// The left edge of a rectangle, in world space.
float WorldLeft(const RectTransform& rect) {
    return rect.Object().TransformPoint({rect.LocalRect().x, 0, 0}).x;
}

} // namespace

std::string_view ShopGroupKey(ShopGroup group) {
    switch (group) {
    case ShopGroup::Offers: return "offers";
    case ShopGroup::Chest: return "chest";
    case ShopGroup::Gold: return "gold";
    case ShopGroup::Ruby: return "ruby";
    case ShopGroup::Premium: return "premium";
    case ShopGroup::MAX: break;
    }
    return {};
}

// Keeps the best distance so far and replaces it only with a strictly smaller one, which is why
// the earlier panel wins a tie. With left edges -900, -100 and 700 and the viewport at 0, the
// distances are 900, 100 and 700, so index 1 is returned. An infinite entry loses to any finite
// one.
ShopGroup NearestShopGroup(std::span<const float> panelLefts, float viewportLeft) {
    ShopGroup nearest = ShopGroup::MAX;
    float best = 0;
    for (std::size_t i = 0; i < panelLefts.size() && i < k_groupCount; ++i) {
        const float distance = std::abs(panelLefts[i] - viewportLeft);
        if (nearest == ShopGroup::MAX || distance < best) {
            nearest = static_cast<ShopGroup>(i);
            best = distance;
        }
    }
    return nearest;
}

float ShopScrollPosition(float left, float contentWidth, float viewportWidth) {
    const float range = contentWidth - viewportWidth;
    // A row that fits has nowhere to go; dividing would give infinity or NaN, which a clamp lets through.
    if (!(range > 0))
        return 0;
    // A panel near the row's end can ask for more than the row can scroll: left 2500 in a 3000
    // wide row with a 1000 wide viewport gives 2500 / 2000 = 1.25, held to 1.
    return std::clamp(left / range, 0.0f, 1.0f);
}

// ---- ShopButtonGroup ----

void ShopButtonGroup::Describe(Fields& fields) {
    fields.Required("btn", m_btn);
    fields.Required("localizer", m_localizer);
}

void ShopButtonGroup::OnCreate() {
    m_btn->OnClickEvent.Add(this, &ShopButtonGroup::OnClick);
}

void ShopButtonGroup::OnClick() {
    // The active tab's button carries an empty callback, so a click on it must be tolerated here.
    if (m_onClickCallback)
        m_onClickCallback(m_group);
}

ShopButtonGroup& ShopButtonGroup::SetClickCallback(std::function<void(ShopGroup)> callback) {
    m_onClickCallback = std::move(callback);
    return *this;
}

ShopButtonGroup& ShopButtonGroup::SetGroup(ShopGroup group) {
    m_group = group;
    return *this;
}

ShopButtonGroup& ShopButtonGroup::SetInteractable(bool enable) {
    m_btn->SetInteractable(enable);
    return *this;
}

ShopButtonGroup& ShopButtonGroup::SetLocalizeKey(std::string_view key) {
    m_localizer->SetKey(std::string(key));
    return *this;
}

ShopButtonGroup& ShopButtonGroup::SetSiblingIndex(int index) {
    Object().SetSiblingIndex(index);
    return *this;
}

// ---- ShopButtonsGroup ----

void ShopButtonsGroup::Describe(Fields& fields) {
    fields.Required("btnsGroups", m_btnsGroups);
}

void ShopButtonsGroup::SwitchToGroup(ShopGroup pendingGroup, bool asClick, bool withCallback) {
    // Scrolling reports the same nearest tab again and again, and those calls end here without
    // redrawing the bar or raising the event. MAX is what the nearest search gives when there are
    // no panels.
    if (pendingGroup == m_activeGroup || pendingGroup == ShopGroup::MAX)
        return;
    // Stored before the event is raised, so listeners that ask for the active group get the new
    // one, and a nested switch to the same group returns at once.
    m_activeGroup = pendingGroup;
    if (withCallback)
        OnSwitchGroupEvent(pendingGroup, asClick);
    if (m_btnsGroups.empty())
        return;
    m_btnsGroups[0]
        ->SetSiblingIndex(static_cast<int>(pendingGroup))
        .SetInteractable(false)
        .SetLocalizeKey(ShopGroupKey(pendingGroup))
        .SetGroup(pendingGroup)
        .SetClickCallback({});
    // The other buttons are relabelled in ascending order of group, skipping the active one. With
    // five tabs and value 2 active, button 0 moves to place 2 and buttons 1 to 4 take groups 0, 1,
    // 3 and 4. If there are fewer buttons than tabs, the last groups get none.
    std::size_t next = 1;
    for (int group = 0; group < k_groupCount && next < m_btnsGroups.size(); ++group) {
        if (static_cast<ShopGroup>(group) == pendingGroup)
            continue;
        m_btnsGroups[next++]
            ->SetInteractable(true)
            .SetLocalizeKey(ShopGroupKey(static_cast<ShopGroup>(group)))
            .SetGroup(static_cast<ShopGroup>(group))
            .SetClickCallback([this](ShopGroup clicked) { OnClickCallback(clicked); });
    }
}

// ---- ShopScreen ----

void ShopScreen::Describe(Fields& fields) {
    ScreenBase::Describe(fields);
    fields.Required("btnBack", m_btnBack);
    fields.Required("btnsGroup", m_btnsGroup);
    fields.Required("shopGroupViews", m_shopGroupViews);
    fields.Required("scrollRect", m_scrollRect);
    fields.Optional("layoutGroup", m_layoutGroup);
    fields.Optional("canvasScaler", m_canvasScaler);
}

void ShopScreen::OnCreate() {
    ScreenBase::OnCreate();
    m_btnsGroup->OnSwitchGroupEvent.Add(this, &ShopScreen::OnSwitchGroup);
    m_btnBack->OnClickEvent.Add(this, &ShopScreen::OnBtnBack);
}

void ShopScreen::OnStart() {
    Start(AdaptLayoutGroupRightPadding());
}

void ShopScreen::OnChangeSafeArea(Rect area) {
    ScreenBase::OnChangeSafeArea(area);
    // A new size of the screen changes what the row's end must leave room for.
    if (Object().IsActiveInHierarchy())
        Start(AdaptLayoutGroupRightPadding());
}

void ShopScreen::OnEnable() {
    ScreenBase::OnEnable();
    UI().EnableCharacterPreview(false);
    m_scrollRect->SetEnabled(true);
    // Enabling can happen many times, and a second subscription would run the scroll handler twice
    // for each move.
    if (!m_listening) {
        m_scrollRect->OnValueChangedEvent.Add(this, [this](Vector2) { OnScroll(); });
        m_listening = true;
    }
    if (Game::CoreHandle().Has<IStore>())
        Game::CoreHandle().Store().lastPremiumScreenName = "shop_screen";
}

void ShopScreen::OnDisable() {
    ScreenBase::OnDisable();
    KillTweens(*m_scrollRect, /*complete=*/true);
}

void ShopScreen::OnHide() {
    ScreenBase::OnHide();
    Game::CoreHandle().AudioManager().PlaySound(Audio::Sounds::BackHome);
}

void ShopScreen::Bind(ShopGroup shopGroup, std::function<void()> onCustomBackCallback) {
    m_onCustomBackCallback = std::move(onCustomBackCallback);
    // The bar answers presses at once, before the row has settled on the panel.
    m_btnsGroup->SwitchToGroup(shopGroup, /*asClick=*/false, /*withCallback=*/false);
    // Called even if the bar already showed this tab, so the row is brought back to the panel
    // after the player has scrolled within it. No event is raised above, so this is the only
    // alignment started.
    TweenToGroup(shopGroup, /*useTween=*/false);
}

void ShopScreen::SwitchGroupEvent(ShopGroup shopGroup) {
    // Takes the same path as a press, so the row glides to the panel through the switch event. If
    // the group is already active, the bar returns early and the row stays where it is.
    m_btnsGroup->SwitchToGroup(shopGroup, /*asClick=*/true, /*withCallback=*/true);
}

ShopGroup ShopScreen::ActiveGroup() const {
    return m_btnsGroup->ActiveGroup();
}

void ShopScreen::OnSwitchGroup(ShopGroup group, bool asClick) {
    // A switch that scrolling caused only moves the highlight.
    if (asClick)
        TweenToGroup(group, /*useTween=*/true);
}

void ShopScreen::TweenToGroup(ShopGroup shopGroup, bool useTween) {
    const auto index = static_cast<std::size_t>(shopGroup);
    // Checked before anything is stopped: a group without a panel leaves a running alignment
    // untouched.
    if (index >= m_shopGroupViews.size() || !m_shopGroupViews[index])
        return;
    m_scrollRect->SetEnabled(true);
    // Only the alignment in progress is abandoned; the padding still settles.
    m_alignment.Stop();
    m_alignment = Start(AlignScrollRectToItem(shopGroup, useTween));
}

Sequence ShopScreen::AlignScrollRectToItem(ShopGroup group, bool useTween) {
    // Held still, the row neither follows a drag nor reports its moves meanwhile.
    m_scrollRect->SetEnabled(false);
    if (m_firstTween) {
        m_firstTween = false;
        // The panels' layout settles in the first frames.
        co_await NextFrame();
        co_await NextFrame();
    }
    const Ref<RectTransform> target = m_shopGroupViews[static_cast<std::size_t>(group)];
    if (!target)
        co_return;
    RectTransform& content = m_scrollRect->Content();
    // Tiles bound since the last frame have not been laid out yet.
    content.RebuildLayoutNow();
    // The panel's left edge goes through world space into the content's own space, so the current
    // scroll offset cancels out. If the content's rectangle starts at -1500 and the panel's edge
    // lies at -300, left is 1200; with a 3000 wide content and a 1000 wide viewport the position
    // is 1200 / 2000 = 0.6.
    const Vector3 targetLeft = target->Object().TransformPoint({target->LocalRect().x, 0, 0});
    const float left = content.Object().InverseTransformPoint(targetLeft).x - content.LocalRect().x;
    const float position = ShopScrollPosition(left, content.Width(), m_scrollRect->Viewport().Width());
    // An earlier tween must end first, or two would drive the position at once. Any jump this
    // causes does not spoil the computed position, which is measured within the content.
    KillTweens(*m_scrollRect, /*complete=*/true);
    if (useTween) {
        co_await TweenHorizontalPosition(*m_scrollRect, position, k_tweenSeconds);
    } else {
        m_scrollRect->SetHorizontalPosition(position);
        // The row moves at its next layout pass, so the panels' places still lag: the target is the nearest now.
        m_btnsGroup->SwitchToGroup(group, /*asClick=*/false, /*withCallback=*/false);
    }
    m_scrollRect->SetEnabled(true);
}

void ShopScreen::OnScroll() {
    // Raises the event with asClick false, so listeners learn of the new tab while the screen's
    // own handler leaves the row alone.
    m_btnsGroup->SwitchToGroup(GetNearestGroup(), /*asClick=*/false, /*withCallback=*/true);
}

ShopGroup ShopScreen::GetNearestGroup() const {
    std::vector<float> lefts;
    // A missing panel still takes its slot, because the index in this list is read back as the
    // group; infinity keeps it from beating a panel that exists.
    for (const Ref<RectTransform>& panel : m_shopGroupViews)
        lefts.push_back(panel ? WorldLeft(*panel) : std::numeric_limits<float>::infinity());
    return NearestShopGroup(lefts, WorldLeft(m_scrollRect->Viewport()));
}

Sequence ShopScreen::AdaptLayoutGroupRightPadding() {
    co_await NextFrame();
    if (!m_layoutGroup || m_shopGroupViews.empty() || !m_shopGroupViews.back())
        co_return;
    // Only a scroll view pushed further right than the reference offset reduces the padding. An
    // offset 60 beyond it leaves 160 - 60 = 100, and a screen 280 wider than the reference
    // resolution raises that to 380. If the viewport is 600 wider than the last panel, the padding
    // becomes 600.
    float shift = RectTransform::Of(m_scrollRect->Object()).OffsetMin().x - k_refLeftOffsetScroll;
    if (shift < 0)
        shift = 0;
    float padding = static_cast<float>(k_refLayoutGroupRightPadding) - shift;
    if (m_canvasScaler) {
        const float extra = RectTransform::Of(Object()).SizeDelta().x - m_canvasScaler->ReferenceResolution().x;
        if (extra > 0)
            padding += extra;
    }
    // The last panel must be able to reach the viewport's left edge, or its tab could never be the nearest one.
    const float reach = m_scrollRect->Viewport().Width() - m_shopGroupViews.back()->Width();
    padding = std::max(padding, reach);
    // Starts from the current insets so that the other three sides keep their values.
    Insets insets = m_layoutGroup->Padding();
    insets.right = static_cast<float>(static_cast<int>(padding));
    m_layoutGroup->SetPadding(insets);
}

void ShopScreen::OnBtnBack() {
    if (m_onCustomBackCallback) {
        m_onCustomBackCallback();
        return;
    }
    UI().Show<IMainMenuScreen>(/*instantly=*/true);
}

BackScreenData ShopScreen::GetBackScreenData() {
    // While a window is open, the shop's own way back is not used and the custom callback is not
    // run.
    if (!UI().OpenedWindows().empty())
        return {};
    if (m_onCustomBackCallback) {
        // The callback performs the navigation itself, so this getter has a side effect and
        // returns empty data afterwards.
        m_onCustomBackCallback();
        return {};
    }
    return ScreenBase::GetBackScreenData();
}

} // namespace game
