/*
 * Resolves a component's view on demand and searches its linked calls, which each join at the head
 * when constructed, so the last one declared is met first.
 */
#include "platform/rooms/network_component.h"

#include "platform/rooms/remote_call.h"
#include "platform/scene/game_object.h"

namespace platform {

NetworkView& NetworkComponent::FindView() const {
    m_view = Object().FindInAncestors<NetworkView>();
    if (!m_view)
        throw std::logic_error(Object().Path() + " has no NetworkView");
    return *m_view;
}

RemoteCallBase* NetworkComponent::FindCall(std::string_view name) const {
    RemoteCallBase* call = m_firstCall;
    while (call && call->Name() != name)
        call = call->m_next;
    return call;
}

} // namespace platform
