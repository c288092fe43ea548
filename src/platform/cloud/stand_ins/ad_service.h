#pragma once

#include "platform/base/event.h"
#include "platform/cloud/stand_ins/cloud_presenter.h"

namespace platform {

struct AdImpression {
    std::string platform;
    std::string network;
    std::string instanceName;
    std::string format;
    double revenue;
};

/// Test advertisements: a timed card that earns nothing.
class AdService : public Tracked {
public:
    /// An advertisement was seen, to its end or not.
    Event<const AdImpression&> OnImpressionEvent;
    /// `IsReady` has become true: after the start, and after each advertisement.
    Event<> OnAvailableEvent;

    Task<> Start();
    /// Started, with a presenter, and showing nothing.
    bool IsReady() const;
    /// Only `Finished` earns a reward. `Failed` when it was not ready.
    Task<AdOutcome> Show(AdFormat format, std::string placement = {});

private:
    Task<AdOutcome> Present(AdRequest request);

    bool m_isStarted = false;
    bool m_isShowing = false;
};

} // namespace platform
