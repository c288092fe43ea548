#pragma once

#include "platform/animation/animation_clip.h"

namespace platform {

/// Ties channels to the properties of the objects under one root.
class ClipTarget {
public:
    /// A channel that fits nothing is passed over; unless it is a bone's, that is logged as an error.
    void Bind(GameObject& root, std::span<const ClipChannel> channels);

    /// What the properties held when they were bound.
    std::span<const Vector4> RestValues() const { return m_rest; }
    /// Null for a channel that fits nothing.
    GameObject* ObjectOf(size_t channel) const { return m_objects[channel]; }

    void Write(size_t channel, Vector4 value) const {
        if (Tracked* owner = m_bindings[channel].owner.Get())
            m_bindings[channel].set(*owner, value);
    }

private:
    struct Binding {
        Ref<Tracked> owner;
        void (*set)(Tracked&, Vector4) = nullptr;
    };

    std::vector<Binding> m_bindings;
    std::vector<Ref<GameObject>> m_objects;
    std::vector<Vector4> m_rest;
};

/// Clip events on their way to the listeners, who may do anything to the player that raises them.
class ClipEventQueue {
public:
    std::vector<const ClipEvent*>& Pending() { return m_pending; }
    /// Raises each pending event on `subscribers` and on the listeners of `object`, for as long as that stays active.
    /// Inline, since a player raises its events at every advance and there are seldom any.
    void Raise(GameObject& object, const Event<const ClipEvent&>& subscribers) {
        if (!m_pending.empty())
            RaisePending(object, subscribers);
    }

private:
    void RaisePending(GameObject& object, const Event<const ClipEvent&>& subscribers);

    /// A component of the object that was looked at, and whether it listens.
    struct Listening {
        Life component;
        ClipEventListener* listener = nullptr;
    };

    /// The listener that the component at `index` of the object is, if it is one: a component is looked at once.
    ClipEventListener* ListenerAt(Component* component, size_t index);

    std::vector<const ClipEvent*> m_pending;
    size_t m_raised = 0;
    std::vector<Listening> m_listening;
};

} // namespace platform
