/*
 * Stands in for the player in front of purchase, advertisement and sign-in dialogs. A test sets
 * the answers beforehand; each dialog waits one frame, then reads its answer, so a change made
 * during that frame still counts.
 */
#pragma once

#include <deque>

#include "platform/cloud/stand_ins/cloud_presenter.h"

namespace platform {

/// Answers each dialog as the test has told it to, a frame later.
class ScriptedPresenter final : public CloudPresenter {
public:
    bool confirmsPurchases = true;
    int purchaseDialogs = 0;
    AdOutcome adOutcome = AdOutcome::Finished;
    std::deque<SignInForm> signInForms;
    std::vector<std::string> signInProblems;

    Task<TestPurchaseAnswer> ConfirmTestPurchase(Product /*product*/) override {
        ++purchaseDialogs;
        co_await NextFrame();
        co_return confirmsPurchases ? TestPurchaseAnswer::Confirm : TestPurchaseAnswer::Cancel;
    }

    Task<AdOutcome> ShowTestAdvertisement(AdRequest /*request*/) override {
        co_await NextFrame();
        co_return adOutcome;
    }

    Task<std::optional<SignInForm>> AskSignIn(std::string problem) override {
        // Noted before the wait, so a test can see the problem while the dialog is still open.
        signInProblems.push_back(problem);
        co_await NextFrame();
        // Forms are used up in order; with none left, the sign-in is answered with no form, which
        // ends a series of retries.
        if (signInForms.empty())
            co_return std::nullopt;
        SignInForm form = signInForms.front();
        signInForms.pop_front();
        co_return form;
    }
};

} // namespace platform
