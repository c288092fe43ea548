/*
 * Adapts rectangles and objects to the shape of the screen. The aspect switchers compare the
 * canvas with the scaler's reference each time the rectangle is resized and pass the answer to
 * Switch. The safe area followers poll the device in LateStep and call Follow only when the area
 * has changed. Notch adapters also publish their latest size in one SharedNotch, which
 * LeftSafeAreaBorderSizeX reads.
 */
#include "game/ui/framework/widgets/screen_adapters.h"

#include "platform/device/screen.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {

struct SharedNotch {
    float size = 0;
    bool isInitialized = false;
};

} // namespace

void AspectSwitcher::OnRectResized() {
    const CanvasScaler* scaler = Object().Find<CanvasScaler>();
    if (!scaler)
        return;
    const Vector2 size = Rectangle().Size();
    const Vector2 reference = scaler->ReferenceResolution();
    // With a reference of 1920 by 1080 (1.78), a canvas of 1440 by 1080 (1.33) is narrow. Equal
    // ratios count as wide.
    Switch(size.x / size.y < reference.x / reference.y);
}

void CanvasScalerAspectSwitcher::Switch(bool isNarrow) {
    Object().Require<CanvasScaler>().SetMatch(isNarrow ? m_overrideMatchForWidth : 1);
}

void ObjectAspectSwitcher::Describe(Fields& fields) {
    fields.Optional("goForWidthMatch", m_goForWidthMatch);
    fields.Optional("goForHeightMatch", m_goForHeightMatch);
}

// The object in m_goForWidthMatch is active on wide screens, the one in m_goForHeightMatch on
// narrow ones. Either may be left unset.
void ObjectAspectSwitcher::Switch(bool isNarrow) {
    if (m_goForWidthMatch)
        m_goForWidthMatch->SetActive(!isNarrow);
    if (m_goForHeightMatch)
        m_goForHeightMatch->SetActive(isNarrow);
}

void CanvasScalerBasedOnWidth::Describe(Fields& fields) {
    fields.Optional("defaultWidth", m_defaultWidth);
    fields.Required("parentRectTransform", m_parent);
    fields.Required("currentRectTransform", m_current);
}

void CanvasScalerBasedOnWidth::OnEnable() {
    // A parent 960 wide against the default of 1920 gives a scale of 0.5. A parent that is wide
    // enough leaves the scale untouched.
    if (const float scale = m_parent->Size().x / m_defaultWidth; scale < 1)
        m_current->Object().SetLocalScale({scale, scale, 1});
}

bool SafeAreaFollower::ApplySafeArea() {
    const Rect area = Service<Screen>().SafeArea();
    // The exchange comes first, so the new area is stored before Follow runs; UINotchAdapter reads
    // it from there through GetNotchSize.
    if (std::exchange(m_lastSafeArea, area) == area || !PlatformMatcher::IsCurrentPlatformMatch(m_actualForPlatforms))
        return false;
    Follow(area);
    return true;
}

void UISafeAreaFitter::Describe(Fields& fields) {
    SafeAreaFollower::Describe(fields);
    fields.Optional("useHorAxis", m_useHorAxis);
    fields.Optional("useVerAxis", m_useVerAxis);
}

void UISafeAreaFitter::Follow(Rect area) {
    const Vector2 screen = Service<Screen>().Size();
    // Anchors are shares of the screen: an area from x 100, 1800 wide, on a screen of 2000 gives
    // 0.05 and 0.95. An axis not in use spans the full 0 to 1.
    Rectangle().SetAnchors(
        {m_useHorAxis ? area.x / screen.x : 0, m_useVerAxis ? area.y / screen.y : 0},
        {m_useHorAxis ? (area.x + area.width) / screen.x : 1, m_useVerAxis ? (area.y + area.height) / screen.y : 1});
}

float UINotchAdapter::LeftSafeAreaBorderSizeX() {
    return Service<SharedNotch>().size;
}

void UINotchAdapter::Describe(Fields& fields) {
    SafeAreaFollower::Describe(fields);
    fields.Optional("adjustWidth", m_adjustWidth);
    fields.Optional("adjustMarginLeft", m_adjustMarginLeft);
    fields.Optional("adjustMarginRight", m_adjustMarginRight);
    fields.Optional("adjustMarginTop", m_adjustMarginTop);
    fields.Optional("adjustMarginBottom", m_adjustMarginBottom);
    fields.Optional("useHalfMargin", m_useHalfMargin);
}

void UINotchAdapter::OnCreate() {
    // Only the first adapter resets the shared size; later ones must not wipe what it has
    // published.
    if (SharedNotch& shared = Service<SharedNotch>(); !shared.isInitialized)
        shared = {.size = 0, .isInitialized = true};
}

void UINotchAdapter::OnDestroy() {
    Service<SharedNotch>().isInitialized = false;
}

void UINotchAdapter::Follow(Rect) {
    const float notch = GetNotchSize();
    // Only the difference from the last notch is applied, so the authored margins stay as the
    // base. A safe area at x 80 with half margin gives 40; if it then moves to x 60, the edges go
    // back by 10.
    const float growth = notch - std::exchange(m_lastNotch, notch);
    const auto by = [growth](bool applies) { return applies ? growth : 0.0f; };
    RectTransform& rectangle = Rectangle();
    rectangle.SetSizeDelta(rectangle.SizeDelta() + Vector2{by(m_adjustWidth), 0});
    rectangle.SetOffsets(rectangle.OffsetMin() + Vector2{by(m_adjustMarginLeft), by(m_adjustMarginBottom)},
                         rectangle.OffsetMax() - Vector2{by(m_adjustMarginRight), by(m_adjustMarginTop)});
    Service<SharedNotch>().size = notch;
}

} // namespace game
