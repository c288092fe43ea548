/*
 * Runs the party of two: creating, joining, inviting, leaving, and following the host into rooms.
 * The party lives in m_party and is replaced by what the server returns, while leaving clears it
 * at once and tells the server afterwards. After a join, a poll looks up the other member, and
 * CheckOtherMemberIsThere drops a member who stays offline too long. Room invitations held back
 * during a match are entered when ChangeInGameState reports its end.
 */
#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/meta/friends/friends_system.h"
#include "game/meta/friends/requests.h"
#include "game/multiplayer/api/connection_controller.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/match/api/match_screens.h"
#include "platform/rooms/network.h"

namespace game {

using namespace APIRequests;
using namespace requests;

namespace {

constexpr std::size_t k_partyIdLength = 6;
// 24 hours: 24 * 60 * 60 * 1000.
constexpr int64_t k_partyLifeMilliseconds = 86'400'000;
// Half the grace period below. With answers 10 seconds apart, a member last seen at 0 is kept when
// found offline at 10 and dropped at 20.
constexpr float k_pollSeconds = 10;
/// A member who is offline for longer than this is gone.
constexpr Ticks k_absenceGrace = 20 * k_ticksPerSecond;
constexpr float k_secondsBeforeNextMatch = 1;

Ticks DeviceNow() {
    return World::Get().GetClock().UtcNow();
}

// The member is a parameter because a host also posts this for a guest who has vanished.
Task<bool> PostLeave(std::string memberId, std::string partyId) {
    return Post(LEAVE_PARTY, Node::MakeMap({{"userId", memberId}, {"partyId", partyId}}));
}

/// A guest plays in the host's region, and leaves the choice of the mode to the host.
void FollowHost(const Party& party) {
    if (party.ownerId != MyId() && Game::CoreHandle().HasUI() && UI().IsActiveScreen<IModeScreen>())
        UI().Show<IMainMenuScreen>();
    // The region is changed only when it differs, which avoids a needless reconnect. A party
    // without a region leaves the player's own choice alone.
    if (auto& region = Profile().SelectedRegion; !party.regionId.empty() && party.regionId != region.Value()) {
        region.Set(party.regionId);
        Game::CoreHandle().Connection().ConnectToRegion(party.regionId);
    }
}

} // namespace

bool IFriendsSystem::IsHost() const {
    return IsPartyActive() && GetHostId() == MyId();
}

// Having no party counts as expired, so InviteToParty needs just this one test before creating
// one.
bool IFriendsSystem::PartyExpired() const {
    return !IsPartyActive() || ToUnixMilliseconds(DeviceNow()) - CurrentParty()->creationTime > k_partyLifeMilliseconds;
}

std::vector<std::string> IFriendsSystem::GetAllPlayersInParty() const {
    IdList ids;
    if (const Party* party = CurrentParty())
        std::ranges::transform(party->members, std::back_inserter(ids), &Friend::friendId);
    return ids;
}

std::vector<std::string> IFriendsSystem::GetOtherPlayersInParty() const {
    IdList ids = GetAllPlayersInParty();
    std::erase(ids, MyId());
    return ids;
}

/// The server holds a party to two.
std::optional<Friend> FriendsSystem::OtherMember() const {
    // Returns a copy, which stays valid after the party is cleared or the member erased.
    if (m_party)
        for (const Friend& member : m_party->members)
            if (member.friendId != MyId())
                return member;
    return std::nullopt;
}

Task<std::optional<Party>> FriendsSystem::CreateParty() {
    const Node body = With(IntroducedAs("user"), "regionId", Profile().SelectedRegion.Value());
    const std::optional<Party> party = co_await Decode<Party>(APIManager::PostSigned(CREATE_PARTY, body));
    // On failure m_party keeps its earlier value; InviteToParty then clears it.
    if (party)
        m_party = party;
    co_return party;
}

Task<bool> FriendsSystem::JoinParty(std::string partyId) {
    // An id of the wrong length is refused without asking the server.
    if (partyId.size() != k_partyIdLength)
        co_return false;
    const Node body = With(IntroducedAs("user"), "partyId", partyId);
    const std::optional<Party> party = co_await Decode<Party>(APIManager::PostSigned(JOIN_PARTY, body));
    if (!party)
        co_return false;
    // Has to be set before WatchOtherMember, whose poll ends at once when no party is ready. The
    // loop below walks the local copy, so a listener that changes m_party does not disturb it.
    m_party = party;
    WatchOtherMember();
    FollowHost(*party);
    Post(NOTIFY_PARTY_MEMBERS, With({}, "partyId", party->partyId));
    // The one who joins meets the members as they meet him, so that his lobby shows them beside him.
    for (const Friend& member : party->members)
        if (member.friendId != MyId())
            OnNewPartyMemberEvent(member);
    co_return true;
}

Task<bool> FriendsSystem::InviteToParty(std::string friendId) {
    if (PartyExpired() && !co_await CreateParty()) {
        ClearParty();
        co_return false;
    }
    // The party id is read here, after a possible CreateParty, so the invitation carries the new
    // party's id.
    co_return co_await Post(PARTY_INVITE,
                            With(With(IntroducedAs("user"), "partyId", GetPartyId()), "friendId", friendId));
}

Task<bool> FriendsSystem::LeaveParty() {
    if (!m_party)
        co_return true;
    // Copied because ClearParty destroys the original and the request below still needs its id.
    const Party party = *m_party;
    // Raised while the party still exists, unlike in DropMember, where listeners find it already
    // changed.
    if (const std::optional<Friend> other = OtherMember())
        OnPartyMemberLeftEvent(*other, other->friendId == party.ownerId);
    ClearParty();
    co_return co_await PostLeave(MyId(), party.partyId);
}

// Changes local state alone and tells neither the server nor listeners. Dropping the waiting room
// keeps a later ChangeInGameState from entering a room of the old party.
void FriendsSystem::ClearParty() {
    m_party.reset();
    m_waitingRoom.reset();
    m_isInGame = false;
}

void FriendsSystem::DropMember(Friend member) {
    // Worked out before anything changes, since clearing the party also loses the host's id.
    // Losing the host ends the party, whereas losing the guest leaves the host in it.
    const bool wasHost = member.friendId == GetHostId();
    if (wasHost)
        ClearParty();
    else
        std::erase_if(m_party->members, [&](const Friend& listed) { return listed.friendId == member.friendId; });
    // The match that is running is no party's match any more, and nobody will report its end.
    m_isInGame = m_isInGame && IsPartyActiveAndReady();
    OnPartyMemberLeftEvent(member, wasHost);
}

// With nobody else in the party, this answers false and sends nothing. CancelGameSearch does the
// same.
Task<bool> FriendsSystem::UpdatePartyCharacter(std::string characterId) {
    const std::optional<Friend> other = OtherMember();
    if (!other)
        co_return false;
    const Node body = Node::MakeMap(
        {{"userId", MyId()}, {"userAvatar", characterId}, {"partyId", GetPartyId()}, {"friendId", other->friendId}});
    co_return co_await Post(PARTY_CHARACTER_UPDATE, body);
}

Task<bool> FriendsSystem::CancelGameSearch() {
    const std::optional<Friend> other = OtherMember();
    if (!other)
        co_return false;
    const Node body = Node::MakeMap({{"userId", MyId()}, {"partyId", GetPartyId()}, {"friendId", other->friendId}});
    co_return co_await Post(PARTY_CANCEL_SEARCH, body);
}

void FriendsSystem::InviteFriendsRoom(std::string gameMode, std::string roomName) {
    for (const std::string& guestId : GetOtherPlayersInParty()) {
        const Node body = Node::MakeMap({{"userId", MyId()},
                                         {"friendId", guestId},
                                         {"gameMode", gameMode},
                                         {"roomName", roomName},
                                         {"partyId", GetPartyId()}});
        // Unlike every other request, this one is not signed in the order of its body.
        APIManager::PostRequest(ROOM_INVITE, WriteJson(body),
                                SecurityHelper::CreateSignature(MyId() + guestId + roomName + gameMode + GetPartyId()));
    }
}

void FriendsSystem::ChangeInGameState(bool state) {
    m_isInGame = state;
    // The exchange empties m_waitingRoom as it hands the invitation over, so one invitation is
    // entered once.
    if (!state && m_waitingRoom)
        EnterFriendRoomSoon(*std::exchange(m_waitingRoom, std::nullopt));
}

Task<> FriendsSystem::EnterFriendRoomSoon(RoomInvitation invitation) {
    co_await RealSeconds(k_secondsBeforeNextMatch);
    // Tested again because the party may have broken up during the wait.
    if (IsPartyActiveAndReady())
        EnterFriendRoom(invitation);
}

void FriendsSystem::EnterFriendRoom(const RoomInvitation& invitation) {
    Profile().SelectedGameModeId.Set(invitation.gameMode);
    if (UI().IsActiveScreen<IMatchMakingScreen>())
        UI().Get<IMatchMakingScreen>()->SetLastFriendRoom(invitation.roomName, true);
    else
        UI().Show<IMatchMakingScreen>().Bind(invitation.roomName);
}

/// Host and guest watch each other, since a game that is killed tells nobody.
void FriendsSystem::WatchOtherMember() {
    // Counting starts now. From the initial 0, the first offline answer would already exceed the
    // grace period and drop a member who has just joined.
    m_otherMemberLastOnline = DeviceNow();
    m_poll.Stop();
    m_poll = Game::CoreHandle().Loop().StartCoroutine(PollOtherMember());
}

Sequence FriendsSystem::PollOtherMember() {
    while (IsPartyActiveAndReady()) {
        co_await RealSeconds(k_pollSeconds);
        // The party is tested again because it may have ended during the wait. The flag tells
        // OnFriendListUpdate that the next answer is about the party, not the friends list.
        if (Network& network = Service<Network>(); IsPartyActiveAndReady() && network.InLobby())
            m_isPartyLookupOutstanding = network.FindFriends(GetOtherPlayersInParty());
    }
}

void FriendsSystem::CheckOtherMemberIsThere(const std::vector<FriendPresence>& presence) {
    const std::optional<Friend> other = OtherMember();
    const FriendPresence* record = other ? FindRecord(presence, &FriendPresence::userId, other->friendId) : nullptr;
    // An answer that does not mention the other member says nothing about them, so the last time
    // online stays as it was.
    if (!record)
        return;
    if (record->isOnline) {
        m_otherMemberLastOnline = DeviceNow();
    } else if (DeviceNow() - m_otherMemberLastOnline >= k_absenceGrace) {
        // The host removes the absent guest, while a guest whose host is gone removes himself.
        // This comes before DropMember, which may clear the party and with it the id and the host
        // role read here.
        PostLeave(IsHost() ? other->friendId : MyId(), GetPartyId());
        DropMember(*other);
    }
}

} // namespace game
