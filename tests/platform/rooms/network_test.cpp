/*
 * Checks remote calls, networked objects and the syncing of movement in a world whose own client
 * is Net(), against scripted peers that send and record plain messages. Crate writes what happens
 * to it into its story and damage, so one comparison shows which calls ran, in which order and
 * from whom. Whoever enters the room first becomes master and actor 1, so the order of AddPeer and
 * EnterRoom decides what the local client may do. Runner serves the movement tests, with poses
 * sent by a peer or received by one.
 */
#include "platform/rooms/remote_call.h"
#include "platform/rooms/transform_sync.h"
#include "support/rooms/room_test.h"

#include <fmt/format.h>

namespace platform {
namespace {

using testing::ElementsAre;

enum class Side : uint8_t { Left, Right };

class Crate final : public NetworkComponent {
    void OnStart() override { story += "start "; }
    void OnNetworkInstantiate(const CallInfo& info) override { story += fmt::format("made:{} ", info.sender.Actor()); }

    // Damage counts only for Right, so a side that was lost on the way would show in the sum.
    void HitRPC(float damage, Side side, const CallInfo& info) {
        damageTaken += side == Side::Right ? damage : 0;
        lastSender = info.sender.Actor();
    }
    void PaintRPC(const std::string& colour) { story += colour + " "; }
    void OpenRPC() { story += "open "; }
    // Makes another call from inside a handler before it reads its own arguments. "what" is only a
    // view, so the nested call must not overwrite the text behind it.
    void GiveRPC(Player& player, std::string_view what) {
        paint.ToAll("a colour whose name overwrites the arguments");
        story += fmt::format("{}:{} ", what, player.Actor());
    }

public:
    // The last argument says from whom a call is accepted. The strings are the names under which
    // peers send, so both must match.
    RemoteCall<&Crate::HitRPC> hit{this, "HitRPC", From::Anyone};
    RemoteCall<&Crate::PaintRPC> paint{this, "PaintRPC", From::Owner};
    RemoteCall<&Crate::OpenRPC> open{this, "OpenRPC", From::Master};
    RemoteCall<&Crate::GiveRPC> give{this, "GiveRPC", From::Anyone};

    std::string story;
    float damageTaken = 0;
    ActorNumber lastSender = 0;
};

class NetworkTest : public RoomTest {
protected:
    NetworkTest() {
        Types().AddComponents<Crate>();
        // The two crates of Level are alike in name and position, and the third has no view of its
        // own but uses that of Shed. This makes it hard for ids to be both distinct and
        // repeatable.
        GetAssets().Define<Template>(R"(
Crate: {NetworkView: {}, Crate: {}}
Runner: {NetworkView: {}, TransformSync: {children: [Pivot]}, children: {Pivot: {}}}
Level:
  children:
    - {template: Crate, position: [1, 0, 0]}
    - {template: Crate, position: [1, 0, 0]}
    - {name: Shed, NetworkView: {}, children: {Door: {Crate: {}}}}
)");
    }

    // Both helpers use the result without a check, so the template or the view must exist.
    static Crate& MakeCrate() { return Net().Instantiate("Crate", {})->Require<Crate>(); }
    static Crate& CrateOf(ViewId view) { return Net().FindView(view)->Object().Require<Crate>(); }

    // The same number becomes the x of the runner itself and the y of its Pivot, so one value
    // checks both poses.
    static PoseSample RunnerAt(float x, int timeMs, uint8_t teleports = 0) {
        return {static_cast<uint32_t>(timeMs), teleports, 2, {{{{x, 0, 0}}, {{0, x, 0}}}}};
    }
};

// The amounts are powers of two, so the sum tells which calls arrived: 1 + 2 + 4 + 16 = 23. The 8
// for the others is missing, as offline there are none.
TEST_F(NetworkTest, OfflineACallRunsInsideItsSendWithoutAllocating) {
    EnterOfflineRoom();
    Crate& crate = MakeCrate();
    EXPECT_EQ(CountAllocations([&] {
                  crate.hit.ToAll(1, Side::Right);
                  crate.hit.ToMaster(2, Side::Right);
                  crate.hit.ToPlayer(Net().LocalPlayer(), 4, Side::Right);
                  crate.hit.ToOthers(8, Side::Right);
                  crate.View().Call("HitRPC", To::All, 16.0f, Side::Right);
              }),
              0u);
    EXPECT_EQ(crate.damageTaken, 23);

    crate.give.ToAll(Net().LocalPlayer(), "apple");
    // The colour comes before the apple because the nested call runs to its end inside the outer
    // one.
    EXPECT_EQ(crate.story, "made:1 a colour whose name overwrites the arguments apple:1 ");
}

// The peer added first is the master, so the local client is actor 2. Its hit goes to the master
// alone and leaves its own crate unharmed. The paint is sent from within the give and so follows
// it.
TEST_F(NetworkTest, CallsReachTheirTargetsInTheOrderOfSending) {
    ScriptedPeer& master = AddPeer();
    EnterRoom();
    ScriptedPeer& other = AddPeer();
    Crate& crate = MakeCrate();
    crate.hit.ToMaster(1, Side::Right);
    crate.give.ToAll(Net().LocalPlayer(), "apple");
    Settle();

    const auto named = [](const char* name) { return testing::Field(&ScriptedPeer::HeardCall::name, name); };
    EXPECT_THAT(master.calls, ElementsAre(named("HitRPC"), named("GiveRPC"), named("PaintRPC")));
    ASSERT_THAT(other.calls, ElementsAre(named("GiveRPC"), named("PaintRPC")));
    // A player travels as an id and not as an object.
    EXPECT_EQ(other.calls[0].arguments, (NetworkArray{protocol::PlayerId{2}, "apple"}));
    EXPECT_EQ(crate.damageTaken, 0);
}

TEST_F(NetworkTest, DropsCallsFromTheWrongSenderOrWithTheWrongArguments) {
    ScriptedPeer &master = AddPeer(), &owner = AddPeer();
    EnterRoom();
    const ViewId view = owner.Instantiate("Crate");
    owner.Call(view, "PaintRPC", {"red"});
    owner.Call(view, "OpenRPC");
    master.Call(view, "PaintRPC", {"blue"});
    master.Call(view, "OpenRPC");
    master.Call(view, "HitRPC", {1.0f, Side::Right});
    // An integer in place of the float, a missing side and one argument too many: none may run, or
    // the damage would exceed 1.
    for (const NetworkArray& wrong : {NetworkArray{2, Side::Right}, NetworkArray{4.0f}, {8.0f, Side::Right, true}})
        owner.Call(view, "HitRPC", wrong);
    // No player has the number 99, so the call is dropped and its handler never gets a reference
    // to nobody.
    owner.Call(view, "GiveRPC", {protocol::PlayerId{99}, "apple"});
    owner.Call(view, "UnknownRPC");
    owner.Call(view + 1, "OpenRPC");
    Settle();

    EXPECT_EQ(CrateOf(view).story, "made:2 start red open ");
    EXPECT_EQ(CrateOf(view).damageTaken, 1);
    EXPECT_EQ(CrateOf(view).lastSender, master.Actor());
}

// The local client enters first and is the master, so the peer's crate passes to it when the peer
// leaves.
TEST_F(NetworkTest, ObjectsComeAndGoOnEveryClientAndPassToTheMaster) {
    EnterRoom();
    ScriptedPeer& peer = AddPeer();
    const ViewId theirs = peer.Instantiate("Crate", {1, 2, 3}, {NetworkTable{{uint8_t{12}, "Ann"}}});
    NetworkView& mine = MakeCrate().View();
    const ViewId mineId = mine.Id();
    EXPECT_TRUE(Net().Destroy(mine));
    // The second request finds nothing left to destroy, and the peer must hear of just one
    // destruction.
    EXPECT_FALSE(Net().Destroy(mine));
    Settle();
    EXPECT_TRUE(peer.instantiated == std::vector{mineId} && peer.destroyed == peer.instantiated);

    const Ref<NetworkView> view = Net().FindView(theirs);
    EXPECT_EQ(view->Object().Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(view->InstantiationTable()->Get<std::string>(12), "Ann");
    EXPECT_FALSE(view->IsMine());

    peer.LeaveRoom();
    Settle();
    EXPECT_TRUE(view->IsMine());
    Net().LeaveRoom();
    Settle();
    // The reference becomes null once leaving the room has removed the object.
    EXPECT_EQ(view, nullptr);
}

TEST_F(NetworkTest, RoomObjectsFollowTheMasterAndPersonalOnesDoNot) {
    EnterRoom();
    ScriptedPeer& peer = AddPeer();
    NetworkView& personal = MakeCrate().View();
    // A room object belongs to whoever is master, so handing that role to the peer takes it away
    // from the local client, while the personal crate stays.
    auto& shared = Net().InstantiateRoomObject("Crate", {})->Require<NetworkView>();
    Net().CurrentRoom()->SetMaster(*Net().CurrentRoom()->FindPlayer(peer.Actor()));
    Settle();
    EXPECT_TRUE(personal.IsMine() && !shared.IsMine());
    EXPECT_FALSE(Net().Destroy(shared));
    EXPECT_EQ(Net().InstantiateRoomObject("Crate", {}), nullptr);
    EXPECT_EQ(Net().Instantiate("Nothing", {}), nullptr);
    // Three calls fail above, but only two of them report an error.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

// Each view keeps its owner between questions, so each question comes before and after every change that can move it.
TEST_F(NetworkTest, TheOwnerOfAViewFollowsEveryChangeOfTheRoom) {
    ScriptedPeer& peer = AddPeer();
    EnterRoom();
    const Ref<NetworkView> placed = &InstantiateYaml("{NetworkView: {}}").Require<NetworkView>();
    const ViewId theirId = peer.Instantiate("Crate");
    Settle();
    const Ref<NetworkView> theirs = Net().FindView(theirId);
    NetworkView& mine = MakeCrate().View();
    const auto owners = [&] {
        return std::vector{placed->Owner()->Actor(), theirs->Owner()->Actor(), mine.Owner()->Actor()};
    };
    const ActorNumber us = Net().LocalPlayer().Actor();
    // A placed view has no player who made it and belongs to the master, here the peer.
    EXPECT_EQ(owners(), (std::vector{peer.Actor(), peer.Actor(), us}));
    EXPECT_TRUE(!placed->IsMine() && !theirs->IsMine() && mine.IsMine());

    peer.CurrentRoom()->SetMaster(*peer.CurrentRoom()->FindPlayer(us));
    Settle();
    // Only the placed view changes hands with the master's role; the peer's crate follows when the
    // peer leaves.
    EXPECT_EQ(owners(), (std::vector{us, peer.Actor(), us}));
    EXPECT_TRUE(placed->IsMine() && !theirs->IsMine());

    peer.LeaveRoom();
    Settle();
    EXPECT_EQ(owners(), (std::vector{us, us, us}));
    EXPECT_TRUE(theirs->IsMine());

    // The room that ended outlasts its events.
    const Player* ownerOnLeaving = &Net().LocalPlayer();
    Net().OnLeftRoom.Add(&Net(), [&] { ownerOnLeaving = placed->Owner(); });
    Net().LeaveRoom();
    Settle();
    EXPECT_EQ(ownerOnLeaving, nullptr);
    EXPECT_TRUE(!placed->Owner() && !placed->IsMine());
    EnterOfflineRoom();
    EXPECT_TRUE(placed->IsMine());
    EXPECT_EQ(placed->Owner(), &Net().LocalPlayer());
}

TEST_F(NetworkTest, AFactoryCanHandOutTheSameObjectAgain) {
    struct Pool final : ObjectFactory {
        // Hands out one object again and again, and removal only switches it off, so the same
        // Crate lives through two network lives.
        GameObject* Create(std::string_view, Vector3, Quaternion) override { return &only; }
        void Remove(GameObject& object) override { object.SetActive(false); }

        GameObject& only = Instantiate(RequireAsset<Template>("Crate"), {.active = false});
    } pool;
    ObjectFactory& previous = Net().SetFactory(pool);
    EnterOfflineRoom();

    Crate& crate = MakeCrate();
    const ViewId first = crate.View().Id();
    Net().Destroy(crate.View());
    // The crate has lost its place in the network, so this call must do nothing; the story below
    // has no "open".
    crate.open.ToAll();
    EXPECT_EQ(&MakeCrate(), &crate);
    EXPECT_TRUE(crate.View().Id() != first && !Net().FindView(first));
    EXPECT_EQ(crate.story, "made:1 made:1 ");
    // The pool is a local object, so Net() must stop using it before the test ends.
    Net().SetFactory(previous);
}

TEST_F(NetworkTest, PlacedViewsGetTheSameIdsAtEveryLoad) {
    EnterOfflineRoom();
    const auto loadLevel = [this] {
        GameObject& level = Instantiate(RequireAsset<Template>("Level"));
        std::vector<ViewId> ids;
        for (Crate* crate : level.FindAllInDescendants<Crate>()) {
            crate->open.ToAll();
            EXPECT_EQ(crate->story, "open ");
            ids.push_back(crate->View().Id());
        }
        // Takes the first level away before the next is loaded, so that the ids are free to be
        // given again.
        level.Destroy();
        RunFrame();
        return ids;
    };
    const std::vector<ViewId> ids = loadLevel();
    // A view placed in between must not shift the ids of the next load.
    InstantiateYaml("{NetworkView: {}}");
    EXPECT_EQ(loadLevel(), ids);
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 3u);
}

TEST_F(NetworkTest, ATakeOverKeepsEverybodysObjects) {
    ScriptedPeer& master = AddPeer();
    EnterRoom();
    const ViewId view = master.Instantiate("Crate");
    Net().OnPreDisconnected.Add(&Net(), &Network::GoOffline);
    SetServerReachable(false);
    Settle();
    // Paint is accepted from the owner and open from the master, so both in the story show that
    // the local client has become both.
    CrateOf(view).paint.ToAll("mine");
    CrateOf(view).open.ToAll();
    EXPECT_EQ(CrateOf(view).story, "made:1 start mine open ");
}

TEST_F(NetworkTest, ACopyMovesEveryFrameDespiteLossAndThenStopsDead) {
    ScriptedPeer &owner = AddPeer(), &cheat = AddPeer();
    EnterRoom();
    const ViewId view = owner.Instantiate("Runner");
    RunFrame();
    GameObject& runner = Net().FindView(view)->Object();

    std::vector<float> steps;
    for (int frame = 0; frame < 160; ++frame) {
        // The owner sends on even frames up to 120, and one send in seven is left out as lost. The
        // position grows by 0.1 a frame, so the last one sent is 12.
        if (frame % 2 == 0 && frame <= 120 && frame % 14 != 6)
            owner.SendPose(view, RunnerAt(0.1f * static_cast<float>(frame), frame * 1000 / 60));
        // This peer does not own the runner, so its poses at -50 must have no effect.
        cheat.SendPose(view, RunnerAt(-50, frame * 1000 / 60));
        const float before = runner.Position().x;
        RunFrame();
        steps.push_back(runner.Position().x - before);
    }
    // The first ten steps are left out while the copy gets going. After that a lost pose may not
    // show as a halt or a jump.
    EXPECT_THAT(std::vector(steps.begin() + 10, steps.begin() + 120), testing::Each(testing::FloatNear(0.1f, 0.015f)));
    // Soon after the last pose the copy must rest exactly on it, without drifting past.
    EXPECT_THAT(std::vector(steps.begin() + 132, steps.end()), testing::Each(0));
    EXPECT_EQ(runner.Position().x, 12);
    EXPECT_EQ(runner.FindChild("Pivot")->LocalPosition().y, 12);

    // The raised teleport count asks for a jump. The run stops at the first change of position, so
    // a glide towards 100 would be caught on its way.
    owner.SendPose(view, RunnerAt(100, 160 * 1000 / 60, 1));
    RunUntil([&] { return runner.Position().x != 12; });
    EXPECT_EQ(runner.Position().x, 100);
}

TEST_F(NetworkTest, AnOwnerSendsWhileItMovesAndLittleAtRest) {
    EnterRoom();
    ScriptedPeer& peer = AddPeer();
    GameObject& runner = *Net().Instantiate("Runner", {});
    for (int frame = 1; frame <= 60; ++frame) {
        runner.SetPosition({static_cast<float>(frame), 0, 0});
        RunFrame();
    }
    RunSeconds(0.5);
    // One second of movement and half a second of rest give about 34 poses, far fewer than one a
    // frame. The last must hold the final position, or copies would stop short.
    EXPECT_NEAR(peer.poses.size(), 34, 2);
    EXPECT_EQ(peer.poses.back().poses[0].position.x, 60);

    peer.poses.clear();
    RunSeconds(3);
    // At rest one pose a second is still sent.
    EXPECT_EQ(peer.poses.size(), 3u);
}

} // namespace
} // namespace platform
