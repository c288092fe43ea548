/*
 * Feeds the unscaled duration of each frame to a sampler and refreshes three labels whenever the
 * sampler completes an interval.
 */
#include "game/core/diagnostics/memory_debug_display.h"

#include "platform/device/system_info.h"
#include "platform/ui/text/label.h"

namespace game {

void MemoryDebugDisplay::Describe(Fields& fields) {
    fields.Required("txtFps", m_txtFps);
    fields.Required("txtAllocatedSystemMemorySize", m_txtAllocatedSystemMemorySize);
    fields.Required("txtReservedSystemMemorySize", m_txtReservedSystemMemorySize);
    // An interval in seconds, not a frequency: a larger value refreshes less often.
    fields.Optional("updateRate", m_updateRate);
}

void MemoryDebugDisplay::FrameStep() {
    const std::optional<double> fps = m_sampler.AddFrame(Time::UnscaledDelta(), m_updateRate);
    // Until the interval is full the labels keep their old text, and memory is not measured
    // either.
    if (!fps)
        return;
    m_txtFps->SetText(fmt::format("fps: {}", *fps));
    m_txtAllocatedSystemMemorySize->SetText(fmt::format("allocated: {} MB", TruncateToInt(ResidentMegabytes())));
    m_txtReservedSystemMemorySize->SetText(fmt::format("reserved: {} MB", TruncateToInt(PeakResidentMegabytes())));
}

} // namespace game
