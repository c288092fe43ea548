#pragma once

#include "game/core/prelude.h"
#include "platform/ui/text/label.h"

namespace game {

/// Shows a whole number on a label and counts it to a target. The count goes on while the label is hidden.
class NumberText {
public:
    /// The number on show, and the one at which a count ends.
    int Value = 0;
    int Total = 0;

    /// "{0}" in the format stands for the number; an empty format shows the number alone.
    NumberText(Label& label, bool moneyFormat, std::string format = {})
        : NumberText(label, label.GetColor(), moneyFormat, std::move(format)) {}
    NumberText(Label& label, Color color, bool moneyFormat = false, std::string format = {})
        : m_label(&label), m_colorOld(color), m_moneyFormat(moneyFormat), m_format(std::move(format)) {}
    NumberText(const NumberText&) = delete;
    NumberText& operator=(const NumberText&) = delete;
    ~NumberText() { Kill(); }

    /// Also restores the label's colour. A running count goes on.
    void SetValue(int value, int total);
    /// Counts from the number on show to `Total`; with no time it jumps there after the delay.
    void Tween(float time, float delay);
    void Kill() { m_animProcessing.Stop(); }

private:
    Sequence Count(float time, float delay);
    void Show(int value);

    Ref<Label> m_label;
    Color m_colorOld;
    bool m_moneyFormat;
    std::string m_format;
    SequenceHandle m_animProcessing;
};

} // namespace game
