/*
 * Connects a view to the network: it places a view that has no id, passes outgoing calls on, and
 * finds the receiver of an incoming one. Deliver searches the view's objects by name, then has the
 * call check its sender before any argument is decoded or the handler runs. The owner is a cached
 * answer, used only while the room and its seating version stay the same.
 */
#include "platform/rooms/network_view.h"

#include "platform/rooms/network.h"
#include "platform/rooms/objects/loggable.h"
#include "platform/rooms/remote_call.h"

namespace platform {
namespace {

/// Depth first, and not into objects that have a view of their own.
RemoteCallBase* FindCall(const GameObject& object, std::string_view name) {
    for (const auto& component : object.Components()) {
        const auto* receiver = dynamic_cast<NetworkComponent*>(component.get());
        if (RemoteCallBase* call = receiver ? receiver->FindCall(name) : nullptr)
            return call;
    }
    for (const GameObject* child : object.Children()) {
        if (RemoteCallBase* call = child->Find<NetworkView>() ? nullptr : FindCall(*child, name))
            return call;
    }
    return nullptr;
}

} // namespace

Player* NetworkView::AskOwner() const {
    const Room* room = Service<Network>().CurrentRoom();
    if (!room)
        return nullptr;
    m_ownerRoom = room;
    m_ownerSeating = room->SeatingVersion();
    m_owner = &room->OwnerOf(m_id);
    return m_owner;
}

const NetworkTable* NetworkView::InstantiationTable() const {
    return m_data.empty() ? nullptr : m_data.front().Peek<NetworkTable>();
}

void NetworkView::OnCreate() {
    // A view that was given its id before this runs keeps it.
    if (m_id == protocol::k_noView)
        Service<Network>().Place(*this);
}

void NetworkView::OnDestroy() {
    Service<Network>().Unregister(*this);
}

void NetworkView::SetId(ViewId id) {
    m_id = id;
    // Rooms number their seatings from 1, so 0 matches none of them, and the next Owner() asks the
    // room again under the new id.
    m_ownerSeating = 0;
}

protocol::Writer NetworkView::BeginCall() {
    return Service<Network>().BeginCall();
}

void NetworkView::FinishCall(std::string_view name, CallTarget target) {
    Service<Network>().FinishCall(*this, name, target);
}

void NetworkView::Deliver(std::string_view name, protocol::ByteView arguments, const Room& room, const CallInfo& info) {
    const auto drop = [&](std::string_view why) {
        LogWarning("Dropped the call \"{}\" from player {} to view {}: {}", Loggable(name), info.sender.Actor(), m_id,
                   why);
    };
    RemoteCallBase* call = FindCall(Object(), name);
    if (!call)
        drop("no component declares it");
    else if (!call->Permits(info))
        drop("that player may not send it");
    else if (!call->Invoke(arguments, room, info))
        drop("its arguments do not fit");
}

} // namespace platform
