#pragma once

namespace game {

/// A flag that follows its raw value only once that has held still for a while.
class DenoisedBoolValue {
public:
    /// The multipliers say how fast the delay passes while the raw value is true, and false.
    DenoisedBoolValue(float itertionDelay, float trueItertionMultiplier, float falseItertionMultiplier,
                      bool zeroDelayToFalse)
        : m_delay(itertionDelay),
          m_trueMultiplier(trueItertionMultiplier),
          m_falseMultiplier(falseItertionMultiplier),
          m_zeroDelayToFalse(zeroDelayToFalse) {}

    bool Value() const { return m_value; }

    bool OnTick(float deltaTime, bool nowValue) {
        if (nowValue != m_rawValue) {
            m_rawValue = nowValue;
            m_stableTime = 0;
            m_value = m_value && (nowValue || !m_zeroDelayToFalse);
        } else if (m_stableTime < m_delay) {
            m_stableTime += deltaTime * (nowValue ? m_trueMultiplier : m_falseMultiplier);
        } else {
            m_value = nowValue;
        }
        return m_value;
    }

private:
    float m_delay;
    float m_trueMultiplier;
    float m_falseMultiplier;
    bool m_zeroDelayToFalse;
    float m_stableTime = 0;
    bool m_rawValue = false;
    bool m_value = false;
};

} // namespace game
