/*
 * Keeps one room's members, properties and access, and turns a member's requests into notices for
 * the others. Entry takes two steps: `CheckEntry` decides without changing anything, and `Add`
 * then takes the peer in without asking again. Requests that change properties are checked for the
 * sender's right and the size of the result before anything is stored or broadcast. While the room
 * has members, one of them is the master, on whom most room-wide rights depend. Members hold plain
 * `Peer` pointers, so a peer must be removed before it is destroyed.
 */
#include "server/rooms/room.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace server {

using namespace protocol;

namespace {

/// Longer than any round trip that a match survives.
constexpr int64_t k_masterGraceMs = 5000;

// Bounds both the number of names and the bytes in each. Lobby keys and expected users share these
// limits.
bool AreShortNames(std::span<const std::string> names) {
    return names.size() <= k_maxRoomPlayers &&
           std::ranges::all_of(names, [](const std::string& name) { return name.size() <= k_maxNameBytes; });
}

/// What a player shows once it has passed the waits of a match's set-up: its level loaded, its character made, and a
/// team and both ids from the master. Only a player still short of one of these may be kicked.
constexpr std::string_view k_levelLoadedKey = "pll";
constexpr std::string_view k_characterMadeKey = "ppi";
constexpr std::string_view k_teamKey = "pt";
constexpr std::array<std::string_view, 2> k_idKeys = {"pid", "pitid"};
constexpr uint8_t k_noTeam = 0;
constexpr uint8_t k_noId = 255;
/// How long the set-up waits for a player to load its level before the master removes it; each later wait, for the
/// team and ids and for the character, takes the shorter time. They follow one another, and all begin once the master
/// has closed the room. Two resends are allowed for: the close may have been held up by them, and the kick not.
constexpr int64_t k_levelLoadWaitMs = 8000;
constexpr int64_t k_laterWaitMs = 5000;
constexpr int64_t k_waitLeewayMs = 2 * k_longestResendWaitMs;

// A missing key and a value of another type both count as not set.
bool IsFlagged(const Properties& properties, std::string_view key) {
    const Value* value = properties.Find(key);
    return value && value->As<bool>() == true;
}

// A value of another type is read as `unassigned`, just like a missing key.
bool IsAssigned(const Properties& properties, std::string_view key, uint8_t unassigned) {
    const Value* value = properties.Find(key);
    return value && value->As<uint8_t>().value_or(unassigned) != unassigned;
}

// An id of 0 counts as assigned, while 255 does not: a player with team 1, `pid` 0 and `pitid` 255
// is still not ready.
bool IsReady(const Properties& properties) {
    return IsFlagged(properties, k_levelLoadedKey) && IsFlagged(properties, k_characterMadeKey) &&
           IsAssigned(properties, k_teamKey, k_noTeam) &&
           std::ranges::all_of(k_idKeys, [&](std::string_view key) { return IsAssigned(properties, key, k_noId); });
}

/// The master hands out teams and ids, and may not take them back, nor change what a player shows of itself.
bool MayMasterWrite(const Properties& changes) {
    // One forbidden entry turns down the whole set of changes. Setting `pt` to 2 passes, setting
    // it to 0 or to a value of another type does not, and keys not named here pass with any value.
    return std::ranges::all_of(changes, [](const auto& change) {
        const auto& [key, value] = change;
        if (key == k_levelLoadedKey || key == k_characterMadeKey)
            return false;
        if (key == k_teamKey)
            return value.template As<uint8_t>().value_or(k_noTeam) != k_noTeam;
        return std::ranges::count(k_idKeys, key) == 0 || value.template As<uint8_t>().value_or(k_noId) != k_noId;
    });
}

// Works on a copy, so that a caller can measure the result before it replaces what is stored.
// Starting from an empty set, it puts initial properties through the same `Apply` as later
// changes.
Properties Changed(Properties properties, const Properties& changes) {
    properties.Apply(changes);
    return properties;
}

Properties Selected(const Properties& properties, std::span<const std::string> keys) {
    Properties selected;
    for (const std::string& key : keys) {
        if (const Value* value = properties.Find(key))
            selected.Set(key, *value);
    }
    return selected;
}

// Two limits apply: one to all the properties, and one to the part that the room list repeats to
// every listener. Without lobby keys, the second measures an empty set.
bool Fit(const Properties& properties, std::span<const std::string> lobbyKeys = {}) {
    return EncodedSize(properties) <= k_maxPropertyBytes &&
           EncodedSize(Selected(properties, lobbyKeys)) <= k_maxListedBytes;
}

} // namespace

// A `maxPlayers` of 0 is allowed; the constructor turns it into `k_maxRoomPlayers`.
bool Room::IsWithinLimits(const RoomOptions& options) {
    return options.maxPlayers >= 0 && options.maxPlayers <= k_maxRoomPlayers && AreShortNames(options.lobbyKeys) &&
           AreShortNames(options.expectedUsers) && Fit(options.properties, options.lobbyKeys);
}

bool Room::IsWithinLimits(const PlayerProfile& profile) {
    return profile.nickname.size() <= k_maxNameBytes && Fit(profile.properties);
}

// Expects options that have passed `IsWithinLimits`. A room created closed starts the clock for
// kicks right away.
Room::Room(std::string name, const RoomOptions& options, ServerTime time)
    : m_name(std::move(name)),
      m_time(time),
      m_maxPlayers(options.maxPlayers == 0 ? k_maxRoomPlayers : options.maxPlayers),
      m_publishUserIds(options.publishUserIds),
      m_lobbyKeys(options.lobbyKeys),
      m_access{.isOpen = options.isOpen, .isVisible = options.isVisible},
      m_closedSinceMs(options.isOpen ? std::nullopt : std::optional(time.NowMs())),
      m_properties(Changed({}, options.properties)) {}

RoomInfo Room::Info() const {
    return {.name = m_name,
            .isOpen = m_access.isOpen,
            .isVisible = m_access.isVisible,
            .playerCount = static_cast<int32_t>(m_members.size()),
            .maxPlayers = m_maxPlayers,
            .properties = Selected(m_properties, m_lobbyKeys)};
}

// A filter size of 0 accepts any room, and other sizes are compared with the limit after the
// constructor has replaced a 0. A property has to be equal and also be a lobby key, so a filter
// cannot find out values that the room does not list.
bool Room::Matches(const RoomFilter& filter) const {
    if (!m_access.isVisible || (filter.maxPlayers != 0 && filter.maxPlayers != m_maxPlayers))
        return false;
    return std::ranges::all_of(filter.properties, [this](const auto& wanted) {
        const Value* value = m_properties.Find(wanted.first);
        return value && *value == wanted.second && std::ranges::count(m_lobbyKeys, wanted.first) > 0;
    });
}

bool Room::TakeListingChange() {
    return std::exchange(m_listingChanged, false);
}

std::optional<Refusal> Room::CheckEntry(const Peer& peer, std::span<const std::string> expectedUsers) const {
    // No actor number has been given out yet, so this is the first entry. It has to pass even when
    // the room was created closed.
    const bool isCreator = m_lastActor == k_noActor;
    if (!AreShortNames(expectedUsers))
        return Refusal::TooLarge;
    // Actor numbers are never reused, so a room that has given out the last one stays shut even if
    // it has space.
    if ((!m_access.isOpen && !isCreator) || m_lastActor == k_maxActor)
        return Refusal::RoomClosed;
    if (HasUser(peer.userId))
        return Refusal::AlreadyJoined;
    // `cmp_greater` compares the unsigned count with the signed limit by value, without converting
    // either.
    if (std::cmp_greater(PlacesNeededWith(peer, expectedUsers), m_maxPlayers))
        return Refusal::RoomFull;
    return std::nullopt;
}

// The order decides who hears what. Expected users and the arrival are broadcast before the
// newcomer is in `m_members`, so it gets neither notice and learns both from its snapshot. The
// master is set before that snapshot is made, and without a broadcast, as a first player has
// nobody to tell.
void Room::Add(Peer& peer, const PlayerProfile& profile, std::span<const std::string> expectedUsers) {
    Expect(expectedUsers);
    const PlayerState state{.actor = ++m_lastActor,
                            .userId = m_publishUserIds ? peer.userId : "",
                            .profile = {profile.nickname, Changed({}, profile.properties)}};
    Broadcast(notice::PlayerJoined{state});

    if (m_members.empty())
        m_master = state.actor;
    m_members.push_back({&peer, state});
    peer.room = this;
    peer.Send(SnapshotFor(state.actor));
    m_listingChanged = true;
}

void Room::Remove(Peer& peer) {
    // The peer has to be a member, as `MemberOf` does not check. The number is copied because the
    // entry is erased next; the later broadcasts then no longer reach the leaver.
    const ActorNumber actor = MemberOf(peer).state.actor;
    std::erase_if(m_members, [&](const Member& member) { return member.peer == &peer; });
    peer.room = nullptr;

    // Members stay in order of arrival, so the role goes to whoever has been here longest: when
    // master 1 leaves 2 and 3 behind, 2 takes over. The others hear of the new master before they
    // hear of the departure.
    if (actor == m_master && !m_members.empty())
        MakeMaster(m_members.front().state.actor);
    Broadcast(notice::PlayerLeft{actor});
    m_listingChanged = true;
}

Room::Member& Room::MemberOf(const Peer& peer) {
    return *std::ranges::find(m_members, &peer, &Member::peer);
}

// Only picks the victim; removing it is left to the caller. On null there is nothing more to do:
// any refusal due has been sent, and a master who names an absent player gets no answer.
Peer* Room::VictimOf(Member& sender, const request::Kick& request) {
    const Member* victim = Find(request.actor);
    if (!RequireMaster(sender) || !victim)
        return nullptr;
    // Kicks exist to remove players who hold up a match's set-up once its wait has run out, and whoever holds the role
    // in a match may have taken it for itself.
    if (!IsKickable(victim->state.profile.properties)) {
        sender.peer->Refuse(Refusal::NotOwner);
        return nullptr;
    }
    return victim->peer;
}

bool Room::IsKickable(const Properties& properties) const {
    if (IsReady(properties) || !m_closedSinceMs)
        return false;
    // Both waits count from the closing of the room, not from each other. Without its level
    // loaded, a player can be kicked 8000 ms after the closing, less the leeway; with the level
    // loaded but no team, for example, 5000 ms after it, less the leeway.
    const int64_t wait = IsFlagged(properties, k_levelLoadedKey) ? k_laterWaitMs : k_levelLoadWaitMs;
    return m_time.NowMs() - *m_closedSinceMs >= wait - k_waitLeewayMs;
}

void Room::Handle(Member& sender, const request::SetRoomProperties& request) {
    if (!RequireMaster(sender))
        return;
    // The changes go into a copy, so a refusal leaves the room as it was.
    Properties changed = Changed(m_properties, request.changes);
    if (!Fit(changed, m_lobbyKeys))
        return sender.peer->Refuse(Refusal::TooLarge);

    // Compared before the move below empties `changed`. A change outside the lobby keys does not
    // touch the room list, and `|=` keeps an earlier change that has not been taken yet.
    m_listingChanged |= Selected(changed, m_lobbyKeys) != Selected(m_properties, m_lobbyKeys);
    m_properties = std::move(changed);
    Broadcast(notice::RoomPropertiesChanged{request.changes});
}

void Room::Handle(Member& sender, const request::ChangeAccess& request) {
    if (!RequireMaster(sender))
        return;
    const bool wasOpen = m_access.isOpen;
    request.ApplyTo(m_access);
    // Only a real switch between open and closed moves the clock. A room closed at 1000 ms and
    // hidden at 4000 ms still counts its waits from 1000.
    if (wasOpen != m_access.isOpen)
        m_closedSinceMs = m_access.isOpen ? std::nullopt : std::optional(m_time.NowMs());
    m_listingChanged = true;
    Broadcast(notice::AccessChanged{m_access});
}

void Room::Handle(Member& sender, const request::SetPlayerProperties& request) {
    Member* target = Find(request.actor);
    // An unknown target is not the sender either, so anyone but the master gets a refusal for it,
    // while the master's request is dropped in silence.
    if ((target != &sender && !RequireMaster(sender)) || !target)
        return;
    // The limits on what may be written hold only for the properties of others; a player may
    // change any of its own.
    if (target != &sender && !MayMasterWrite(request.changes))
        return sender.peer->Refuse(Refusal::NotOwner);
    Properties changed = Changed(target->state.profile.properties, request.changes);
    if (!Fit(changed))
        return sender.peer->Refuse(Refusal::TooLarge);

    target->state.profile.properties = std::move(changed);
    Broadcast(notice::PlayerPropertiesChanged{request.actor, request.changes});
}

void Room::Handle(Member& sender, const request::SetNickname& request) {
    if (request.nickname.size() > k_maxNameBytes)
        return sender.peer->Refuse(Refusal::TooLarge);
    sender.state.profile.nickname = request.nickname;
    // Goes to everyone but the sender, unlike property changes, which the sender gets back as
    // well.
    Broadcast(notice::NicknameChanged{sender.state.actor, request.nickname}, &sender);
}

void Room::Handle(Member& sender, const request::SetMaster& request) {
    const bool asksForItself = request.actor == sender.state.actor;
    // The frame-rate hand-over moves the role only during a match, which is played in a room that its master closed
    // first: where players wait for a match to start, nobody takes the role for itself.
    if (asksForItself && m_access.isOpen && !IsMaster(sender))
        return sender.peer->Refuse(Refusal::NotMaster);
    // Asking for oneself skips the master check. In a closed room with master 1, player 3 may take
    // the role, but player 2 may not give it to 3. Naming the present master or an absent player
    // changes nothing, so the master is always a member.
    if ((asksForItself || RequireMaster(sender)) && request.actor != m_master && Find(request.actor))
        MakeMaster(request.actor);
}

void Room::Handle(Member& sender, const request::Call& call) {
    // The master is looked up on arrival, so the call reaches whoever holds the role now, even if
    // that is the sender itself. A call to a player who has left is dropped.
    const ActorNumber actor = call.toMaster ? m_master : call.receiver;
    if (actor == k_noActor)
        Broadcast(Stamped(sender, call), &sender);
    else if (const Member* receiver = Find(actor))
        receiver->peer->Send(Stamped(sender, call));
}

void Room::Handle(Member& sender, const request::Instantiate& request) {
    if (CreatorOf(request.view) != sender.state.actor)
        return sender.peer->Refuse(Refusal::NotOwner);

    // An object without a personal owner belongs to the room, and only the master may make one.
    // Anyone else is told to destroy its copy, in a notice stamped as the master's; `Find` cannot
    // fail there, since the master is always a member.
    const bool isRoomObject = PersonalOwnerOf(request.view) == k_noActor;
    if (!isRoomObject || RequireMaster(sender))
        return Broadcast(Stamped(sender, request), &sender);

    // The sender has made its own copy already, and must not be the only one to see the object.
    sender.peer->Send(Stamped(*Find(m_master), request::Destroy{request.view}));
}

// Room objects have no personal owner, so only the present or recent master can destroy them. Here
// the grace period grants the right itself, whereas in `RequireMaster` it only holds back the
// refusal.
void Room::Handle(Member& sender, const request::Destroy& request) {
    // The sender's own copy is gone, so a destruction that crossed a master switch has to stand.
    if (PersonalOwnerOf(request.view) == sender.state.actor || IsMaster(sender) || WasJustMaster(sender))
        Broadcast(Stamped(sender, request), &sender);
    else
        sender.peer->Refuse(Refusal::NotOwner);
}

void Room::Handle(Member& sender, const request::Poses& poses) {
    Broadcast(Stamped(sender, poses), &sender);
}

Room::Member* Room::Find(ActorNumber actor) {
    const auto member = std::ranges::find(m_members, actor, [](const Member& each) { return each.state.actor; });
    return member == m_members.end() ? nullptr : &*member;
}

// An empty id matches nobody, so several players without one can share a room.
bool Room::HasUser(std::string_view userId) const {
    return !userId.empty() &&
           std::ranges::any_of(m_members, [&](const Member& member) { return member.peer->userId == userId; });
}

// Counts the members, the newcomer and everyone still awaited, each user once. With 2 members, "a"
// awaited from before and a newcomer who expects "a" and "c", that makes 2 + 1 + 2 = 5, so a room
// for 4 refuses. Awaited users who are already inside, or are the newcomer, take no extra place.
size_t Room::PlacesNeededWith(const Peer& peer, std::span<const std::string> expectedUsers) const {
    std::set<std::string_view> awaited(m_access.expectedUsers.begin(), m_access.expectedUsers.end());
    awaited.insert(expectedUsers.begin(), expectedUsers.end());
    std::erase_if(awaited, [&](std::string_view user) { return user.empty() || user == peer.userId || HasUser(user); });
    return m_members.size() + 1 + awaited.size();
}

// Users stay on the list after they arrive, so the place of one who leaves again is held for it.
// The members are told only if the list has grown.
void Room::Expect(std::span<const std::string> userIds) {
    std::vector<std::string>& expected = m_access.expectedUsers;
    const size_t countBefore = expected.size();
    for (const std::string& userId : userIds) {
        if (!userId.empty() && std::ranges::count(expected, userId) == 0)
            expected.push_back(userId);
    }
    if (expected.size() != countBefore)
        Broadcast(notice::AccessChanged{m_access});
}

// Called once the player is in `m_members`, so the list of players includes itself. Since numbers
// are not reused, only the creator can be actor 1.
notice::RoomJoined Room::SnapshotFor(ActorNumber actor) const {
    notice::RoomJoined snapshot{.name = m_name,
                                .created = actor == 1,
                                .maxPlayers = m_maxPlayers,
                                .publishUserIds = m_publishUserIds,
                                .access = m_access,
                                .properties = m_properties,
                                .localActor = actor,
                                .master = m_master};
    for (const Member& member : m_members)
        snapshot.players.push_back(member.state);
    return snapshot;
}

// Sends the refusal itself, so callers just stop on false. A member who lost the role moments ago
// also gets false but no refusal, as its request may have crossed the switch.
bool Room::RequireMaster(const Member& sender) const {
    if (!IsMaster(sender) && !WasJustMaster(sender))
        sender.peer->Refuse(Refusal::NotMaster);
    return IsMaster(sender);
}

void Room::MakeMaster(ActorNumber actor) {
    // Looked up before `m_master` is overwritten. A role lost at 20000 ms leaves a grace period
    // until 25000; a master who has left the room is not found and needs none.
    if (Member* former = Find(m_master))
        former->masterGraceEndMs = m_time.NowMs() + k_masterGraceMs;
    m_master = actor;
    Broadcast(notice::MasterChanged{actor});
}

// `except` is compared by address, so it has to point into `m_members`, not at a copy. Null leaves
// nobody out.
void Room::Broadcast(const Notice& notice, const Member* except) const {
    const Packet packet(notice);
    for (const Member& member : m_members) {
        if (&member != except)
            packet.SendTo(member.peer->connection);
    }
}

} // namespace server
