/*
 * Checks what a bot remembers of sounds and of hits. A sound registered with HearingSensor, or a
 * hit on the bot, changes a single record in its sensor at once; the perception objects built in
 * the tests take such records in when ticked, and age and clear them. Most tests therefore act,
 * then look at the record directly, or tick a perception by hand to let its time pass without
 * running the match.
 */
#include "game/ai/perception/bots_in_the_air.h"
#include "game/ai/perception/perception.h"
#include "game/app/api/sfx_manager.h"
#include "game/core/network/string_stable_hash.h"

namespace game {
namespace {

/// A free-for-all, in which one bot listens to me and to the others.
class BotHearing : public BotsInTheAir {
protected:
    void SetUp() override {
        Start("free_for_all");
        ASSERT_GE(m_bots.size(), 3u);
        for (std::size_t index = 0; index < m_bots.size(); ++index)
            Place(*m_bots[index], {static_cast<float>(index) * 3, 0, -40});
        // After the loop, which also moved this bot: it is the first of the list. The others stay
        // 40 m behind, beyond the 30 m reach of the test sounds.
        Place(*m_bot, {});
        // Whatever it heard of the match before.
        m_bot->HearingSensor()->Clear();
        m_bot->DamageSensor()->Clear();
    }

    // A reference to the sensor's own record, so repeated calls show its current state.
    HeardDetectedSource& Heard() const { return m_bot->HearingSensor()->DangerDetectedSource(); }

    /// A sound of that character that far ahead of the listening bot, at its feet's height plus `above`.
    static HeardSource SoundOf(const CharacterHandler& maker, float ahead, float volume = 1, float above = 0) {
        return {.position = k_spot + Vector3{0, above, ahead},
                .volume = volume,
                .minDistance = 2,
                .maxDistance = 30,
                .ownerId = maker.Id(),
                .team = maker.Team()};
    }
};

TEST_F(BotHearing, TheLoudnessFallsOffPastTheNearDistance) {
    const Vector3 ear{};
    // The three values fit volume / (1 + 10 t), where t runs from 0 at the near distance to 1 at
    // the far one, measured in squared distances: 1, 1/6 and 1/11 of the volume. The squares run
    // from 4 to 144, with 74 halfway. The far distance thus does not bring silence.
    EXPECT_FLOAT_EQ(HearingSensor::GetListenedVolume(ear, {0, 0, 2}, 0.8f, 2, 12), 0.8f);
    // Halfway, by squared distances, between near and far: a sixth of the volume.
    EXPECT_FLOAT_EQ(HearingSensor::GetListenedVolume(ear, {0, 0, std::sqrt(74.0f)}, 0.8f, 2, 12), 0.8f / 6);
    EXPECT_FLOAT_EQ(HearingSensor::GetListenedVolume(ear, {0, 0, 12}, 0.8f, 2, 12), 0.8f / 11);
}

TEST_F(BotHearing, HearsTheStepsThatTheGamePlaysForBots) {
    ASSERT_TRUE(SFXManager::Instance());
    SFXManager::Instance()->PlayEffectByTagHashCode(StringStableHash::ComputeStableHash("step_stone"),
                                                    k_spot + Vector3{0, 0, 6}, {m_me->Id(), m_me->Team(), true});
    // No frame runs in between: playing the effect must reach the bot's sensor directly.
    ASSERT_TRUE(Heard().IsValid());
    EXPECT_EQ(Heard().characterOwner.Get(), m_me);
    EXPECT_EQ(Heard().priorityCategory, HeardSourcePriorityCategory::Warning);
}

TEST_F(BotHearing, IgnoresItsOwnSoundsThoseOfAnotherFloorAndTheFaint) {
    // One check serves the whole group, as a sound wrongly accepted would leave a valid record.
    // Each differs from an audible one in a single respect: its maker, its height or its volume.
    HearingSensor::Register(SoundOf(*m_bot, 3));
    HearingSensor::Register(SoundOf(*m_me, 3, 1, 5));
    HearingSensor::Register(SoundOf(*m_me, 3, 1, -5.5f));
    HearingSensor::Register(SoundOf(*m_me, 3, 0.0005f));
    HeardSource ofNobody = SoundOf(*m_me, 3);
    ofNobody.ownerId = -1;
    HearingSensor::Register(ofNobody);
    EXPECT_FALSE(Heard().IsValid());

    // Just under the 5 m of height refused above.
    HearingSensor::Register(SoundOf(*m_me, 3, 1, 4.9f));
    ASSERT_TRUE(Heard().IsValid());
    EXPECT_EQ(Heard().characterOwner.Get(), m_me);
    // The remembered position is half a metre above the sound, here 5.4 m over the spot.
    EXPECT_LT(Distance(Heard().position, k_spot + Vector3{0, 4.9f + 0.5f, 3}), 1e-4f);
}

TEST_F(BotHearing, KeepsTheLoudestOfOthersAndFollowsTheKeptOne) {
    CharacterHandler& other = *m_bots[1];
    HearingSensor::Register(SoundOf(*m_me, 10));
    // Equally loud is not enough to replace the kept maker; a newcomer has to be louder.
    HearingSensor::Register(SoundOf(other, 10));
    EXPECT_EQ(Heard().characterOwner.Get(), m_me);

    // My quieter step still moves what the bot remembers of me.
    RunFrames(1);
    const float firstTime = Heard().detectedTime;
    // At 20 m and half the volume this would lose against the record, but it comes from the same
    // maker and so updates it.
    HearingSensor::Register(SoundOf(*m_me, 20, 0.5f));
    EXPECT_EQ(Heard().characterOwner.Get(), m_me);
    EXPECT_EQ(Heard().position.z, k_spot.z + 20);
    EXPECT_GT(Heard().detectedTime, firstTime);

    // The same sound that lost before wins now, since the record's loudness went down with my
    // quieter step.
    HearingSensor::Register(SoundOf(other, 10));
    EXPECT_EQ(Heard().characterOwner.Get(), &other);
    EXPECT_EQ(Heard().isChecked, false);
}

TEST_F(BotHearing, ASoundIsRememberedForSixSecondsFromItsLatestBinding) {
    HeardPerception memory(*m_bot->HearingSensor());
    HearingSensor::Register(SoundOf(*m_me, 10));
    // Steps of 0.1 s go to the perception alone. The small bound absorbs rounding, so that 5 s
    // make 50 steps and not 51.
    const auto tick = [&](double seconds) {
        for (double left = seconds; left > 1e-6; left -= 0.1)
            memory.OnTick(0.1f);
    };
    tick(5);
    HeardDetectedSource* source = nullptr;
    EXPECT_TRUE(memory.TryGetDangerDetectedSound(source));
    HearingSensor::Register(SoundOf(*m_me, 12));
    // Ten seconds since the first sound but five since the second, which started the time anew;
    // the 1.2 s after that pass the limit of six.
    tick(5);
    EXPECT_TRUE(memory.ExistsDangerSound());
    tick(1.2);
    EXPECT_FALSE(memory.ExistsDangerSound());
    EXPECT_FALSE(Heard().IsValid());

    // One whose maker dies is forgotten at the next tick.
    HearingSensor::Register(SoundOf(*m_me, 10));
    // Takes the new sound in first, so that the next tick has something to forget.
    tick(0.1);
    Kill(Local(), nullptr);
    tick(0.1);
    EXPECT_FALSE(memory.ExistsDangerSound());
    EXPECT_FALSE(memory.TryGetDangerDetectedSound(source));
}

TEST_F(BotHearing, ASoundWhoseMakerDiesBeforeItIsTakenInLeavesNoDangerBehind) {
    HeardPerception memory(*m_bot->HearingSensor());
    const auto tick = [&] { memory.OnTick(0.1f); };
    HearingSensor::Register(SoundOf(*m_me, 10));
    tick();
    ASSERT_TRUE(memory.ExistsDangerSound());
    // A louder sound of another takes the record, and its maker dies before the next tick.
    CharacterHandler& other = *m_bots[1];
    // Nearer and with twice the volume, so it takes the sensor's record while the perception still
    // knows of the earlier danger.
    HearingSensor::Register(SoundOf(other, 5, 2));
    ASSERT_EQ(Heard().characterOwner.Get(), &other);
    Kill(*other.CharacterData(), nullptr);
    tick();
    EXPECT_FALSE(memory.ExistsDangerSound()) << "a danger with nothing to inspect would hold the bot for good";
}

TEST_F(BotHearing, AFartherAttackerTakesOverAtOnceANearerOneOnlyAfterThreeSeconds) {
    DamageDetectedData& felt = m_bot->DamageSensor()->DamageDetected();
    CharacterHandler& near = *m_bots[1];
    CharacterHandler& far = *m_bots[2];
    Place(near, {0, 0, 5});
    Place(far, {0, 0, 15});

    Hit(*m_bot, near);
    ASSERT_EQ(felt.owner.Get(), &near);
    // The distance is stored squared: 5 m gives 25.
    EXPECT_FLOAT_EQ(felt.sqrMagToSource, 25);
    Hit(*m_bot, far);
    EXPECT_EQ(felt.owner.Get(), &far);
    // The nearer attacker is refused because the record is fresh; 3.2 s later the same hit is
    // accepted.
    Hit(*m_bot, near);
    EXPECT_EQ(felt.owner.Get(), &far);
    RunSeconds(3.2);
    Hit(*m_bot, near);
    EXPECT_EQ(felt.owner.Get(), &near);

    // Its own hits, such as a fall, are not an attacker.
    Hit(*m_bot, *m_bot);
    EXPECT_EQ(felt.owner.Get(), &near);
}

TEST_F(BotHearing, AHitIsRememberedForThreeSecondsAndHidesNothingElse) {
    DamagePerception memory(*m_bot->DamageSensor());
    Hit(*m_bot, *m_me);
    // 29 ticks make 2.9 s, just inside the limit; the 0.15 s added later make 3.05.
    for (int tick = 0; tick < 29; ++tick)
        memory.OnTick(0.1f);
    DamageDetectedData* data = nullptr;
    EXPECT_TRUE(memory.TryGetLatestDamageData(data));
    EXPECT_EQ(data->owner.Get(), m_me);
    memory.OnTick(0.15f);
    EXPECT_FALSE(memory.ExistsDamageData());
    // Forgetting also clears the sensor's record, or the next tick could take the old hit in
    // again.
    EXPECT_FALSE(m_bot->DamageSensor()->DamageDetected().IsValid());
}

} // namespace
} // namespace game
