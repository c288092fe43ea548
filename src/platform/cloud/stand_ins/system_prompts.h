#pragma once

#include <string>

#include "platform/base/ref.h"
#include "platform/scene/coroutines/task.h"

namespace platform {

enum class PromptResult { Shown, Unavailable };

/// Prompts that a phone's system shows and a desktop does not have.
class SystemPrompts : public Tracked {
public:
    Task<PromptResult> RequestReview() { return ReportUnavailable(); }
    Task<PromptResult> Share(std::string_view /*title*/, std::string_view /*text*/) { return ReportUnavailable(); }

private:
    Task<PromptResult> ReportUnavailable() {
        co_await NextFrame();
        co_return PromptResult::Unavailable;
    }
};

} // namespace platform
