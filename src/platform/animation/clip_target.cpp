/*
 * Binding looks up each clip channel once and keeps its object, the property's owner and a setter
 * in arrays that share the channel's index, so later writes need no search by name. Queued events
 * are raised one at a time, first to the subscribers, then to the object's listening components.
 */
#include "platform/animation/clip_target.h"

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace platform {

void ClipTarget::Bind(GameObject& root, std::span<const ClipChannel> channels) {
    // An entry that the loop skips keeps a null owner, which `Write` passes over.
    m_bindings.assign(channels.size(), {});
    m_objects.assign(channels.size(), {});
    m_rest.assign(channels.size(), {});
    for (size_t i = 0; i < channels.size(); ++i) {
        const ClipChannel& channel = channels[i];
        if (channel.property == ClipChannel::k_parameter)
            continue;
        GameObject* object = channel.target == "." ? &root : root.FindChild(channel.target);
        if (const AnimatedProperty* property =
                object ? Service<AnimatedProperties>().FindOn(*object, channel.property) : nullptr) {
            m_bindings[i] = {property->find(*object), property->set};
            m_objects[i] = object;
            m_rest[i] = property->get(*m_bindings[i].owner);
        } else if (!channel.isBone) {
            LogError("{}: a clip animates '{}' of '{}', which is not there", root.Path(), channel.property,
                     channel.target);
        }
    }
}

void ClipEventQueue::RaisePending(GameObject& object, const Event<const ClipEvent&>& subscribers) {
    // Compared as a count, so an object that a listener turns off and on again still ends the
    // loop.
    const uint32_t deactivations = object.DeactivationCount();
    while (m_raised < m_pending.size() && object.DeactivationCount() == deactivations) {
        // Advanced before the call: a listener that raises the queue again goes on with the next
        // event instead of repeating this one.
        const ClipEvent& event = *m_pending[m_raised++];
        RunLogged(event.name, [&] {
            subscribers(event);
            m_listening.resize(std::max(m_listening.size(), object.Components().size()));
            for (size_t i = 0; i < object.Components().size(); ++i)
                if (ClipEventListener* listener = ListenerAt(object.Components()[i].get(), i))
                    listener->OnClipEvent(event);
        });
    }
    m_pending.clear();
    m_raised = 0;
}

ClipEventListener* ClipEventQueue::ListenerAt(Component* component, size_t index) {
    if (!component)
        return nullptr;
    if (index >= m_listening.size())
        m_listening.resize(index + 1);
    Listening& known = m_listening[index];
    // Another component may have taken this index since, so the cast is redone when the life
    // differs.
    if (known.component != component->GetLife())
        known = {component->GetLife(), dynamic_cast<ClipEventListener*>(component)};
    return known.listener;
}

} // namespace platform
