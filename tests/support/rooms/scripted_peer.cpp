/*
 * Lets a test act as a remote player: requests go out as raw protocol messages, and what arrives
 * is copied into public lists for the test to inspect. Arguments and poses are packed with
 * `protocol::Writer` on the way out and unpacked with `protocol::Reader` on the way in.
 */
#include "support/rooms/scripted_peer.h"

namespace platform {

ScriptedPeer::ScriptedPeer(const Clock& clock) : RoomClient(clock) {
    // The peer is its own handler for object traffic, which brings notices to the `Receive`
    // overloads.
    SetObjectTraffic(this);
    // These four events share a signature, so one list of refusals serves them all, without
    // telling which request failed.
    for (auto* event : {&OnErrorInfo, &OnCreateRoomFailed, &OnJoinRoomFailed, &OnJoinRandomFailed})
        event->Add(this, [this](Refusal reason, std::string_view) { refusals.push_back(reason); });
    OnDisconnected.Add(this, [this](DisconnectCause cause) { disconnects.push_back(cause); });
}

void ScriptedPeer::Call(ViewId view, std::string_view name, const NetworkArray& arguments, ActorNumber receiver) {
    protocol::Bytes bytes;
    for (const NetworkValue& argument : arguments)
        protocol::Writer(bytes).Write(argument);
    Send(protocol::request::Call{.receiver = receiver, .view = view, .name = name, .arguments = bytes});
}

ViewId ScriptedPeer::Instantiate(std::string_view templateId, Vector3 position, const NetworkArray& data) {
    return Create(false, templateId, position, data);
}

ViewId ScriptedPeer::InstantiateRoomObject(std::string_view templateId, Vector3 position, const NetworkArray& data) {
    return Create(true, templateId, position, data);
}

ViewId ScriptedPeer::Create(bool isRoomObject, std::string_view templateId, Vector3 position,
                            const NetworkArray& data) {
    // The serial is raised before use, so the first object gets 1. Room objects and the peer's own
    // draw on the same count.
    const ViewId view = protocol::CreatedViewId(Actor(), ++m_lastSerial, isRoomObject);
    Send(protocol::request::Instantiate{.view = view, .templateId = templateId, .position = position, .data = data});
    return view;
}

void ScriptedPeer::Receive(const protocol::notice::Call& call) {
    // The name is copied into a string of its own, so the record doesn't depend on the notice's
    // buffer.
    HeardCall& heard = calls.emplace_back(HeardCall{call.sender, call.message.view, std::string(call.message.name)});
    for (protocol::Reader reader(call.message.arguments); reader.HasMore();)
        heard.arguments.push_back(reader.Next<NetworkValue>());
}

void ScriptedPeer::SendPose(ViewId view, const PoseSample& sample) {
    protocol::Bytes bytes;
    protocol::Writer writer(bytes);
    writer.Write(view);
    sample.Write(writer);
    Send(protocol::request::Poses{bytes});
}

void ScriptedPeer::Receive(const protocol::notice::Poses& batch) {
    for (protocol::Reader reader(batch.message.samples); reader.HasMore();) {
        // Each sample is preceded by its view id, as `SendPose` writes it. The id must be read to
        // reach the sample, but isn't kept.
        reader.Next<ViewId>();
        poses.emplace_back().Read(reader);
    }
}

} // namespace platform
