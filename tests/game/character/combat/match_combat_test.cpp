/*
 * These tests play whole matches and check what surrounds the fighting in them: the kill camera,
 * the spectator's view, a bot's aim assist and the skydiving glider. Each test picks its mode with
 * Play, then moves bodies, the mouse or the match itself and runs frames before it reads the
 * result, since cameras, assists and layers are looked at only after the simulation has moved on.
 * Local() is the player and Enemies() the characters hostile to it, so both depend on the mode
 * being played. The kill camera tests share a fixture that first holds the killer still.
 */
#include "game/ai/brain/ai_update.h"
#include "game/ai/brain/bot_ai.h"
#include "game/app/api/session.h"
#include "game/character/combat/holder.h"
#include "game/character/combat/items/skydive_gadget_item.h"
#include "game/match/match_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_injector.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/layers.h"

namespace game {
namespace {

/// Fights among characters, in modes that the range lacks.
class MatchCombat : public MatchFlow {
protected:
    static CharacterHandler& Me() { return Body(Local()); }
    static ILocalCamera& Spectator() { return *ILocalCamera::Current(); }
    static const CharacterData* Watched() { return Spectator().SpectatedCharacterData.Value(); }

    /// Puts the body that far in front of the camera, and a little below it.
    static void StandInSightsOf(CharacterHandler& seer, CharacterHandler& body, float distance) {
        // Teleport sets the root, which the tests treat as the feet, so the drop lets the sight
        // line cross the body above its root instead of passing at its soles.
        const Transform& eye = seer.CharacterCamera().CompCameraTransform();
        body.Teleport(eye.Position() + eye.Forward() * distance - Vector3::Up(), {});
    }
};

/// Killed by the first enemy, which stops thinking and so stands where it is: the camera chases a moving killer.
class KillCam : public MatchCombat {
protected:
    KillCam() {
        // The mode has to be running first, because Killer() looks the enemy up in the current
        // match.
        Play("free_for_all");
        BotAI& mind = *Body(Killer()).BotAI();
        Runner().AIUpdate().UnregisterBot(&mind);
        mind.Brain().Reset();
        mind.NavigationInterface().StopMoving();
    }

    // Looked up anew at each call, and valid only while the match has at least one enemy.
    static const CharacterData& Killer() { return *Enemies()[0]; }

    // Waits for the mode itself to turn to the killer, which may take up to 5 s after the death,
    // and then gives the camera 1.5 s to finish its flight. The helper returns void because
    // ASSERT_TRUE can only be used in such a function.
    void DieAndWatch() {
        Kill(Local(), &Killer());
        ASSERT_TRUE(RunUntil([] { return RunningMode()->lookAtToKillerMode; }, 5));
        RunSeconds(1.5);
    }
};

TEST_F(KillCam, FliesToTheKillerAndLooksAtIt) {
    const CharacterData& killer = Killer();
    DieAndWatch();

    const CharacterCameraConfig& config = Me().CharacterCamera().Config();
    const Transform& body = Body(killer).Root();
    // The expected place and the point looked at are rebuilt from the configuration. The camera
    // belongs killCamDistanceOffset ahead of the killer and killCamHeightOffset up, and it looks
    // at a point on the killer's own axis that is killCamLookOffset lower than itself.
    const Vector3 place =
        body.Position() + body.Forward() * config.killCamDistanceOffset + Vector3::Up() * config.killCamHeightOffset;
    const Vector3 lookedAt = body.Position() + Vector3::Up() * (config.killCamHeightOffset - config.killCamLookOffset);
    const Transform& view = Me().CharacterCamera().CamRoot();
    EXPECT_LT(Distance(view.Position(), place), config.killCamPositionThreshold);
    // The wanted direction is measured from the ideal place, not from where the camera really
    // stopped, so the angle tolerance also has to absorb the position error allowed above.
    EXPECT_LT(Angle(view.Forward(), lookedAt - place), config.killCamRotationThreshold + 0.01f);
    EXPECT_TRUE(Local().killCamLaunched);
    // The flight moves the camera's root; the camera object itself must stay at the origin of its
    // parent.
    EXPECT_EQ(ILocalCamera::Current()->Camera().Object().LocalPosition(), Vector3());
}

TEST_F(KillCam, StopsShortOfAWallInFrontOfTheKillerAndKeepsItInClearView) {
    const Transform& body = Body(Killer()).Root();
    const CharacterCameraConfig& config = Me().CharacterCamera().Config();
    // Half way to the usual place, so the camera cannot reach it without passing through the wall.
    const float wallAhead = config.killCamDistanceOffset / 2;
    // Placed in the killer's own space, so the wall faces it whichever way it has turned. The box
    // is 0.2 thick around its centre, which puts the near face at wallAhead - 0.1.
    InstantiateYaml("{BoxCollider: {size: [9, 9, 0.2]}}",
                    {.position = body.TransformPoint({0, 0, wallAhead}), .rotation = body.Rotation()});
    DieAndWatch();

    const Vector3 view = Me().CharacterCamera().CamRoot().Position();
    const Vector3 lookedAt = body.Position() + Vector3::Up() * (config.killCamHeightOffset - config.killCamLookOffset);
    // Being on the near side is not enough: the near clip plane must also stay short of the wall's
    // face, or the picture would cut into the wall.
    EXPECT_LT(body.InverseTransformPoint(view).z, wallAhead - 0.1f - config.nearClipPlane) << "on the killer's side";
    EXPECT_EQ(Service<Physics>().Linecast(view, lookedAt, {config.collisionLayers, Triggers::Ignore}), std::nullopt)
        << "nothing between the camera and the killer";
}

TEST_F(MatchCombat, TheSpectatorTakesAnotherViewWithoutItsRollAndComesBackWhenItGoes) {
    Play("free_for_all");
    const std::vector<CharacterData*> enemies = Enemies();
    int changes = 0;
    // Counts real changes of the watched character, so that a repeated switch to the same one can
    // be told from a new one.
    Spectator().SpectatedCharacterData.OnChangedEvent.Add(this, [&](CharacterData*) { ++changes; });

    ASSERT_TRUE(Spectator().TrySwitchCameraToCharacter(*enemies[0]));
    Transform& handle = Body(*enemies[0]).CharacterCamera().SyncHandle();
    // The roll is set on purpose: yaw and pitch must be copied from the handle while this 20
    // degree tilt is dropped. DeltaAngle compares across the wrap, so 359.995 counts as 0.005 away
    // from 0.
    handle.SetLocalEulerAngles({0, 0, 20});
    RunFrames(1);
    const Transform& view = Spectator().Camera().Object();
    EXPECT_LT(Distance(view.Position(), handle.Position()), 0.001f);
    EXPECT_NEAR(DeltaAngle(view.EulerAngles().y, handle.EulerAngles().y), 0, 0.01);
    EXPECT_NEAR(DeltaAngle(view.EulerAngles().x, handle.EulerAngles().x), 0, 0.01);
    EXPECT_NEAR(DeltaAngle(view.EulerAngles().z, 0), 0, 0.01);
    // Asking for the character already watched succeeds, yet raises no second change.
    ASSERT_TRUE(Spectator().TrySwitchCameraToCharacter(*enemies[0]));
    EXPECT_EQ(changes, 1);

    // One who leaves the room gives the view back at once.
    Body(*enemies[0]).OnLeftRoomEvent(Body(*enemies[0]));
    // No frame runs between the event and this check, which is what "at once" means here.
    EXPECT_EQ(Watched(), &Local());

    // One whose character is gone gives it back in the next late frame.
    ASSERT_TRUE(Spectator().TrySwitchCameraToCharacter(*enemies[1]));
    Body(*enemies[1]).Object().Destroy();
    RunFrames(2);
    EXPECT_EQ(Watched(), &Local());
    // A character that no longer exists is refused as a target, though its record is still in the
    // list.
    EXPECT_FALSE(Spectator().TrySwitchCameraToCharacter(*enemies[1]));

    // Moving on from one that is gone skips it.
    ASSERT_TRUE(Spectator().TrySwitchCameraToCharacter(*enemies[2]));
    Body(*enemies[2]).Object().Destroy();
    // One frame, not two as above: the character is already gone but its record is still the one
    // being watched, and that gap is the case under test.
    RunFrames(1);
    ASSERT_EQ(Watched()->characterHandler.Get(), nullptr);
    ASSERT_TRUE(Spectator().TrySwitchCameraToCharacter(*enemies[3]));
    RunFrames(1);
    EXPECT_LT(Distance(view.Position(), Body(*enemies[3]).CharacterCamera().SyncHandle().Position()), 0.001f);
    Spectator().ReturnCameraToLocalCharacter();
    RunFrames(1);
    // Back on the player, the camera object rests at its parent's origin again; `view` is the same
    // object throughout.
    EXPECT_EQ(view.LocalPosition(), Vector3());
}

TEST_F(MatchCombat, ABotsAssistSeeksTheEnemiesOfItsOwnTeam) {
    Play("team_deathmatch");
    // Two of the other team, which are the player's enemies.
    CharacterHandler* bot = &Body(*Enemies()[0]);
    CharacterHandler* mate = &Body(*Enemies()[1]);
    ASSERT_EQ(bot->Team(), mate->Team());
    ASSERT_EQ(bot->BotMode(), BotMode::Dynamic);
    ASSERT_TRUE(bot->IsLocalActor());
    IAimAssist& assist = *bot->AimAssist();
    // Clears the bot's view, so that each step below shows it one chosen character.
    for (CharacterHandler* other : {mate, &Me()})
        other->Teleport(bot->Root().Position() + Vector3::Right() * 40, {});

    StandInSightsOf(*bot, Me(), 9);
    RunFrames(3);
    EXPECT_EQ(assist.DetectedAimTarget(), nullptr) << "until the bot's brain asks for it";
    assist.SetEnabledForBot(true);
    // Moved away before another frame runs, so the assist, now enabled, gets no frame with the
    // player in its sights before the team-mate's turn.
    Me().Teleport(bot->Root().Position() + Vector3::Right() * 40, {});

    StandInSightsOf(*bot, *mate, 9);
    RunFrames(3);
    EXPECT_EQ(assist.DetectedAimTarget(), nullptr) << "a team-mate of the bot";

    mate->Teleport(bot->Root().Position() + Vector3::Right() * 40, {});
    StandInSightsOf(*bot, Me(), 9);
    RunFrames(3);
    ASSERT_NE(assist.DetectedAimTarget(), nullptr);
    EXPECT_EQ(assist.DetectedAimTarget()->CharacterHandler(), &Me());
}

TEST_F(MatchCombat, AJetGliderChosenInTheCollectionLightsItsJetsOnceItOpensInTheDive) {
    // The gadget with its skin and the choice of that gadget are both stored before Play, so the
    // match starts with them.
    Profile().SkydiveGadgetsData.Set({{{.gadgetId = "glider", .currentSkinId = "glider_jets"}}});
    Profile().CurrentSkydiveGadgetId.Set("glider");
    Play("battle_royale");
    CharacterSkydiving& flight = Me().Skydiving();
    ASSERT_TRUE(RunUntil([&] { return flight.IsGliderControlReady.Value(); }, 8));
    // The cast proves the skin was applied, since a glider item of another type would give null.
    const auto* gadget = dynamic_cast<const SkydiveGadgetSkinJetItem*>(flight.SkydiveGadget());
    ASSERT_NE(gadget, nullptr);
    const GameObject& model = gadget->Root().Object();
    EXPECT_TRUE(model.IsActiveInHierarchy());
    EXPECT_TRUE(RunUntil([&] { return model.FindChild("LJet")->IsActiveSelf(); }, 3));
    EXPECT_TRUE(RunUntil([&] { return model.FindChild("Engine")->Require<AudioSource>().volume == 1; }, 3));
}

TEST_F(MatchCombat, TheOwnGliderIsLeftOutOfThePictureOnlyWhileTheCameraLooksSteeplyDownOnItsWing) {
    Play("battle_royale");
    CharacterSkydiving& flight = Me().Skydiving();
    ASSERT_TRUE(RunUntil([&] { return flight.IsGliderControlReady.Value(); }, 8));
    GameObject& model = flight.SkydiveGadget()->Root().Object();
    const Transform& eye = Me().CharacterCamera().CompCameraTransform();
    // Remembers the layer of each part that has a renderer while the glider is still shown. Hiding
    // works by moving parts to another layer, so these are the values that must come back.
    std::vector<std::pair<GameObject*, int>> drawnParts;
    model.ForEachObject([&](GameObject& part) {
        if (part.Find<Renderer>())
            drawnParts.emplace_back(&part, part.Layer());
    });
    // With an empty list all_of is true for both checks below, and the test would prove nothing.
    ASSERT_FALSE(drawnParts.empty());
    const auto isDrawn = [&] {
        return std::ranges::all_of(drawnParts, [](const auto& each) { return each.first->Layer() == each.second; });
    };
    // Not the opposite of isDrawn: a glider with only some parts moved fails both.
    const auto isHidden = [&] {
        return std::ranges::all_of(drawnParts,
                                   [](const auto& each) { return each.first->Layer() == LayerNamed("NonVisible"); });
    };
    // Negative values turn the view down. The 0.3 s let the camera turn and the layers follow, so
    // look(0) merely waits.
    const auto look = [&](float pixelsUp) {
        InputInjector().MoveMouseBy({0, pixelsUp});
        RunSeconds(0.3);
    };

    look(0);
    // The kite's wing spreads 2.5 m over the feet.
    ASSERT_LT(eye.Position().y - Me().Root().Position().y, 2.5);
    EXPECT_TRUE(isDrawn()) << "seen from below";
    // Straight down, as far as the camera goes.
    look(-3000);
    ASSERT_LT(Me().CharacterCamera().CurrentRotX(), -75);
    ASSERT_GT(eye.Position().y - Me().Root().Position().y, 3) << "looking down from above the wing";
    EXPECT_TRUE(isHidden());
    look(1500);
    ASSERT_GT(Me().CharacterCamera().CurrentRotX(), -30);
    EXPECT_TRUE(isDrawn()) << "a thin band of wing in the view";
    // The glider must be hidden when the dive stops, so that the check after the landing proves
    // the layers are restored. The parts are still read two frames after the stop.
    look(-3000);
    ASSERT_TRUE(isHidden());
    ASSERT_TRUE(flight.TryStopSkydiving());
    RunFrames(2);
    EXPECT_TRUE(isDrawn()) << "after the landing";
}

} // namespace
} // namespace game
