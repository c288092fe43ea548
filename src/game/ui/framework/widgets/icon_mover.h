#pragma once

#include "game/core/pools/game_object_pool.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics/image.h"

namespace game {

/// One flying icon.
class IconItemDisplay final : public Component {
public:
    Image& Icon() const { return *m_icon; }

    void Describe(Fields& fields) override { fields.Required("icon", m_icon); }

private:
    Ref<Image> m_icon;
};

/// Throws a handful of icons across the screen when the player receives something: two for each digit of the amount.
class IconMover final : public Component {
public:
    TweenSequence ShowAndMoveResourceIcons(const Transform& startAnchor, const Transform& endAnchor,
                                           const Sprite* spriteIcon, int amount, float delay,
                                           bool randomSpreadStartPosition);
    float GetRandSpread() const;

    void Describe(Fields& fields) override;

private:
    void AddFlight(TweenSequence sequence, IconItemDisplay& display, Vector3 end, int index) const;

    Ref<GameObjectPool> m_iconDisplayPool;
    float m_randomStartValue = 100;
    float m_scaleTime = 0.25f;
    float m_moveTime = 0.25f;
};

} // namespace game
