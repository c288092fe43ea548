/*
 * Checks that the game's surfaces and places can be heard and seen: each solid tag in the listed
 * levels must give an effect, a bullet hole and a sound when shot, and each ground a footstep
 * preset. Tags are collected from the colliders of the level models and turned into hashes, by
 * which the effect managers find their presets. Holes and sounds are judged by how many pooled
 * objects are in use before and after a call, so time has to pass between tries for earlier ones
 * to end.
 */
#include "game/app/api/config.h"
#include "game/app/api/sfx_manager.h"
#include "game/character/motion/footsteps/foot_steps.h"
#include "game/core/network/id_packer_config.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/pooled_effects.h"
#include "game/match/match_flow.h"
#include "game/world/api/hit_effects.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using StringStableHash::ComputeStableHash;

class Surfaces : public MatchFlow {
protected:
    Surfaces() { Play("practice"); }

    /// The tags of everything solid in a level's model and its props, and whether each is a ground that is walked on.
    static std::map<std::string, bool> TagsOf(std::string_view model) {
        std::map<std::string, bool> tags;
        // Placed 500 below the origin, away from the range that is being played, and destroyed
        // again once its tags are read.
        GameObject& level = InstantiateYaml(fmt::format("{{model: {}}}", model), {.position = Vector3{0, -500, 0}});
        for (const Collider* collider : level.FindAllInDescendants<Collider>(Inactive::Include))
            if (!collider->IsTrigger() && collider->Object().Layer() != LayerNamed("Character"))
                tags[collider->Object().Tag()] |= collider->Object().Layer() == LayerNamed("Ground");
        level.Destroy();
        return tags;
    }

    // Pools keep idle objects for reuse, so the number of components alone would not show a new
    // effect. The predicate picks out those in use.
    template <typename T>
    static int Active(const Component& manager, auto isBusy) {
        int count = 0;
        for (T* found : manager.Object().FindAllInDescendants<T>())
            count += isBusy(*found);
        return count;
    }
};

TEST_F(Surfaces, EverySurfaceOfEveryLevelAnswersAShotAndAStep) {
    BulletHolesManager& holes = *BulletHolesManager::Instance();
    SFXManager& sounds = *SFXManager::Instance();
    const IdPackerConfig& packer = *Game::Config().idPackerConfig;
    const FootStepsManager& steps = *FootStepsManager::Instance();
    // Everything is played at the camera, so a missing effect or sound cannot be put down to
    // distance.
    const Vector3 ear = ILocalCamera::Current()->Camera().Object().Position();
    // A bullet hole is given the collider that was hit, so the test supplies one at the same spot.
    Collider& wall = InstantiateYaml("{BoxCollider: {}}", {.position = ear}).Require<BoxCollider>();

    std::set<std::string> seen;
    for (const std::string_view level : {"island", "quarry", "harbour", "courtyard", "range", "training_ground"}) {
        for (const auto& [tag, isGround] : TagsOf(level)) {
            SCOPED_TRACE(fmt::format("{} in the {}", tag, level));
            seen.insert(tag);
            const int32_t hash = ComputeStableHash(tag);
            EXPECT_TRUE(packer.TryGetIdByteFromTagString(tag).has_value()) << "it cannot travel";
            EXPECT_NE(VFXManager::Instance()->PlayEffectByTagHashCode(hash, {.position = ear, .returnAfterPlay = true}),
                      nullptr);
            const auto isHole = [](const PooledBulletHole& hole) { return hole.Object().IsActiveInHierarchy(); };
            // Counted anew for each tag, because holes from earlier tags may still be showing.
            const int holesBefore = Active<PooledBulletHole>(holes, isHole);
            holes.SpawnHoleByTagHashCode(hash, ear, Vector3::Up(), &wall);
            EXPECT_GT(Active<PooledBulletHole>(holes, isHole), holesBefore) << "no hole";
            const auto isSounding = [](const AudioSource& source) { return source.IsPlaying(); };
            const int soundsBefore = Active<AudioSource>(sounds, isSounding);
            sounds.PlayEffectByTagHashCode(hash, ear);
            EXPECT_GT(Active<AudioSource>(sounds, isSounding), soundsBefore) << "no sound";
            if (isGround)
                EXPECT_NE(steps.FindPreset(hash), nullptr) << "no footsteps";
            // Gives effects and sounds time to finish. One that ended during the next try could
            // hide a new one in the counts.
            RunSeconds(1.5);
        }
    }
    // Each level's ground is one that carries building pieces.
    for (const char* ground : {"Terrain", "Ground_Concrete", "Ground_Rocks", "Ground_Wood"})
        EXPECT_TRUE(seen.contains(ground)) << ground;
}

TEST_F(Surfaces, TheHitsOfOneBlastSoundOnceWhereTheyStrikeTogether) {
    SFXManager& sounds = *SFXManager::Instance();
    const Vector3 ear = ILocalCamera::Current()->Camera().Object().Position();
    const int32_t flesh = ComputeStableHash("Flesh");
    const auto sounding = [&] {
        return Active<AudioSource>(sounds, [](const AudioSource& source) { return source.IsPlaying(); });
    };
    // Lets sounds still playing from the start of the match die away, so the count below stays
    // steady.
    RunSeconds(1.5);
    const int before = sounding();
    // The eight hits lie between 0 and 0.7 from the camera and merge into one sound. The one 10
    // ahead is too far from them to merge.
    for (int pellet = 0; pellet < 8; ++pellet)
        sounds.PlayEffectByTagHashCode(flesh, ear + Vector3::Right() * (0.1f * float(pellet)));
    sounds.PlayEffectByTagHashCode(flesh, ear + Vector3::Forward() * 10);
    EXPECT_EQ(sounding(), before + 2) << "one for the blast, one for the hit far from it";
    // Merging holds only within a frame: after this one a hit at the very same place must add a
    // third sound, while the first two are still playing.
    RunFrames(1);
    sounds.PlayEffectByTagHashCode(flesh, ear);
    EXPECT_EQ(sounding(), before + 3) << "the next frame's hit sounds again";
}

TEST_F(Surfaces, EachPlaceSoundsAsItLooksAndGoesQuietFarAway) {
    for (const std::string_view place : {"IslandAmbience", "HarbourAmbience", "CourtyardAmbience", "QuarryAmbience"}) {
        SCOPED_TRACE(place);
        GameObject& ambience = InstantiateYaml(fmt::format("{{template: {}}}", place));
        // The sources get half a second to start before they are asked whether they play.
        RunSeconds(.5);
        const std::vector<AudioSource*> sources = ambience.FindAllInDescendants<AudioSource>();
        ASSERT_FALSE(sources.empty());
        for (const AudioSource* source : sources) {
            EXPECT_TRUE(source->IsPlaying() && source->IsLooping()) << source->Object().Name();
            // Just one unit past its own maximum distance a source must be fully silent, not
            // merely faint.
            EXPECT_EQ(source->AttenuationAt(source->maxDistance + 1), 0) << "it would be heard all over the level";
        }
        ambience.Destroy();
    }
}

} // namespace
} // namespace game
