#include "game/match/online_deathmatch.h"
#include "platform/rooms/remote_call.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

using Limits = std::numeric_limits<float>;

/// What a player of the match has that no other client may set for them.
struct Standing {
    float health = 0;
    float armor = 0;
    bool isDead = false;
    int kills = 0;
    int deaths = 0;
    std::vector<std::string> items;
    int activeSlot = 0;

    bool operator==(const Standing&) const = default;
};

void PrintTo(const Standing& standing, std::ostream* out) {
    *out << "health " << standing.health << ", armor " << standing.armor << ", dead " << standing.isDead << ", "
         << standing.kills << "/" << standing.deaths << ", slot " << standing.activeSlot << ", items";
    for (const std::string& item : standing.items)
        *out << " " << item;
}

/// Values of each type that travels, chosen to hurt: extremes, NaN and infinities, text and bytes far too long,
/// players and views that do not exist.
std::vector<NetworkValue> Nasty(uint8_t tag, ActorNumber stranger, uint8_t victim) {
    const float nan = Limits::quiet_NaN(), inf = Limits::infinity();
    const auto is = [tag]<class T>(std::type_identity<T>) { return tag == NetworkValue::k_tagOf<T>; };
    if (is(std::type_identity<bool>{}))
        return {true, false};
    if (is(std::type_identity<uint8_t>{}))
        return {uint8_t{255}, victim, uint8_t{0}, uint8_t{254}, uint8_t{128}};
    if (is(std::type_identity<int32_t>{}))
        return {std::numeric_limits<int32_t>::min(), int32_t{-1}, std::numeric_limits<int32_t>::max(), int32_t{0}};
    if (is(std::type_identity<int64_t>{}))
        return {std::numeric_limits<int64_t>::min(), int64_t{-1}, std::numeric_limits<int64_t>::max(), int64_t{0}};
    if (is(std::type_identity<float>{}))
        return {nan, inf, -inf, -1e30f, 1e30f, -Limits::denorm_min()};
    if (is(std::type_identity<std::string>{}))
        return {std::string(12'000, 'x'), std::string(), std::string("\xff\xfe\0z", 4)};
    if (is(std::type_identity<protocol::Bytes>{}))
        return {protocol::Bytes(12'000, 0xff), protocol::Bytes()};
    if (is(std::type_identity<Vector3>{}))
        return {Vector3{nan, nan, nan}, Vector3{inf, -inf, inf}, Vector3{1e30f, -1e30f, 1e30f}};
    if (is(std::type_identity<Quaternion>{}))
        return {Quaternion{nan, nan, nan, nan}, Quaternion{0, 0, 0, 0}, Quaternion{inf, 0, 0, inf}};
    if (is(std::type_identity<protocol::PlayerId>{}))
        return {protocol::PlayerId{stranger}, protocol::PlayerId{protocol::k_noActor}, protocol::PlayerId{999}};
    if (is(std::type_identity<NetworkArray>{}))
        return {NetworkArray{}, NetworkArray{NetworkArray{NetworkArray{nan}}, std::string(4000, 'y')}};
    if (is(std::type_identity<NetworkTable>{}))
        return {NetworkTable{}, NetworkTable{{0, nan}, {1, std::string(4000, 'z')}, {255, int64_t{-1}}}};
    return {NetworkValue{}};
}

/// Every way of calling it wrongly: the right types with nasty values, too few or too many, and each argument of
/// another type.
std::vector<NetworkArray> Barrage(const platform::RemoteCallBase& call, ActorNumber stranger, uint8_t victim) {
    const std::vector<uint8_t> tags = call.ArgumentTags();
    std::vector<NetworkArray> all;
    for (size_t round = 0; round < 6; ++round) {
        NetworkArray& arguments = all.emplace_back();
        for (size_t index = 0; index < tags.size(); ++index) {
            const std::vector<NetworkValue> choices = Nasty(tags[index], stranger, victim);
            arguments.push_back(choices[(round + index) % choices.size()]);
        }
    }
    all.push_back({});
    NetworkArray extra = all.front();
    extra.push_back(Limits::quiet_NaN());
    all.push_back(extra);
    if (!tags.empty()) {
        all.push_back(NetworkArray(all.front().begin(), all.front().end() - 1));
        for (size_t index = 0; index < tags.size(); ++index) {
            NetworkArray swapped = all.front();
            swapped[index] =
                tags[index] == NetworkValue::k_tagOf<std::string> ? NetworkValue(1.0f) : NetworkValue(std::string("x"));
            all.push_back(swapped);
        }
    }
    return all;
}

/// A team deathmatch between this client and the master, with a third player in the room who owns nothing and is not
/// the master, and who sends every call that the objects of the match declare, wrongly.
class HostilePeer : public OnlineDeathmatch {
protected:
    HostilePeer() : m_theirs(BeginWithoutBots()) {
        GetWorld().On(Phase::Network).Add(this, [this] { m_hostile.Dispatch(); });
        TheRoom().SetOpen(true);
        m_hostile.SetEndpoint({[this] { return Server().OpenRoomLink(); }, {}});
        m_hostile.SetGameVersion(Net().GameVersion());
        m_hostile.ConnectToRegion(Net().RegionCode());
        RunSeconds(0.3);
        m_hostile.JoinRoom("test");
        RunSeconds(0.3);
        TheRoom().SetOpen(false);
        RunSeconds(0.3);
    }

    static Standing StandingOf(const CharacterData& record) {
        Standing standing{.isDead = record.isDead, .kills = record.Kills.Value(), .deaths = record.Deaths.Value()};
        if (!record.characterHandler)
            return standing;
        CharacterHandler& body = Body(record);
        standing.health = body.Stats().Health();
        standing.armor = body.Stats().Armor();
        standing.activeSlot = body.InventorySlots().IndexOfCurrentActiveSlot.Value();
        for (const auto& item : body.InventorySlots().SlotsItems())
            standing.items.push_back(item && item->itemConfig ? item->itemConfig->entityId + " x" +
                                                                    std::to_string(item->itemCounter.Count.Value())
                                                              : "-");
        return standing;
    }

    static std::vector<Standing> Everyone() {
        std::vector<Standing> all{StandingOf(Local())};
        for (const CharacterData* enemy : Enemies())
            all.push_back(StandingOf(*enemy));
        return all;
    }

    /// Every call of every component on every object that the room shares, from the live objects of the match.
    struct Target {
        ViewId view;
        std::string name;
        std::vector<NetworkArray> barrage;
    };
    std::vector<Target> Targets() {
        std::vector<Target> all;
        for (NetworkView* view : GetWorld().FindAll<NetworkView>(Inactive::Include))
            view->Object().ForEachObject([&](GameObject& object) {
                object.ForEach<NetworkComponent>([&](NetworkComponent& component) {
                    for (const RemoteCallBase* call = component.FirstCall(); call; call = call->Next())
                        all.push_back({view->Id(), std::string(call->Name()),
                                       Barrage(*call, m_hostile.Actor(), static_cast<uint8_t>(Local().id))});
                });
            });
        return all;
    }

    void SendAll(ScriptedPeer& sender, const std::vector<Target>& targets) {
        const ViewId unknown[] = {protocol::CreatedViewId(protocol::k_maxActor, 77, false),
                                  protocol::PlacedViewId(9999)};
        for (const Target& target : targets) {
            for (const NetworkArray& arguments : target.barrage) {
                sender.Call(target.view, target.name, arguments);
                for (ViewId nobody : unknown)
                    sender.Call(nobody, target.name, arguments);
            }
            RunFrames(2);
        }
        RunSeconds(1);
    }

    ScriptedPeer m_hostile{GetClock()};
    ViewId m_theirs;
};

TEST_F(HostilePeer, EveryCallSentWronglyByAStrangerLeavesEveryonesStandingAlone) {
    ASSERT_TRUE(m_hostile.InRoom());
    const std::vector<Target> targets = Targets();
    std::set<std::string> names;
    for (const Target& target : targets)
        names.insert(target.name);
    // The characters' own calls, the match's and the room's are all among them.
    for (const char* expected : {"TryApplyDamagePlayerFromSourceRPC", "OnDeathCharacterRPC", "AddHealthRPC",
                                 "TryPushItemRPC", "RequestMasterClientRPC"})
        EXPECT_TRUE(names.contains(expected)) << expected;

    const std::vector<Standing> before = Everyone();
    SendAll(m_hostile, targets);
    EXPECT_EQ(Everyone(), before);
    EXPECT_TRUE(m_hostile.InRoom() && Net().InRoom());
    EXPECT_FALSE(Net().IsMasterClient());

    // The client still hears those who have the right: the owner of a character hurts it by the same way.
    CharacterHandler& theirs = Body(*Enemies().at(0));
    const float toughness = theirs.Stats().Health() + theirs.Stats().Armor();
    m_master.Call(m_theirs, "TryApplyDamagePlayerRPC", {20.0f, uint8_t{0}});
    RunFrames(10);
    EXPECT_EQ(toughness - theirs.Stats().Health() - theirs.Stats().Armor(), 20);
}

TEST_F(HostilePeer, TheMasterSendingEveryCallWithNastyValuesLeavesThisPlayerAloneAndTheGameRunning) {
    // The master has every right over its own character and the level's objects, but none over this player's.
    const Standing mine = StandingOf(Local());
    SendAll(m_master, Targets());
    EXPECT_EQ(StandingOf(Local()), mine);
    EXPECT_TRUE(Net().InRoom());
    TakeErrors(); // Unknown item bytes and the like are logged as they are dropped.
    RunSeconds(1);
}

} // namespace
} // namespace game
