/*
 * Plays small YAML clips on a panel and steps them with Advance, so that the checks fall at known
 * clip times. Fader receives both outputs of the player: the animated value through its setter,
 * and the clip's events, whose integers it adds up. Both tests register the fade property before
 * loading the clip whose track names it.
 */
#include "platform/animation/clip_player.h"

#include "animation_test.h"

namespace platform {
namespace {

class Fader final : public Component, public ClipEventListener {
public:
    float alpha = 1;
    int mark = 0;

    void SetAlpha(float value) { alpha = value; }
    // Adding up shows a repeated event as well as a lost one.
    void OnClipEvent(const ClipEvent& event) override { mark += event.intValue; }
};

class Deaf final : public Component {};

using ClipPlayerTest = AnimationTest;

TEST_F(ClipPlayerTest, SteppedByHandItEndsExactlyOnItsLastKeys) {
    Service<AnimatedProperties>().Add<Fader, &Fader::alpha, &Fader::SetAlpha>("fade");
    GetAssets().Define<AnimationClip>(R"(
        hide:
          tracks: {.: {fade: {0: 0.5, 0.33: [0, OutBack]}}, Glow: {active: {0: true, 0.2: false}}}
          events: {0.33: {name: Done, int: 3}})");
    GameObject& panel = GameObject::Create("Panel");
    GameObject& glow = GameObject::Create("Glow", &panel);
    const Fader& fader = panel.Add<Fader>();
    ClipPlayer& player = panel.Add<ClipPlayer>();
    player.AddClip("Hide", *LoadClip("hide"));
    // While disabled, the player is not moved by frames: after five of them alpha is still 0.5,
    // the key at time 0.
    player.SetEnabled(false);

    EXPECT_FALSE(player.Play("Show"));
    ASSERT_TRUE(player.Play("Hide"));
    RunFrames(5);
    EXPECT_EQ(fader.alpha, 0.5f);
    player.Advance(0.15f);
    EXPECT_TRUE(player.IsPlaying() && glow.IsActiveSelf());
    player.Advance(1);
    // The clip ended at 0.33, so this step must change nothing; a second Done would make mark 6.
    player.Advance(1);
    EXPECT_FALSE(player.IsPlaying() || glow.IsActiveSelf());
    EXPECT_EQ(fader.alpha, 0);
    EXPECT_EQ(fader.mark, 3);
}

// The listeners of an object are remembered between events, so a listener that moves up in the object's list of
// components when one before it goes must still be heard.
TEST_F(ClipPlayerTest, AListenerIsHeardAfterTheComponentsBeforeItChange) {
    Service<AnimatedProperties>().Add<Fader, &Fader::alpha, &Fader::SetAlpha>("fade");
    GetAssets().Define<AnimationClip>(R"(
        tick:
          tracks: {.: {fade: {0: 1, 1: 0}}}
          events: {0.5: {name: Tick, int: 1}})");
    GameObject& panel = GameObject::Create("Panel");
    ClipPlayer& player = panel.Add<ClipPlayer>();
    player.AddClip("Tick", *LoadClip("tick"));
    Component& deaf = panel.Add<Deaf>();
    const Fader& fader = panel.Add<Fader>();
    ASSERT_TRUE(player.Play("Tick"));
    player.Advance(0.6f);
    EXPECT_EQ(fader.mark, 1);

    deaf.Destroy();
    RunFrames(1);
    // Play has to start over from 0, since going on from 0.6 would not pass the event at 0.5
    // again.
    ASSERT_TRUE(player.Play("Tick"));
    player.Advance(0.6f);
    EXPECT_EQ(fader.mark, 2);
}

} // namespace
} // namespace platform
