#pragma once

#include "platform/rooms/network_view.h"
#include "platform/rooms/object_factory.h"
#include "platform/rooms/objects/pose_exchange.h"
#include "platform/rooms/room_client.h"
#include "platform/scene/world.h"

#include <map>

namespace platform {

/// The world's room client, `Service<Network>()`, and the objects that it shares with the rest of the room.
class Network final : public RoomClient, private ObjectTraffic {
public:
    Network();

    /// Makes an object for everybody in the room; this client's copy is active when the call returns. It belongs to
    /// this player, and to the master once they have left. Null, with an error in the log, when it cannot be made.
    GameObject* Instantiate(std::string_view templateId, Vector3 position, Quaternion rotation = {},
                            NetworkArray data = {});
    /// The same for an object that always belongs to the master. Only the master can make one.
    GameObject* InstantiateRoomObject(std::string_view templateId, Vector3 position, Quaternion rotation = {},
                                      NetworkArray data = {});
    /// The same with the data lent: it is given back as it came, so that a caller who makes many such objects can
    /// keep its storage from one to the next.
    GameObject* InstantiateRoomObjectLending(std::string_view templateId, Vector3 position, Quaternion rotation,
                                             NetworkArray& data);
    /// Removes the object for everybody. False unless this client is its owner or the master, and it still exists.
    bool Destroy(NetworkView& view);
    NetworkView* FindView(ViewId id) const;

    /// Answers the factory that it replaces. Put that one back before the new one is destroyed.
    ObjectFactory& SetFactory(ObjectFactory& factory) { return *std::exchange(m_factory, &factory); }

    /// Sets how often poses are sampled and sent.
    PoseExchange& Poses() { return m_poses; }

private:
    friend class NetworkView;

    struct Entry {
        Ref<NetworkView> view;
        /// What the factory made; the view may be on a child of it.
        Ref<GameObject> object;
    };

    GameObject* Create(protocol::request::Instantiate& creation, bool isRoomObject);
    NetworkView* Prepare(const protocol::request::Instantiate& creation);
    GameObject* Activate(NetworkView& view, const CallInfo& info);
    ViewId NextViewId(bool isRoomObject);
    void Place(NetworkView& view);
    void Unregister(const NetworkView& view);
    void Remove(ViewId id);
    void AddView(ViewId id, Entry entry);
    void RemoveInstantiated();

    protocol::Writer BeginCall();
    void FinishCall(NetworkView& view, std::string_view name, CallTarget target);
    void BeginFrame();
    void EndFrame();

    bool MustWait(const protocol::Notice& notice) const override;
    void Receive(const protocol::notice::Call& call) override;
    void Receive(const protocol::notice::Instantiate& creation) override;
    void Receive(const protocol::notice::Destroy& destruction) override { Remove(destruction.message.view); }
    void Receive(const protocol::notice::Poses& poses) override { m_poses.Receive(poses); }

    TemplateFactory m_templateFactory;
    ObjectFactory* m_factory = &m_templateFactory;
    std::map<ViewId, Entry> m_views;
    /// The map's entries of removed views, kept with their storage for the next views.
    std::vector<std::map<ViewId, Entry>::node_type> m_spareViews;
    int32_t m_lastSerial = 0;
    int64_t m_lastArrivalFrame = -1;
    protocol::Bytes m_arguments;
    PoseExchange m_poses{*this};
};

} // namespace platform
