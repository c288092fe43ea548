#include <fmt/format.h>

#include "cloud_test.h"
#include "platform/assets/fields.h"
#include "platform/cloud/stand_ins/ad_service.h"
#include "platform/cloud/stand_ins/notification_service.h"
#include "platform/cloud/stand_ins/purchase_service.h"
#include "platform/cloud/stand_ins/sign_in_service.h"
#include "platform/cloud/stand_ins/telemetry.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Gold names no type and can be bought again and again, while noads is lasting; the tests build on
// that difference.
constexpr char k_catalog[] = R"({"products": [
    {"id": "gold", "title": "Gold", "price": 0.99, "payouts": [{"subtype": "gold", "quantity": 500}]},
    {"id": "noads", "type": "NonConsumable", "title": "No advertisements", "price": 3}]})";

class Purchases : public CloudTest {
protected:
    // Each call is a new run of the program on the same device. The news lives in the fixture, so
    // it gathers over several runs until TakeNews empties it.
    void OpenStore() {
        StartAs("ann");
        Store().OnPurchaseFailedEvent.Add(this, [this](const std::string& id, PurchaseFailureReason reason) {
            m_news.push_back(fmt::format("{} {}", id, EnumName(reason)));
        });
        Await(Store().Initialize(FromJson<ProductCatalog>(k_catalog), [this](const PurchaseDelivery& delivery) {
            m_news.push_back(delivery.product.id + (delivery.isAlreadyGranted ? " restored" : " delivered"));
            // Read at the moment of delivery, so a test can change the answer after the store is
            // open.
            return m_answer;
        }));
    }

    static PurchaseService& Store() { return Service<PurchaseService>(); }
    std::vector<std::string> TakeNews() { return std::exchange(m_news, {}); }

    PurchaseProcessingResult m_answer = PurchaseProcessingResult::Complete;
    std::vector<std::string> m_news;
};

TEST_F(Purchases, OnlyAConfirmedPurchaseIsDelivered) {
    OpenStore();
    Store().Purchase("gold");
    Store().Purchase("noads");
    Store().Purchase("unknown");
    // No result is reported from within the call. In the frames that follow the two refusals come
    // first, noads because gold is still under way.
    EXPECT_THAT(TakeNews(), IsEmpty());
    RunFrames(3);
    m_presenter->confirmsPurchases = false;
    Await(Store().Purchase("gold"));
    EXPECT_THAT(TakeNews(), ElementsAre("noads ExistingPurchasePending", "unknown ProductUnavailable", "gold delivered",
                                        "gold UserCancelled"));
}

TEST_F(Purchases, ALastingProductIsKeptAndRestoredButNotSoldTwice) {
    OpenStore();
    Await(Store().Purchase("gold"));
    Await(Store().Purchase("noads"));
    TakeNews();
    OpenStore();
    EXPECT_TRUE(Store().HasReceipt("noads"));
    EXPECT_TRUE(Await(Store().Restore()));
    Await(Store().Purchase("noads"));
    EXPECT_THAT(TakeNews(), ElementsAre("noads restored", "noads AlreadyOwned"));
}

TEST_F(Purchases, APendingPurchaseComesBackUnchargedUntilItIsCompleted) {
    m_answer = PurchaseProcessingResult::Pending;
    OpenStore();
    Await(Store().Purchase("gold"));
    OpenStore();
    m_answer = PurchaseProcessingResult::Complete;
    // Three deliveries are expected: the first purchase, the reopening while the answer is still
    // Pending, and this second purchase, which completes it. The dialog count belongs to the
    // presenter of the second run, so it shows that this purchase asked nothing.
    Await(Store().Purchase("gold"));
    EXPECT_EQ(m_presenter->purchaseDialogs, 0);
    EXPECT_THAT(TakeNews(), testing::AllOf(testing::SizeIs(3), testing::Each("gold delivered")));
    OpenStore();
    EXPECT_THAT(TakeNews(), IsEmpty());
}

TEST_F(CloudTest, AnAdvertisementEndsAsItsCardSays) {
    AdService& ads = Service<AdService>();
    int impressions = 0;
    ads.OnImpressionEvent.Add(this, [&] { ++impressions; });
    EXPECT_EQ(Await(ads.Show(AdFormat::Rewarded)), AdOutcome::Failed);
    Await(ads.Start());

    m_presenter->adOutcome = AdOutcome::ClosedEarly;
    const Task<AdOutcome> first = ads.Show(AdFormat::Rewarded, "lucky_wheel");
    EXPECT_EQ(Await(ads.Show(AdFormat::Interstitial)), AdOutcome::Failed);
    EXPECT_EQ(Await(first), AdOutcome::ClosedEarly);
    EXPECT_EQ(impressions, 1);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(CloudTest, ASignInLastsAcrossRunsAndEndsWithSigningOut) {
    LinkProfile();
    m_presenter->signInForms = {{"annie", "long enough", true}};
    const std::string userId = Await(Service<SignInService>().SignIn()).userId;
    // The laptop is never linked by its device id, so its access to ann's variables comes through
    // this user id.
    Await(Database().Write({"AccountsIds", userId}, "ann"));

    StartAs("laptop");
    EXPECT_EQ(Await(Service<SignInService>().SignIn()).error, "cancelled");
    EXPECT_EQ(Await(Service<SignInService>().SignIn(SignInProvider::Outside)).error, "unsupported");
    m_presenter->signInForms = {{"annie", "a wrong guess"}, {"annie", "long enough"}};
    EXPECT_EQ(Await(Service<SignInService>().SignIn()).userId, userId);
    // One entry for the cancelled attempt and two for the last, the second after the wrong
    // password; the unsupported provider showed no form.
    EXPECT_THAT(m_presenter->signInProblems, ElementsAre("", "", "The name or the password is wrong."));

    StartAs("laptop");
    // This run needs no new SignIn. The write begun before signing out still succeeds, the one
    // after it is refused.
    const Task<> lastWrite = Database().Write(Variable("Gold"), 5);
    Service<SignInService>().SignOut();
    EXPECT_NO_THROW(Await(lastWrite));
    EXPECT_THROW(Await(Database().Write(Variable("Gold"), 6)), CloudError);
}

TEST_F(CloudTest, TelemetryIsJsonLinesOfBoundedSize) {
    const std::filesystem::path folder = Service<Folders>().Data() / "telemetry";
    Service<Telemetry>().LogEvent("gold_purchased", {{"amount", 500}, {"note", "a\nb"}});
    EXPECT_EQ(WriteJson(ParseJson(ReadFile(folder / "analytics.jsonl").value())["parameters"]),
              R"({"amount":500,"note":"a\nb"})");

    // Thirty reports of a tenth of the limit make three files' worth, yet both files must exist
    // and keep within it.
    for (int i = 0; i < 30; ++i)
        Service<Telemetry>().ReportError(std::string(Telemetry::k_maxFileBytes / 10, 'x'));
    for (const char* name : {"crashes.jsonl", "crashes.old.jsonl"})
        EXPECT_LE(file_size(folder / name), Telemetry::k_maxFileBytes);
}

TEST_F(CloudTest, ANotificationIsLoggedOnceWhenDue) {
    std::vector<std::string> lines;
    const LogListener listener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Service<NotificationService>().Schedule(
        {.title = "Tasks", .text = "New", .fireTime = Time::UtcNow() + k_ticksPerHour});
    // One frame of 3599 seconds ends a second short of the hour; the two seconds after it reach
    // 3601.
    RunFrame(3599);
    EXPECT_THAT(lines, IsEmpty());
    RunSeconds(2);
    EXPECT_THAT(lines, ElementsAre("Notification: Tasks: New"));
}

} // namespace
} // namespace platform
