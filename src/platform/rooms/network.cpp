/*
 * Shares objects, calls and poses with the other players of a room. `m_views` maps each view id to
 * its view and object, and nearly everything here goes through it. An object made here is given an
 * id, prepared, announced and then activated; one announced by another player goes through the
 * same Prepare and Activate under the id that came with it. Calls are written into `m_arguments`
 * after BeginCall and sent, delivered or both by FinishCall. Notices are dispatched in the network
 * phase, and poses and queued packets leave after the late steps.
 */
#include "platform/rooms/network.h"

#include "platform/rooms/network_component.h"
#include "platform/rooms/objects/loggable.h"

namespace platform {

namespace notice = protocol::notice;
namespace request = protocol::request;

namespace {

/// Holds the arguments of any ordinary call, so that not even the first one allocates.
constexpr size_t k_usualArgumentBytes = 256;
/// Views removed whose storage is kept for new ones: more than a fight removes between two of its drops.
constexpr size_t k_spareViews = 64;

/// FNV-1a over the names and authored positions from the root down, which every client loads alike.
uint32_t HashOfPlace(const GameObject& object) {
    constexpr uint32_t basis = 2166136261;
    constexpr uint32_t prime = 16777619;

    protocol::Bytes place;
    protocol::Writer writer(place);
    // Goes from the object up to its root, so the ancestors count too. Placing a view after it or
    // an ancestor has been moved or renamed would give it another id than on the other clients.
    for (const GameObject* step = &object; step; step = step->Parent()) {
        writer.Write(step->Name());
        writer.Write(step->LocalPosition());
    }
    uint32_t hash = basis;
    for (const uint8_t byte : place)
        hash = (hash ^ byte) * prime;
    return hash;
}

} // namespace

Network::Network() : RoomClient(World::Get().GetClock()) {
    m_arguments.reserve(k_usualArgumentBytes);
    // This capacity is also the limit that Remove checks, so the vector never grows later.
    m_spareViews.reserve(k_spareViews);
    SetObjectTraffic(this);
    OnLeftRoom.Add(this, &Network::RemoveInstantiated);
    World::Get().On(Phase::Network).Add(this, &Network::BeginFrame);
    World::Get().On(Phase::AfterLateSteps).Add(this, &Network::EndFrame);
}

GameObject* Network::Instantiate(std::string_view templateId, Vector3 position, Quaternion rotation,
                                 NetworkArray data) {
    request::Instantiate creation{protocol::k_noView, templateId, position, rotation, std::move(data)};
    return Create(creation, false);
}

GameObject* Network::InstantiateRoomObject(std::string_view templateId, Vector3 position, Quaternion rotation,
                                           NetworkArray data) {
    request::Instantiate creation{protocol::k_noView, templateId, position, rotation, std::move(data)};
    return Create(creation, true);
}

GameObject* Network::InstantiateRoomObjectLending(std::string_view templateId, Vector3 position, Quaternion rotation,
                                                  NetworkArray& data) {
    request::Instantiate creation{protocol::k_noView, templateId, position, rotation, std::move(data)};
    GameObject* object = Create(creation, true);
    // Create takes the request by reference and Prepare copies the data, so the storage comes back
    // after a failure too.
    data = std::move(creation.data);
    return object;
}

bool Network::Destroy(NetworkView& view) {
    // Compares the view itself and not just its id, since a view that was already removed may
    // carry an id that now belongs to another.
    if (FindView(view.Id()) != &view || !(view.IsMine() || IsMasterClient()))
        return false;
    if (InRoom())
        Send(request::Destroy{view.Id()});
    // A later Destroy notice for this id finds no entry and does nothing. The view is not touched
    // after this, as its object has gone back to the factory.
    Remove(view.Id());
    return true;
}

// Null for an unknown id and also for an entry whose view is gone. Such an id counts as free, and
// AddView overwrites its entry.
NetworkView* Network::FindView(ViewId id) const {
    const auto entry = m_views.find(id);
    return entry == m_views.end() ? nullptr : entry->second.view.Get();
}

// The checks come before an id is taken or an object made, so an early failure leaves nothing to
// undo.
GameObject* Network::Create(request::Instantiate& creation, bool isRoomObject) {
    const auto fail = [&](std::string_view why) {
        LogError("Cannot instantiate \"{}\" over the network: {}", creation.templateId, why);
        return nullptr;
    };
    if (!InRoom())
        return fail("this client is not in a room");
    if (isRoomObject && !IsMasterClient())
        return fail("only the master makes room objects");
    // The rotation's squared length is infinite or NaN as soon as one component is.
    if (!creation.position.IsFinite() || !std::isfinite(Dot(creation.rotation, creation.rotation)))
        return fail("its pose is not finite");

    creation.view = NextViewId(isRoomObject);
    if (creation.view == protocol::k_noView)
        return fail("this client has too many objects");
    NetworkView* view = Prepare(creation);
    if (!view)
        return fail("there is no such template with a NetworkView");

    // The others must hear of the object before any call that its first steps send.
    if (!IsOffline() && !Send(creation)) {
        // Undone, so that no object stays behind that exists on this client alone.
        Remove(creation.view);
        return nullptr;
    }
    return Activate(*view, {LocalPlayer(), *view, ServerTime()});
}

NetworkView* Network::Prepare(const request::Instantiate& creation) {
    GameObject* object = m_factory->Create(creation.templateId, creation.position, creation.rotation.Normalized());
    if (!object)
        return nullptr;
    // The view may sit on a child, and the object is not active yet, so inactive ones are searched
    // as well.
    auto* view = object->FindInDescendants<NetworkView>(Inactive::Include);
    if (!view) {
        m_factory->Remove(*object);
        return nullptr;
    }
    // Drops any entry under the view's former id while that id is still known; after SetId it
    // could no longer be found.
    Unregister(*view);
    view->SetId(creation.view);
    view->m_data = creation.data;
    AddView(creation.view, {view, object});
    return view;
}

GameObject* Network::Activate(NetworkView& view, const CallInfo& info) {
    // Relies on Prepare having added the entry. The object is what the factory made, which may be
    // an ancestor of the view's own.
    GameObject* object = m_views.at(view.Id()).object;
    object->SetActive(true);
    // By index, since a component may add others when it is told.
    for (size_t index = 0; index < view.Object().Components().size(); ++index) {
        if (auto* component = dynamic_cast<NetworkComponent*>(view.Object().Components()[index].get()))
            RunLogged("Network instantiation", [&] { component->OnNetworkInstantiate(info); });
    }
    return object;
}

/// Serials go round, so that an id comes up again only long after the last call to its object.
ViewId Network::NextViewId(bool isRoomObject) {
    // Tries each serial once, starting behind the last one given: from 0 the first id uses serial
    // 1, and serial 0 comes up only after the wrap. If all are taken, the answer is `k_noView`,
    // which Create reports as too many objects.
    for (int32_t tried = 0; tried < protocol::k_viewSerialCount; ++tried) {
        m_lastSerial = (m_lastSerial + 1) % protocol::k_viewSerialCount;
        const ViewId id = protocol::CreatedViewId(LocalPlayer().Actor(), m_lastSerial, isRoomObject);
        if (!FindView(id))
            return id;
    }
    return protocol::k_noView;
}

/// Twins in one place are told apart by the order in which the level creates them.
void Network::Place(NetworkView& view) {
    uint32_t hash = HashOfPlace(view.Object());
    // If the first of two twins holds the id for hash h, the second tries h + 1, and so on.
    // Different places whose hashes collide are settled the same way, so all clients have to place
    // their views in the same order.
    while (FindView(protocol::PlacedViewId(hash)))
        ++hash;
    view.SetId(protocol::PlacedViewId(hash));
    AddView(view.Id(), {&view, &view.Object()});
}

void Network::Unregister(const NetworkView& view) {
    // Leaves the entry alone if the id belongs to another view by now. The object itself is not
    // removed.
    if (FindView(view.Id()) == &view)
        m_views.erase(view.Id());
}

void Network::Remove(ViewId id) {
    // Taken out of the map before the factory acts, so that whatever the removal sets off already
    // finds the id free.
    auto entry = m_views.extract(id);
    if (!entry)
        return;
    if (entry.mapped().object)
        m_factory->Remove(*entry.mapped().object);
    // Emptied, so that a spare entry does not refer to the removed object.
    entry.mapped() = {};
    if (m_spareViews.size() < m_spareViews.capacity())
        m_spareViews.push_back(std::move(entry));
}

void Network::AddView(ViewId id, Entry entry) {
    if (const auto found = m_views.find(id); found != m_views.end()) {
        found->second = entry;
        return;
    }
    if (m_spareViews.empty()) {
        m_views.emplace(id, entry);
        return;
    }
    // Outside the map an entry's key may be changed, so its storage serves a new id without an
    // allocation. The insert cannot meet a duplicate, as the lookup above found none.
    auto spare = std::move(m_spareViews.back());
    m_spareViews.pop_back();
    spare.key() = id;
    spare.mapped() = entry;
    m_views.insert(std::move(spare));
}

// Looks up the first entry afresh each time, since a removal may change the map. Views placed by
// the level stay registered.
void Network::RemoveInstantiated() {
    // Instantiated views have the lowest ids.
    while (!m_views.empty() && m_views.begin()->first < protocol::k_placedViewBit)
        Remove(m_views.begin()->first);
}

protocol::Writer Network::BeginCall() {
    // Clearing keeps the storage for the next call.
    m_arguments.clear();
    return protocol::Writer(m_arguments);
}

void Network::FinishCall(NetworkView& view, std::string_view name, CallTarget target) {
    if (!InRoom() || FindView(view.Id()) != &view)
        return;
    const bool toMaster = target.group == To::Master;
    // A named player takes precedence over the group. A call to oneself, or to the master when
    // this client is the master, stays local; To::All without a player is both sent and delivered
    // here; any other call is only sent.
    const bool isOnlyLocal = target.player ? target.player->IsLocal() : toMaster && IsMasterClient();
    const bool isAlsoLocal = !target.player && target.group == To::All;

    // Sending comes first, so that what the handler sends in turn arrives after this call everywhere.
    if (!isOnlyLocal) {
        const ActorNumber receiver = target.player ? target.player->Actor() : protocol::k_noActor;
        Send(request::Call{receiver, toMaster, view.Id(), name, m_arguments});
    }
    if (isOnlyLocal || isAlsoLocal)
        view.Deliver(name, m_arguments, *CurrentRoom(), {LocalPlayer(), view, ServerTime()});
}

void Network::BeginFrame() {
    // Dispatching first lets the copies move by the poses that came in this frame.
    Dispatch();
    m_poses.MoveCopies();
}

void Network::EndFrame() {
    // Poses are sent only if somebody else is there to see them; the flush is needed either way
    // for calls and other requests.
    if (InRoom() && !IsOffline() && CurrentRoom()->PlayerCount() > 1)
        m_poses.SendDue();
    Flush();
}

/// An object that has just arrived has not had its start step, in which it gets ready for calls and for leavers.
bool Network::MustWait(const protocol::Notice& next) const {
    if (const auto* call = std::get_if<notice::Call>(&next)) {
        const NetworkView* view = FindView(call->message.view);
        // A view that arrived in frame 120 holds its calls while the count is 120 and lets them
        // through from 121 on. A call to an unknown view does not wait, since Receive just drops
        // it.
        return view && view->m_arrivalFrame == Time::FrameCount();
    }
    const bool isDeparture =
        std::holds_alternative<notice::PlayerLeft>(next) || std::holds_alternative<notice::Goodbye>(next);
    // Unlike a call, a departure waits for an arrival of any object in this frame, because it may
    // concern them all.
    return isDeparture && m_lastArrivalFrame == Time::FrameCount();
}

void Network::Receive(const notice::Call& call) {
    NetworkView* view = FindView(call.message.view);
    if (!view)
        return;
    const Room& room = *CurrentRoom();
    // FindPlayer's answer is used unchecked, relying on ObjectTraffic's rule that senders are in
    // the room.
    view->Deliver(call.message.name, call.message.arguments, room,
                  {*room.FindPlayer(call.sender), *view, static_cast<int32_t>(call.serverTime)});
}

void Network::Receive(const notice::Instantiate& creation) {
    const ViewId id = creation.message.view;
    // The id has to name the sender as its creator and be unused, so a player can neither claim
    // ids of others nor replace an existing object.
    const bool isFreeId = protocol::CreatorOf(id) == creation.sender && !FindView(id);
    NetworkView* view = isFreeId ? Prepare(creation.message) : nullptr;
    if (!view)
        return LogWarning("Cannot make player {}'s \"{}\" as view {}", creation.sender,
                          Loggable(creation.message.templateId), id);

    // The view's frame holds back calls to it; the other one holds back departures.
    m_lastArrivalFrame = view->m_arrivalFrame = Time::FrameCount();
    Activate(*view, {*CurrentRoom()->FindPlayer(creation.sender), *view, static_cast<int32_t>(creation.serverTime)});
}

} // namespace platform
