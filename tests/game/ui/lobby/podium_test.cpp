/*
 * Tests the lobby podium, which shows the player's character, a lent character or a party member
 * beside the player's own. The tests change the profile, the character loan or the party, wait for
 * the asynchronous model load, and then inspect the preview's current character and its object
 * tree. Several make the change while the preview is switched off, because the podium must then
 * catch up with the current state when it is switched on again. The last test plays two players in
 * turn, first a host and then a guest who joins the host's party.
 */
#include "game/data/api/character_config.h"
#include "game/meta/api/character_gacha.h"
#include "game/meta/api/friend_records.h"
#include "game/meta/api/friends_system.h"
#include "game/profile/api/user_profile.h"
#include "game/support/game_test.h"
#include "game/support/player_test.h"
#include "game/ui/framework/api/drag_rotation.h"
#include "game/ui/framework/api/entity_preview.h"
#include "game/ui/framework/api/ui_manager.h"
#include "game/ui/lobby/api/lobby_screens.h"
#include "game/ui/lobby/podium/lobby_character_preview.h"
#include "platform/animation/animator.h"
#include "platform/cloud/push_service.h"
#include "platform/input/input_injector.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text/label.h"

namespace game {
namespace {

class Podium : public GameTest {
protected:
    Podium() {
        LaunchToLobby();
        // A new day's calendar may come first.
        UI().Show<IMainMenuScreen>(true);
        RunSeconds(1);
    }

    static LobbyCharacterPreview& Preview() {
        return dynamic_cast<LobbyCharacterPreview&>(*UI().CharacterLobbyPreview);
    }
    // Paths start at the preview's own object and must name an existing child, as the result is
    // dereferenced unchecked.
    static GameObject& Part(std::string_view path) {
        return *dynamic_cast<Component&>(Preview()).Object().FindChild(path);
    }
    static std::string ShownId() {
        const CharacterConfig* shown = Preview().CurrentCharacter();
        return shown ? shown->entityId : "";
    }
    // Loading runs over several frames, so a test has to wait here before it reads the shown
    // character or model after a change.
    void AwaitLoad() {
        ASSERT_TRUE(RunUntil([] { return !Preview().IsLoading(); }, 2));
    }
};

TEST_F(Podium, TheMainMenuShowsTheEquippedCharacterAndFollowsAChangeOnly) {
    ASSERT_TRUE(UI().CharacterPreviewEnabled());
    EXPECT_EQ(ShownId(), Profile().CurrentCharacterId.Value());
    // The pointer is kept to recognise the model later. Once the character has changed it is only
    // compared, not followed, because the model behind it may be gone.
    EntityPreview* first = Preview().CurrentModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Require<Animator>().CurrentState(0), AnimatorId("idle"));

    // The same character again: no reload, no flicker.
    Preview().StartAsyncLoadingCharacterModel(Profile().CurrentCharacterId.Value());
    RunFrames(3);
    EXPECT_EQ(Preview().CurrentModel(), first);

    // The animation is asked for before the change of character, so the request has to outlive the
    // old model and be carried over to the one still loading.
    Preview().GoToPresentationAnimation();
    Profile().CurrentCharacterId.Set("ranger");
    AwaitLoad();
    EXPECT_EQ(ShownId(), "ranger");
    EXPECT_NE(Preview().CurrentModel(), first);
    EXPECT_EQ(Preview().CurrentModel()->Object().Require<Animator>().CurrentState(0), AnimatorId("presentation"))
        << "the model that arrives plays what was asked for meanwhile";
    // The old model may remain in the tree until the frame is over, so the children are counted
    // one frame later.
    RunFrame();
    EXPECT_EQ(Part("Podium/View/CharacterOffset/Player").Children().size(), 1u) << "the old model is gone";

    // An unknown character leaves the shown one standing.
    Preview().StartAsyncLoadingCharacterModel("nobody");
    // The failed load has to end as well: the loading state clears although no new model arrives.
    AwaitLoad();
    EXPECT_EQ(ShownId(), "ranger");
}

TEST_F(Podium, ALoanThatBeginsWhileThePodiumIsHiddenIsShownOnReturnAndItsEndBringsBackTheOwnCharacter) {
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    ASSERT_TRUE(gacha.IsOfferAvailable());
    const std::string own = Profile().CurrentCharacterId.Value();
    UI().EnableCharacterPreview(false);
    RunFrame();
    gacha.StartOffer();
    ASSERT_TRUE(gacha.HasActiveTimer());
    // The lent character has to differ from the player's own, or the later checks couldn't tell
    // which of the two is shown.
    ASSERT_NE(gacha.CurrentCharacterId(), own);

    UI().EnableCharacterPreview(true);
    AwaitLoad();
    EXPECT_EQ(ShownId(), gacha.CurrentCharacterId());

    // The loan also ends while the podium is hidden, so both changes have to be picked up on
    // return and not from an event seen at the time.
    UI().EnableCharacterPreview(false);
    RunFrame();
    gacha.StopOffer();
    UI().EnableCharacterPreview(true);
    AwaitLoad();
    EXPECT_EQ(ShownId(), own);
}

TEST_F(Podium, PickingACharacterWhileOneIsLentEndsTheLoanAndShowsThePick) {
    ICharacterGacha& gacha = Game::CoreHandle().CharacterGacha();
    gacha.StartOffer();
    AwaitLoad();
    ASSERT_TRUE(gacha.HasActiveTimer());
    const std::string lent = gacha.CurrentCharacterId();
    ASSERT_EQ(ShownId(), lent);
    // The pick has to be a real change from the player's current character, so a player who has
    // the ranger takes the scout and any other takes the ranger. The check below makes sure that
    // it isn't the lent one either.
    const std::string pick = Profile().CurrentCharacterId.Value() == "ranger" ? "scout" : "ranger";
    ASSERT_NE(pick, lent);

    Profile().CurrentCharacterId.Set(pick);
    // No frame runs between the pick and this check, so the loan has to end within the change
    // itself and not at some later update.
    EXPECT_FALSE(gacha.HasActiveTimer());
    EXPECT_EQ(Profile().LastRewardedCharacterTime.Value(), 0);
    AwaitLoad();
    EXPECT_EQ(ShownId(), pick);
    // Shown anew, the lobby keeps the pick: the loan does not come back.
    UI().EnableCharacterPreview(false);
    RunFrame();
    UI().EnableCharacterPreview(true);
    AwaitLoad();
    EXPECT_EQ(ShownId(), pick);
}

TEST_F(Podium, ADragAcrossThePodiumTurnsTheCharacter) {
    // It is the holder of the model that turns, so the angle is read from it and not from the
    // model.
    GameObject& player = Part("Podium/View/CharacterOffset/Player");
    const Rect area = Part("Podium/DragArea").Require<RectTransform>().ScreenRect();
    InputInjector user;
    user.MoveMouseTo(area.Center());
    RunFrame();
    // The press gets a frame of its own, at the centre, before the pointer moves. The drag is then
    // seen as a press followed by motion.
    user.SetMouseButton(MouseButton::Left, true);
    RunFrame();
    for (int step = 1; step <= 6; ++step) {
        // Each position is measured from the centre and not from the last step, so the pointer
        // ends 300 pixels to the left after six frames.
        user.MoveMouseTo(area.Center() + Vector2{-50.0f * step, 0});
        RunFrame();
    }
    user.SetMouseButton(MouseButton::Left, false);
    RunFrames(20);
    // Only the size of the turn is checked, so the test holds whichever way a drag to the left
    // turns the character.
    EXPECT_GT(std::abs(player.LocalEulerAngles().y), 5);
}

TEST_F(Podium, APartyMemberStandsBesideWithBothNamesAndGoesWhollyWhenTheyLeave) {
    IFriendsSystem& friends = Game::CoreHandle().FriendsSystem();
    const Friend member{.friendAvatar = "farmer", .friendNickname = "<b>Tam</b>"};
    // The event is raised directly, so no second player or server is needed for a member to
    // appear.
    friends.OnNewPartyMemberEvent(member);
    ASSERT_TRUE(RunUntil([] { return Preview().FriendModel() != nullptr; }, 2));
    // The player's own model shrinks to nine tenths while a member stands beside it, and has to be
    // back at full size when the member leaves.
    EXPECT_NEAR(Part("Podium/View/CharacterOffset/Player").LocalScale().x, 0.9f, 1e-4);
    EXPECT_EQ(Part("Podium/FriendName").Require<Label>().Text(), "(Host) <b>Tam</b>") << "shown as typed";
    EXPECT_TRUE(Part("Podium/PlayerName").IsActiveSelf());

    friends.OnPartyMemberLeftEvent(member, true);
    RunFrame();
    EXPECT_EQ(Preview().FriendModel(), nullptr);
    EXPECT_TRUE(Part("Podium/View/CharacterOffset/Friend").Children().empty());
    EXPECT_NEAR(Part("Podium/View/CharacterOffset/Player").LocalScale().x, 1, 1e-4);
    EXPECT_FALSE(Part("Podium/FriendName").IsActiveSelf());
    EXPECT_FALSE(Part("Podium/PlayerName").IsActiveSelf());

    // A party that ended while the lobby was hidden takes a member who was still loading with it.
    friends.OnNewPartyMemberEvent(member);
    // No frame runs between the member's arrival and the hiding, so the member's model is still on
    // its way. The friends system holds no real party here, so on return the podium has nobody to
    // place beside the player.
    UI().EnableCharacterPreview(false);
    UI().EnableCharacterPreview(true);
    RunSeconds(0.5);
    EXPECT_EQ(Preview().FriendModel(), nullptr);
    EXPECT_FALSE(Part("Podium/FriendName").IsActiveSelf());
    EXPECT_NEAR(Part("Podium/View/CharacterOffset/Player").LocalScale().x, 1, 1e-4);
}

/// A guest who joins a host's party while the podium is hidden, as on the mode screen.
class PartyPodium : public PlayerTest {};

TEST_F(PartyPodium, AMemberWhoCameWhileThePodiumWasHiddenStandsBesideOnItsReturn) {
    Play("host");
    const std::string partyId = Await(Hub().FriendsSystem().CreateParty()).value().partyId;
    // The host's name and id are noted now, because the restart below replaces the profile with
    // the guest's.
    const std::string hostName = Profile().Nickname.Value();
    const std::string hostId = Profile().UserProfileId.Value();
    RestartAs("guest");
    LaunchToLobby();
    UI().Show<IMainMenuScreen>(true);
    RunSeconds(1);

    UI().EnableCharacterPreview(false);
    ASSERT_TRUE(Await(Hub().FriendsSystem().JoinParty(partyId)));
    UI().EnableCharacterPreview(true);
    // This fixture doesn't derive from the podium's own, so it finds the preview and its parts for
    // itself.
    auto& podium = dynamic_cast<LobbyCharacterPreview&>(*UI().CharacterLobbyPreview);
    ASSERT_TRUE(RunUntil([&] { return podium.FriendModel() != nullptr; }, 2));
    GameObject& root = dynamic_cast<Component&>(podium).Object();
    // The guest sees the host beside them, and the name is marked as the host's.
    EXPECT_EQ(root.FindChild("Podium/FriendName")->Require<Label>().Text(), "(Host) " + hostName);
    EXPECT_TRUE(root.FindChild("Podium/PlayerName")->IsActiveSelf());
    EXPECT_NEAR(root.FindChild("Podium/View/CharacterOffset/Player")->LocalScale().x, 0.9f, 1e-4);
    const GameObject& friendSpot = *root.FindChild("Podium/View/CharacterOffset/Friend");
    EXPECT_EQ(friendSpot.Children().size(), 1u);

    // So is a character that the host takes up meanwhile.
    const CharacterConfig& other = *Catalog().characters.back();
    // The new character's model has to differ from the one standing there, or the update would
    // leave no visible trace.
    ASSERT_NE(friendSpot.Children().front()->Name(), other.previewModelName);
    UI().EnableCharacterPreview(false);
    // The message is handed to the push service as if it had arrived from outside. It carries the
    // host's id and the party's id along with the new character, and it comes while the podium is
    // hidden.
    Service<PushService>().OnMessageReceivedEvent({"test-character",
                                                   {{"action", "PARTY_CHARACTER_UPDATED"},
                                                    {"senderId", hostId},
                                                    {"senderAvatar", other.entityId},
                                                    {"partyId", partyId}}});
    UI().EnableCharacterPreview(true);
    ASSERT_TRUE(RunUntil([&] { return friendSpot.Children().size() == 1 && podium.FriendModel(); }, 2));
    EXPECT_EQ(friendSpot.Children().front()->Name(), other.previewModelName);
}

} // namespace
} // namespace game
