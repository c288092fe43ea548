#pragma once

#include "platform/rooms/network_view.h"

namespace platform {

class RemoteCallBase;

/// The base of a component that declares remote calls or wants to hear of its object's instantiation. It sits on the
/// object of a `NetworkView`, or below it.
class NetworkComponent : public Component {
public:
    /// The nearest view, on this object or above. Throws when there is none.
    NetworkView& View() const {
        NetworkView* view = m_view.Get();
        return view ? *view : FindView();
    }

    /// On every client, after the object has been activated, each time it is instantiated or taken from a pool. Only
    /// components on the view's own object are told.
    virtual void OnNetworkInstantiate(const CallInfo&) {}

    RemoteCallBase* FindCall(std::string_view name) const;
    /// The first of the calls that it declares; the rest follow by `RemoteCallBase::Next`.
    RemoteCallBase* FirstCall() const { return m_firstCall; }

private:
    friend class RemoteCallBase;

    NetworkView& FindView() const;

    RemoteCallBase* m_firstCall = nullptr;
    mutable Ref<NetworkView> m_view;
};

} // namespace platform
