#pragma once

#include "platform/rooms/objects/call_arguments.h"
#include "platform/scene/component.h"

namespace platform {

class NetworkView;

enum class To : uint8_t { All, Others, Master };

/// Who gets a call: a group, or one player.
struct CallTarget {
    CallTarget(To to) : group(to) {}
    CallTarget(const Player& only) : player(&only) {}

    To group = To::All;
    const Player* player = nullptr;
};

/// Where a call or a new object came from. The server vouches for the sender and the time.
struct CallInfo {
    Player& sender;
    NetworkView& view;
    int32_t serverTime;
};

/// Makes its object the same object on every client of the room. One that is placed in a level gets its id from its
/// place there and belongs to the master; one made by `Network::Instantiate` belongs to whoever made it.
class NetworkView final : public Component {
public:
    ViewId Id() const { return m_id; }
    /// Who controls it now. Null outside a room.
    Player* Owner() const {
        const Room* kept = m_ownerRoom.Get();
        return kept && kept->SeatingVersion() == m_ownerSeating ? m_owner : AskOwner();
    }
    bool IsMine() const {
        const Player* owner = Owner();
        return owner && owner->IsLocal();
    }
    /// Who instantiated it, even after they have left; nobody for a placed view.
    ActorNumber CreatorActor() const { return protocol::CreatorOf(m_id); }

    const NetworkArray& InstantiationData() const { return m_data; }
    /// The first element of the data; null unless that is a table.
    const NetworkTable* InstantiationTable() const;

    /// Sends a call by name, for code that cannot see its `RemoteCall`; the arguments must have exactly its types.
    /// Does nothing outside a room, or once the object has been destroyed over the network.
    template <class... Args>
    void Call(std::string_view name, CallTarget target, const Args&... arguments) {
        [[maybe_unused]] protocol::Writer writer = BeginCall();
        (CallArgument<Args>::Write(writer, arguments), ...);
        FinishCall(name, target);
    }

private:
    friend class Network;

    void OnCreate() override;
    void OnDestroy() override;

    void SetId(ViewId id);
    Player* AskOwner() const;

    protocol::Writer BeginCall();
    void FinishCall(std::string_view name, CallTarget target);
    /// Runs a call on the first component that declares it, if its sender and its arguments are right.
    void Deliver(std::string_view name, protocol::ByteView arguments, const Room& room, const CallInfo& info);

    ViewId m_id = protocol::k_noView;
    /// The owner as the room last answered, kept while that room lasts with the same seating: the components of an
    /// object ask whether it is this client's many times a frame. A room that stops being the current one is either
    /// gone or ended, and an ending changes its seating.
    mutable Ref<const Room> m_ownerRoom;
    mutable std::uint64_t m_ownerSeating = 0;
    mutable Player* m_owner = nullptr;
    NetworkArray m_data;
    /// The frame in which it came over the network.
    int64_t m_arrivalFrame = -1;
};

} // namespace platform
