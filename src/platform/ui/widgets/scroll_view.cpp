/*
 * Scrolls by shifting the content's anchored position, with every movement expressed as a distance
 * travelled along one axis. Drags, the wheel and SetPosition shift the content at once. LateStep
 * then lets it coast if no finger drags it, measures how far it really moved since the last frame,
 * and derives the drag velocity, the thumb and the change event from that.
 */
#include "platform/ui/widgets/scroll_view.h"

#include "platform/ui/ui_system.h"

namespace platform {
namespace {

/// Rates are per second, distances in UI units.
constexpr float k_friction = 4;
// Far stronger than the ordinary friction, so that a fling past the end soon gives way to the
// spring.
constexpr float k_frictionPastEnd = 30;
constexpr float k_springRate = 14;
constexpr float k_velocityTracking = 20;
constexpr float k_restingSpeed = 4;
constexpr float k_restingDistance = 0.5f;
constexpr float k_wheelStep = 140;
constexpr float k_longestOverpull = 220;
constexpr float k_shortestThumb = 0.08f;

// The share that is left after this time. Being exponential, two half steps leave as much as one
// whole step, so the motion hardly depends on the frame rate.
float Decay(float rate, float deltaTime) {
    return std::exp(-rate * deltaTime);
}

} // namespace

void ScrollView::Describe(Fields& fields) {
    fields.Required("content", m_content);
    fields.Optional("axis", m_axis);
    fields.Optional("thumb", m_thumb);
}

// Measured afresh from the rectangles at each call, so a change in the content's size counts at
// once. A view 300 high over content 1000 high has a range of 700; content raised by 200 from the
// top has travelled 200.
ScrollView::Extent ScrollView::Measure() const {
    const Rect view = Viewport().LocalRect();
    const Rect content = m_content->LocalRect();
    const Vector2 origin = m_content->Object().LocalPosition().XY();
    if (m_axis == Axis::Horizontal)
        return {view.x - (origin.x + content.x), std::max(content.width - view.width, 0.0f)};
    return {origin.y + content.Max().y - view.Max().y, std::max(content.height - view.height, 0.0f)};
}

Vector2 ScrollView::NormalizedPosition() const {
    const Extent extent = Measure();
    const float share = InverseLerp(0, extent.range, extent.travelled);
    return m_axis == Axis::Horizontal ? Vector2{share, 1} : Vector2{0, 1 - share};
}

void ScrollView::SetPosition(Axis axis, float position) {
    if (axis != m_axis)
        return;
    // The layouts run before measuring, so that the range reflects what they change.
    Service<UiSystem>().Layouts().Run();
    const Extent extent = Measure();
    const float share = axis == Axis::Horizontal ? position : 1 - position;
    // A NaN fails the comparison and goes to the start instead of spoiling the content's position.
    // With a range of 700, a vertical position of 0.25 becomes a share of 0.75 and a target of
    // 525.
    MoveBy((share > 0 ? Clamp01(share) * extent.range : 0) - extent.travelled);
    StopMovement();
    PlaceThumb(Measure());
}

void ScrollView::MoveBy(float distance) {
    if (distance == 0)
        return;
    // Travelling right moves the content left, while travelling down moves it up, hence the
    // opposite signs.
    const Vector2 step = m_axis == Axis::Horizontal ? Vector2{-distance, 0} : Vector2{0, distance};
    m_content->SetAnchoredPosition(m_content->AnchoredPosition() + step);
}

float ScrollView::PullAt(Vector2 screenPoint) const {
    const Vector2 local = Viewport().ScreenToLocal(screenPoint);
    return m_axis == Axis::Horizontal ? -local.x : local.y;
}

void ScrollView::OnBeginDrag(const PointerData& pointer) {
    // A second finger that begins a drag takes over, and OnDrag ignores the earlier one from then
    // on.
    m_dragPointer = pointer.id;
    // Chosen so that adding the pull at the drag's starting place gives the present travel. Taking
    // off the delta makes the movement that began the drag count too.
    m_dragOrigin = Measure().travelled - PullAt(pointer.position - pointer.delta);
}

void ScrollView::OnDrag(const PointerData& pointer) {
    if (m_dragPointer != pointer.id)
        return;
    const Extent now = Measure();
    const Extent wanted{m_dragOrigin + PullAt(pointer.position), now.range};
    if (!std::isfinite(wanted.travelled))
        return;
    const float overshoot = wanted.Overshoot();
    // Zero within the range, so only a pull past an end is resisted. An overshoot of 220 shows as
    // 110, and none reaches 220. Working from the fixed drag origin keeps the resistance from
    // building up over successive events.
    const float resisted = overshoot * k_longestOverpull / (std::abs(overshoot) + k_longestOverpull);
    MoveBy(wanted.travelled - overshoot + resisted - now.travelled);
}

void ScrollView::OnEndDrag(const PointerData& pointer) {
    if (m_dragPointer == pointer.id)
        m_dragPointer.reset();
}

void ScrollView::OnWheel(Vector2 notches) {
    const Extent extent = Measure();
    // Unlike a drag, the wheel stops at the ends: at 650 of 700, one notch down asks for 790 and
    // gets 700.
    MoveBy(Clamp(extent.travelled + (notches.x - notches.y) * k_wheelStep, 0, extent.range) - extent.travelled);
    StopMovement();
}

void ScrollView::OnDisable() {
    m_dragPointer.reset();
    StopMovement();
}

void ScrollView::LateStep() {
    const float deltaTime = Time::UnscaledDelta();
    if (!m_dragPointer)
        Coast(deltaTime);

    const Extent extent = Measure();
    const float moved = extent.travelled - std::exchange(m_lastTravelled, extent.travelled);
    // Smoothing evens out jerky input, and a finger held still lets the velocity fade, so that
    // letting go after a pause does not fling. At 60 frames a second, each frame takes in about
    // 28% of the newest speed.
    if (m_dragPointer && deltaTime > 0)
        m_velocity = Lerp(moved / deltaTime, m_velocity, Decay(k_velocityTracking, deltaTime));
    // The exchange must stay on the left, so that it runs even when the content moved. The last
    // range starts at -1, which no measured range equals, so the first frame places the thumb and
    // raises the event.
    if (std::exchange(m_lastRange, extent.range) == extent.range && moved == 0)
        return;
    PlaceThumb(extent);
    OnValueChangedEvent(NormalizedPosition());
}

void ScrollView::Coast(float deltaTime) {
    constexpr float k_roundingError = 0.01f;
    const float overshoot = Measure().Overshoot();
    const bool pastEnd = std::abs(overshoot) > k_roundingError;
    m_velocity *= Decay(pastEnd ? k_frictionPastEnd : k_friction, deltaTime);
    if (std::abs(m_velocity) < k_restingSpeed)
        m_velocity = 0;

    // The spring alone would approach the end without arriving, so the last half unit is covered
    // in one step. At 60 frames a second, an overshoot of 50 shrinks by about 10 in the first
    // frame.
    const float share = std::abs(overshoot) < k_restingDistance ? 1 : 1 - Decay(k_springRate, deltaTime);
    MoveBy(m_velocity * deltaTime - (pastEnd ? overshoot * share : 0));
}

void ScrollView::PlaceThumb(Extent extent) {
    if (!m_thumb)
        return;
    m_thumb->Object().SetActive(extent.range > 0);
    if (extent.range <= 0)
        return;
    // The axis serves as an index into the size, so its values must match the order of x and y.
    const float view = Viewport().Size()[int(m_axis)];
    // A view of 300 with a range of 700 gives a thumb of 0.3; halfway through, it starts at 0.5 *
    // 0.7 = 0.35.
    const float length = std::max(view / (view + extent.range), k_shortestThumb);
    const float start = InverseLerp(0, extent.range, extent.travelled) * (1 - length);
    if (m_axis == Axis::Horizontal)
        m_thumb->SetAnchors({start, 0}, {start + length, 1});
    else
        m_thumb->SetAnchors({0, 1 - start - length}, {1, 1 - start});
}

} // namespace platform
