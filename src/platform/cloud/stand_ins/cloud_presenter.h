#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/stand_ins/product.h"
#include "platform/scene/coroutines/task.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded };
enum class AdOutcome { Finished, ClosedEarly, Failed };
/// How the player answers a test purchase: pay, refuse, or play a buyer whose payment is declined.
enum class TestPurchaseAnswer { Confirm, Cancel, NoMoney };

struct AdRequest {
    AdFormat format = AdFormat::Rewarded;
    std::string placement{};
    /// How long the card runs, in real time, before it counts as finished.
    float seconds = 0;
};

struct SignInForm {
    std::string name{};
    std::string password{};
    bool isNewAccount = false;
};

/// The dialogs behind purchases, advertisements and sign-in, which the game draws. Each task ends when its dialog
/// closes.
class CloudPresenter {
public:
    virtual ~CloudPresenter() = default;

    /// Labelled as a test purchase in which no money moves.
    virtual Task<TestPurchaseAnswer> ConfirmTestPurchase(Product product) = 0;
    /// Labelled as a test advertisement.
    virtual Task<AdOutcome> ShowTestAdvertisement(AdRequest request) = 0;
    /// Nothing when the player cancels. `problem` is empty at first, and then says why the last attempt was refused.
    virtual Task<std::optional<SignInForm>> AskSignIn(std::string problem) = 0;
};

/// Where the game leaves its presenter, once. Without one, all that needs a dialog fails.
struct CloudDialogs {
    std::unique_ptr<CloudPresenter> presenter;
};

} // namespace platform
