/*
 * Writes a number into a label's text and counts it frame by frame. Every change goes through
 * Show, which keeps Value equal to the last number shown, so a new count starts from where the old
 * one stopped.
 */
#include "game/ui/framework/widgets/number_text.h"

#include "game/app/api/game.h"
#include "game/app/api/loop.h"
#include "game/core/extensions/extension_string.h"

namespace game {

void NumberText::SetValue(int value, int total) {
    m_label->SetColor(m_colorOld);
    Total = total;
    Show(value);
}

void NumberText::Tween(float time, float delay) {
    // Two counts at once would both write Value and the label.
    Kill();
    m_animProcessing = Game::CoreHandle().Loop().StartCoroutine(Count(time, delay));
}

Sequence NumberText::Count(float time, float delay) {
    if (delay > 0)
        co_await Seconds(delay);
    const double start = Value;
    Show(Value);
    // From 0 to 100 in 1 s, the label shows 25 once 0.25 s have passed. Total is read each frame,
    // so changing it redirects a running count. A time of zero skips the loop.
    for (float passed = Time::Delta(); passed < time; passed += Time::Delta()) {
        if (const int value = int(std::lerp(start, double(Total), double(passed / time))); value != Value)
            Show(value);
        co_await NextFrame();
    }
    Show(Total);
}

void NumberText::Show(int value) {
    constexpr std::string_view k_placeholder = "{0}";
    // Stored before the label check, so the count stays right even without a label.
    Value = value;
    if (!m_label)
        return;
    std::string text = m_format.empty() ? std::string(k_placeholder) : m_format;
    if (const std::size_t at = text.find(k_placeholder); at != std::string::npos)
        text.replace(at, k_placeholder.size(),
                     m_moneyFormat ? ExtensionString::ToMoneyString(value) : std::to_string(value));
    m_label->SetText(text);
}

} // namespace game
