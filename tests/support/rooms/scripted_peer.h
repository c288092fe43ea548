#pragma once

#include "platform/rooms/objects/pose_track.h"
#include "platform/rooms/room_client.h"

namespace platform {

/// Another player, without a world: a room client that a test drives by hand, and that notes down what it hears.
class ScriptedPeer final : public RoomClient, private ObjectTraffic {
public:
    struct HeardCall {
        ActorNumber sender;
        ViewId view;
        std::string name;
        NetworkArray arguments;

        bool operator==(const HeardCall&) const = default;
    };

    explicit ScriptedPeer(const Clock& clock);

    ActorNumber Actor() { return LocalPlayer().Actor(); }

    /// Sends a remote call to all the others, or to one. Nothing is checked: a peer can play the cheat.
    void Call(ViewId view, std::string_view name, const NetworkArray& arguments = {},
              ActorNumber receiver = protocol::k_noActor);
    ViewId Instantiate(std::string_view templateId, Vector3 position = {}, const NetworkArray& data = {});
    ViewId InstantiateRoomObject(std::string_view templateId, Vector3 position = {}, const NetworkArray& data = {});
    void Destroy(ViewId view) { Send(protocol::request::Destroy{view}); }
    void SendPose(ViewId view, const PoseSample& sample);

    std::vector<HeardCall> calls;
    std::vector<ViewId> instantiated;
    std::vector<ViewId> destroyed;
    std::vector<PoseSample> poses;
    /// Failed joins and creates too.
    std::vector<Refusal> refusals;
    std::vector<DisconnectCause> disconnects;

private:
    ViewId Create(bool isRoomObject, std::string_view templateId, Vector3 position, const NetworkArray& data);

    void Receive(const protocol::notice::Call& call) override;
    void Receive(const protocol::notice::Instantiate& made) override { instantiated.push_back(made.message.view); }
    void Receive(const protocol::notice::Destroy& gone) override { destroyed.push_back(gone.message.view); }
    void Receive(const protocol::notice::Poses& batch) override;

    int32_t m_lastSerial = 0;
};

} // namespace platform
