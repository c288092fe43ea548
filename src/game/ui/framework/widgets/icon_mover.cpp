/*
 * Builds one tween sequence that flies a group of pooled icons from one anchor to another.
 * ShowAndMoveResourceIcons takes the icons from the pool and places them, and AddFlight adds the
 * grow, jump and shrink of each one. The end of the shrink deactivates the display, so an icon
 * stays in use until its own flight is over. The caller gets the sequence back and can add to it.
 */
#include "game/ui/framework/widgets/icon_mover.h"

#include "game/core/random/rnd.h"

namespace game {
namespace {

constexpr int k_iconsPerDigit = 2;
constexpr float k_takeOffInterval = 0.1f;
constexpr float k_shrinkAfterTakeOff = 0.2f;
constexpr float k_hopHeight = 10;
constexpr int k_hops = 3;

} // namespace

void IconMover::Describe(Fields& fields) {
    fields.Required("iconDisplayPool", m_iconDisplayPool);
    fields.Optional("randomStartValue", m_randomStartValue);
    fields.Optional("scaleTime", m_scaleTime);
    fields.Optional("moveTime", m_moveTime);
}

TweenSequence IconMover::ShowAndMoveResourceIcons(const Transform& startAnchor, const Transform& endAnchor,
                                                  const Sprite* spriteIcon, int amount, float delay,
                                                  bool randomSpreadStartPosition) {
    const TweenSequence sequence = TweenSequence::Create(*this);
    sequence.SetDelay(std::max(delay, 0.0f));
    // An amount of 250 has three characters and gives six icons; 0 gives two. A minus sign counts
    // as a character as well.
    const int count = k_iconsPerDigit * int(std::to_string(amount).size());
    for (int i = 0; i < count; ++i) {
        const Ref<IconItemDisplay> display = m_iconDisplayPool->Get<IconItemDisplay>();
        const Vector3 spread =
            randomSpreadStartPosition ? Vector3{GetRandSpread(), GetRandSpread(), GetRandSpread()} : Vector3{};
        display->Icon().SetSprite(spriteIcon);
        display->Icon().Object().SetPosition(startAnchor.Position() + spread);
        AddFlight(sequence, *display, endAnchor.Position(), i);
    }
    return sequence;
}

float IconMover::GetRandSpread() const {
    return Rng().Range(-m_randomStartValue, m_randomStartValue);
}

void IconMover::AddFlight(TweenSequence sequence, IconItemDisplay& display, Vector3 end, int index) const {
    GameObject& icon = display.Icon().Object();
    // Icons leave one after another: index 0 at 0.1 s, index 5 at 0.6 s. With the default times,
    // that last icon starts to shrink at 0.8 s, just before it lands at 0.85 s, and is gone at
    // 1.05 s.
    const float takeOff = k_takeOffInterval * float(index + 1);
    const auto giveBack = [&display] { display.Object().SetActive(false); };
    // Inserted at 0 for every icon, so they all grow together and then wait for their turn to
    // jump.
    sequence.Insert(0, TweenScale(icon, 1.0f, m_scaleTime).SetEase(Ease::InSine));
    sequence.Insert(takeOff, TweenJump(icon, end, k_hopHeight, k_hops, m_moveTime).SetEase(Ease::InSine));
    sequence.Insert(takeOff + k_shrinkAfterTakeOff, TweenScale(icon, 0.0f, m_scaleTime).OnComplete(&display, giveBack));
}

} // namespace game
