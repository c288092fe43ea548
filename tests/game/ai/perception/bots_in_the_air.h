#pragma once

#include "game/ai/perception/sight_sensor.h"
#include "game/match/match_flow.h"
#include "platform/physics/collider.h"

namespace game {

/// A match against bots, with everyone moved high above the level so that only what a test builds stands between them.
class BotsInTheAir : public MatchFlow {
protected:
    static constexpr Vector3 k_spot{0, 120, 0};

    void Start(const std::string& modeId) {
        Play(modeId);
        m_me = &Body(Local());
        for (CharacterData* other : Gameplay().CharactersData())
            if (!other->isLocalUser)
                m_bots.push_back(&Body(*other));
        ASSERT_FALSE(m_bots.empty());
        for (CharacterHandler* bot : m_bots)
            ASSERT_TRUE(bot->IsLocalActor() && bot->IsDynamicBot() && bot->SightSensor());
        m_bot = m_bots.front();
        RunFrames(2);
    }

    /// Looking along +z from `offset` past the spot.
    static void Place(CharacterHandler& character, Vector3 offset) { character.Teleport(k_spot + offset, {}); }

    /// The bot at the spot, and me that far ahead, that far to the side and that much higher.
    void Stand(float ahead, float aside = 0, float above = 0) {
        Place(*m_bot, {});
        Place(*m_me, {aside, above, ahead});
    }

    /// A wall across +z that far ahead of the spot, of its layer.
    static GameObject& Wall(float ahead, Vector3 size = {6, 6, 0.3f}, std::string_view layer = "Default") {
        GameObject& wall = GameObject::Create("Wall");
        wall.SetLayer(LayerNamed(layer));
        wall.SetPosition(k_spot + Vector3{0, 1.4f, ahead});
        wall.Add<BoxCollider>().SetSize(size);
        return wall;
    }

    static void Hit(CharacterHandler& victim, CharacterHandler& attacker) {
        victim.Stats().TryApplyDamage(1, &attacker, CharacterDamageTagDetector::PlayerBodyChest, nullptr,
                                      DamageSourceType::Default);
    }

    CharacterHandler* m_me = nullptr;
    CharacterHandler* m_bot = nullptr;
    std::vector<CharacterHandler*> m_bots;
};

} // namespace game
