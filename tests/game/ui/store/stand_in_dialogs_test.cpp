/*
 * Drives the purchase, advertisement and sign-in dialogs from the lobby, finding their controls by
 * name and firing them as a player would. Each test starts a request on a service, answers the
 * dialog that appears, then checks what the service reports through a callback or a polled state.
 * Dialogs and answers need frames to pass, so the helpers and tests run some before they look.
 */
#include "game/meta/api/ads_module.h"
#include "game/meta/api/store.h"
#include "game/support/game_test.h"
#include "platform/cloud/stand_ins/sign_in_service.h"
#include "platform/ui/ui_inspector.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/input_field.h"

namespace game {
namespace {

class StandInDialogsTest : public GameTest {
protected:
    StandInDialogsTest() {
        LaunchToLobby();
        RunSeconds(2);
    }

    // OnClickEvent is fired directly, which would work even on a covered button, so
    // WhyNotClickable is asked first. A name that is not visible makes value() throw and ends the
    // test.
    void Press(std::string_view name) {
        RunFrames(5);
        const VisibleElement button = FindVisibleElement(name).value();
        EXPECT_EQ(WhyNotClickable(button), std::nullopt);
        button.object->ForEach<Button>([](Button& found) { found.OnClickEvent(); });
        RunFrames(10);
    }

    static void Fill(std::string_view name, std::string_view text) {
        FindVisibleElement(name).value().object->ForEach<InputField>([&](InputField& field) { field.SetText(text); });
    }
};

TEST_F(StandInDialogsTest, OnlyAConfirmedPurchaseIsDelivered) {
    IStore& store = Game::CoreHandle().Store();
    int delivered = 0;
    std::vector<PurchaseFailureReason> failures;
    store.OnPurchaseFailedEvent.Add(
        this, [&](const std::string&, PurchaseFailureReason reason) { failures.push_back(reason); });
    // The count is never reset, so the expected values are running totals: 0 after the decline,
    // still 0 after the cancel, 1 after the confirmation.
    for (const auto& [button, expected] :
         {std::pair{"DialogNoMoney", 0}, std::pair{"DialogCancel", 0}, std::pair{"DialogConfirm", 1}}) {
        store.Purchase(*store.FindProduct(IStore::k_purchaseIdStarterPack), *this, [&](const Product&) {
            ++delivered;
            return PurchaseProcessingResult::Complete;
        });
        Press(button);
        EXPECT_EQ(delivered, expected);
    }
    EXPECT_THAT(failures,
                testing::ElementsAre(PurchaseFailureReason::PaymentDeclined, PurchaseFailureReason::UserCancelled));
}

TEST_F(StandInDialogsTest, OnlyAnAdvertisementWatchedToItsEndIsRewarded) {
    std::vector<bool> answers;
    IRewarded& rewarded = Game::CoreHandle().Ads().Rewarded();
    rewarded.OnShowedEvent.Add(this, [&](bool isEarned) { answers.push_back(isEarned); });
    ASSERT_TRUE(rewarded.TryShow("common_chest"));
    Press("DialogCancel");
    ASSERT_TRUE(rewarded.TryShow("common_chest"));
    // No button is pressed this time, so the second answer comes from the advertisement running
    // out. A timeout would leave one answer and fail the comparison below.
    RunUntil([&] { return answers.size() == 2; }, 60);
    EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

TEST_F(StandInDialogsTest, TheFormMakesAnAccount) {
    SignInService& service = Service<SignInService>();
    auto signingIn = service.SignIn();
    RunFrames(5);
    Fill("AccountName", "robin");
    Fill("AccountPassword", "a long password");
    Press("DialogRegister");
    EXPECT_TRUE(RunUntil([&] { return service.IsSignedIn(); }, 10));
}

} // namespace
} // namespace game
