#pragma once

#include "game/core/prelude.h"
#include "platform/rooms/network_component.h"

namespace game {

/// Passes the notice of its object's instantiation on to a pickup that is not on the view's own object.
class OnNetworkInstantiateProvider final : public NetworkComponent {
public:
    void OnNetworkInstantiate(const CallInfo& info) override { m_pickup->OnNetworkInstantiate(info); }

    void Describe(Fields& fields) override { fields.Required("pickup", m_pickup); }

private:
    Ref<NetworkComponent> m_pickup;
};

} // namespace game
