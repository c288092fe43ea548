#pragma once

#include "platform/math/vector.h"

namespace platform {

/// The mouse or a finger, in screen pixels from the bottom left.
struct PointerData {
    /// A finger's id, or -1 for the mouse.
    int id = -1;
    Vector2 position;
    /// The movement since this pointer's last event.
    Vector2 delta;
    Vector2 pressPosition;
};

/// An enabled component with any of the interfaces below makes its object's rectangle catch the pointer. An event goes
/// to the nearest object, from the one that was hit upward, that listens for its kind.
class IPointerListener {
protected:
    virtual ~IPointerListener() = default;
};

/// The pressed object keeps its pointer until the release, wherever that happens.
class IPressListener : public virtual IPointerListener {
public:
    virtual void OnPointerDown(const PointerData&) {}
    /// Also comes, with no click after it, when a scroll view or the like takes the pointer over.
    virtual void OnPointerUp(const PointerData&) {}
};

class IClickListener : public virtual IPointerListener {
public:
    /// Pressed and released on this object.
    virtual void OnPointerClick(const PointerData&) = 0;
};

/// A drag starts with the first movement, or after a few pixels when something further down was pressed.
class IDragListener : public virtual IPointerListener {
public:
    virtual void OnBeginDrag(const PointerData&) {}
    virtual void OnDrag(const PointerData&) = 0;
    virtual void OnEndDrag(const PointerData&) {}
};

class IHoverListener : public virtual IPointerListener {
public:
    /// True comes with every movement of the mouse over the object, false once when it leaves.
    virtual void OnHover(bool hovered) = 0;
};

class IWheelListener : public virtual IPointerListener {
public:
    /// In notches; y is positive away from the user.
    virtual void OnWheel(Vector2 notches) = 0;
};

} // namespace platform
