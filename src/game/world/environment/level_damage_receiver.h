#pragma once

#include "game/data/api/game_object_data.h"
#include "game/world/api/damage_receiver.h"

namespace game {

/// What an object of the level tells hits about itself: a thing that breaks, a loot box, a target of the range. The
/// object keeps these values as it takes hits, and says itself whether it is dead.
class LevelDamageReceiver : public IDamageReceiver {
public:
    bool Enabled() const override { return m_enabled; }
    int16_t Id() const override { return m_id; }
    game::ReceiverType ReceiverType() const override { return ReceiverType::Environment; }
    game::DamageType DamageType() const override { return DamageType::Health; }
    bool IsRoot() const override { return true; }
    bool ShowHitmarkOnDamage() const override { return m_showHitmarkOnDamage; }
    float LatestDamage() const override { return m_latestDamage; }
    Vector3 LatestHitPos() const override { return m_latestHitPos; }
    const GameObjectData* ObjectData() const override { return &m_objectData; }

protected:
    ~LevelDamageReceiver() = default;

    // Read from the object's template.
    GameObjectData m_objectData;
    bool m_showHitmarkOnDamage = true;
    // Kept as it lives and takes hits.
    int16_t m_id = 0;
    bool m_enabled = false;
    Vector3 m_latestHitPos;
    float m_latestDamage = 0;
};

/// One with health of its own, which a bar above it shows; it is dead once the health is gone.
class LevelObjectHealth : public LevelDamageReceiver, public IHealthReceiver {
public:
    bool IsDead() const override { return m_health <= 0; }
    float Health() const override { return m_health; }
    float InitialHealthPoints() const override { return static_cast<float>(m_initialHealth); }

protected:
    explicit LevelObjectHealth(int initialHealth)
        : m_initialHealth(initialHealth), m_health(static_cast<float>(initialHealth)) {}
    ~LevelObjectHealth() = default;

    int m_initialHealth;
    float m_health;
};

} // namespace game
