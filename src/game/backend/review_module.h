#pragma once

#include "game/core/prelude.h"

namespace game {

class IGoogleReviewModule : public Tracked {
public:
    virtual Task<> CheckReviewAndShowDialogIfNeeded() = 0;
};

/// Asks for the store's review prompt from the third launch on, until it has been shown once for the profile.
class GoogleReviewModule final : public IGoogleReviewModule {
public:
    Task<> CheckReviewAndShowDialogIfNeeded() override;
};

} // namespace game
