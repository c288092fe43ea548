/*
 * Turns the frame's pointer events into calls on the listeners that were hit. A press stores a
 * capture with its targets, moves update that capture, and the release removes it before the
 * closing events go out. Hovering and the wheel need no capture; they are worked out for the mouse
 * after the events have been handled.
 */
#include "platform/ui/pointer/pointer_dispatcher.h"

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets/input_field.h"

namespace platform {
namespace {

/// In pixels: how far a finger may wander on a button inside a scroll view and still click it.
constexpr float k_dragThreshold = 10;

// The search starts with the object itself, and one of the listed kinds is enough.
template <typename... Listeners>
GameObject* NearestWith(GameObject* object) {
    while (object && !(FindEnabled<Listeners>(*object) || ...))
        object = object->Parent();
    return object;
}

template <typename Listener, typename Parameter, typename Argument>
void Send(GameObject* object, void (Listener::*handler)(Parameter), const Argument& argument) {
    if (!object)
        return;
    // Activity is asked again before each call, as an earlier handler may have switched the object
    // off.
    ForEachEnabled<Listener>(*object, [&](Listener& listener) {
        if (object->IsActiveInHierarchy())
            RunLogged("UI", [&] { (listener.*handler)(argument); });
    });
}

} // namespace

// Presses and clicks share one target: a child that listens only for presses keeps the click from
// a parent that listens for clicks.
GameObject* PressTargetOf(GameObject* hit) {
    return NearestWith<IPressListener, IClickListener>(hit);
}

void PointerDispatcher::Dispatch(const Input& input) {
    bool mouseActed = false;
    for (const PointerEvent& event : input.PointerEvents()) {
        Handle(event);
        mouseActed |= event.pointerId == PointerEvent::k_mouse;
    }

    // A held button still gets its pointer up, but no click, and the hovered object is told that
    // the mouse left.
    if (input.IsMouseCaptured()) {
        Release(PointerEvent::k_mouse, false);
        Hover(nullptr);
        return;
    }
    const bool wheelTurned = input.WheelDelta() != Vector2::Zero();
    // While something is hovered, it is looked for again under the still mouse: the element may have moved away, as a
    // tab does when a row of tabs reorders on a click.
    if (!mouseActed && !wheelTurned && !m_hovered)
        return;
    GameObject* hit = m_ui.HitTest(input.MousePosition());
    Hover(hit);
    if (wheelTurned)
        Send(NearestWith<IWheelListener>(hit), &IWheelListener::OnWheel, input.WheelDelta());
}

void PointerDispatcher::Handle(const PointerEvent& event) {
    if (event.phase == PointerPhase::Down) {
        // Ends a capture left over from an earlier press, so that each pointer id has at most one.
        Release(event.pointerId, false);
        Press(event);
        return;
    }
    // The final position of an Up is applied first, so the click is judged there. A Cancel keeps
    // the last known position.
    for (Capture& capture : m_captures)
        if (capture.pointer.id == event.pointerId && event.phase != PointerPhase::Cancel)
            Move(capture, event.position);
    if (event.phase != PointerPhase::Move)
        Release(event.pointerId, event.phase == PointerPhase::Up);
}

void PointerDispatcher::Press(const PointerEvent& event) {
    GameObject* hit = m_ui.HitTest(event.position);
    const Capture& capture = m_captures.emplace_back(
        Capture{.pointer = {.id = event.pointerId, .position = event.position, .pressPosition = event.position},
                .pressed = PressTargetOf(hit),
                .dragged = NearestWith<IDragListener>(hit)});

    // A press on the focused field keeps its focus; one anywhere else, even on nothing, drops it.
    if (InputField* field = m_ui.FocusedField(); field && &field->Object() != capture.pressed)
        field->Unfocus();
    Send(capture.pressed, &IPressListener::OnPointerDown, capture.pointer);
}

void PointerDispatcher::Move(Capture& capture, Vector2 position) {
    PointerData& pointer = capture.pointer;
    if (position == pointer.position)
        return;
    pointer.delta = position - std::exchange(pointer.position, position);
    if (!capture.dragged)
        return;

    if (!capture.dragging) {
        // What was pressed around a draggable element keeps its press; what was pressed inside one loses it.
        if (capture.pressed && !capture.dragged->IsWithin(*capture.pressed)) {
            // Measured straight from the press, not along the path. After a press at (100, 100),
            // (106, 106) is about 8.5 away and changes nothing; (108, 108) is about 11.3 away and
            // starts the drag.
            if (Distance(position, pointer.pressPosition) < k_dragThreshold)
                return;
            // Emptying the field means that the later release sends this object neither a second
            // pointer up nor a click.
            Send(std::exchange(capture.pressed, nullptr), &IPressListener::OnPointerUp, pointer);
        }
        capture.dragging = true;
        Send(capture.dragged, &IDragListener::OnBeginDrag, pointer);
    }
    Send(capture.dragged, &IDragListener::OnDrag, pointer);
}

void PointerDispatcher::Release(int pointerId, bool mayClick) {
    const auto found = std::ranges::find(m_captures, pointerId, [](const Capture& each) { return each.pointer.id; });
    if (found == m_captures.end())
        return;
    // The handlers below work with a copy, and the pointer already counts as released while they
    // run.
    const Capture capture = *found;
    m_captures.erase(found);

    // Decided before OnPointerUp is sent, since that handler may move or hide the object.
    const bool clicks = mayClick && PressTargetOf(m_ui.HitTest(capture.pointer.position)) == capture.pressed;
    Send(capture.pressed, &IPressListener::OnPointerUp, capture.pointer);
    if (clicks)
        Send(capture.pressed, &IClickListener::OnPointerClick, capture.pointer);
    if (capture.dragging)
        Send(capture.dragged, &IDragListener::OnEndDrag, capture.pointer);
}

void PointerDispatcher::Hover(GameObject* hit) {
    GameObject* target = NearestWith<IHoverListener>(hit);
    // The new target is stored before any handler runs, and the old one hears that it was left
    // before the new one is entered.
    if (GameObject* previous = std::exchange(m_hovered, target); previous != target)
        Send(previous, &IHoverListener::OnHover, false);
    Send(target, &IHoverListener::OnHover, true);
}

} // namespace platform
