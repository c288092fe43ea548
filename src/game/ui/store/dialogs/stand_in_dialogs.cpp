/*
 * Answers the cloud layer's questions with one card on screen. Presenter forwards them to
 * StandInDialogs, whose tasks fill the card through Open and then wait frame by frame until a
 * button has written m_answer or, for an advertisement, the time has run out. The card's active
 * flag doubles as the busy mark: while it is on, a new question gets its negative result at once
 * and the shown one is left alone.
 */
#include "game/ui/store/dialogs/stand_in_dialogs.h"

#include <cmath>

#include "game/app/api/localization.h"

namespace game {
namespace {

class Presenter final : public CloudPresenter {
public:
    explicit Presenter(StandInDialogs& dialogs) : m_dialogs(&dialogs) {}

    Task<TestPurchaseAnswer> ConfirmTestPurchase(Product product) override {
        return m_dialogs->ConfirmTestPurchase(std::move(product));
    }
    Task<AdOutcome> ShowTestAdvertisement(AdRequest request) override {
        return m_dialogs->ShowTestAdvertisement(std::move(request));
    }
    Task<std::optional<SignInForm>> AskSignIn(std::string problem) override {
        return m_dialogs->AskSignIn(std::move(problem));
    }

private:
    Ref<StandInDialogs> m_dialogs;
};

} // namespace

void StandInDialogs::Describe(Fields& fields) {
    fields.Required("card", m_card);
    fields.Required("form", m_form);
    fields.Required("title", m_title);
    fields.Required("body", m_body);
    fields.Required("nameField", m_name);
    fields.Required("passwordField", m_password);
    fields.Required("confirm", m_confirm);
    fields.Required("register", m_register);
    fields.Required("cancel", m_cancel);
    fields.Optional("noMoney", m_noMoney);
}

// The buttons store an answer and do no more; the waiting task picks it up on a later frame and
// takes the card down.
void StandInDialogs::OnCreate() {
    m_confirm->OnClickEvent.Add(this, [this] { m_answer = Answer::Confirm; });
    m_register->OnClickEvent.Add(this, [this] { m_answer = Answer::Register; });
    m_cancel->OnClickEvent.Add(this, [this] { m_answer = Answer::Cancel; });
    if (m_noMoney)
        m_noMoney->OnClickEvent.Add(this, [this] { m_answer = Answer::NoMoney; });
    // An already installed presenter is kept, so the first one wins.
    if (auto& presenter = Service<CloudDialogs>().presenter; !presenter)
        presenter = std::make_unique<Presenter>(*this);
}

Task<TestPurchaseAnswer> StandInDialogs::ConfirmTestPurchase(Product product) {
    if (m_card->IsActiveSelf())
        co_return TestPurchaseAnswer::Cancel;
    Open(Kind::Purchase, "test_purchase", Translate("test_purchase_text", product.title, product.PriceText()));
    switch (co_await AwaitAnswer()) {
    case Answer::Confirm: co_return TestPurchaseAnswer::Confirm;
    case Answer::NoMoney: co_return TestPurchaseAnswer::NoMoney;
    default: co_return TestPurchaseAnswer::Cancel;
    }
}

Task<AdOutcome> StandInDialogs::ShowTestAdvertisement(AdRequest request) {
    if (m_card->IsActiveSelf())
        co_return AdOutcome::Failed;
    Open(Kind::Advertisement, "test_ad", "");
    // Unscaled time keeps the countdown running when game time is slowed or stopped. The number is
    // rounded up: 2.5 seconds left reads 3, and 0 is never shown.
    for (float left = request.seconds; left > 0 && m_answer == Answer::None; left -= Time::UnscaledDelta()) {
        m_body->SetPlainText(Translate("test_ad_text", static_cast<int>(std::ceil(left))));
        co_await NextFrame();
    }
    m_card->SetActive(false);
    // A press counts even in the frame in which the time runs out.
    co_return m_answer == Answer::None ? AdOutcome::Finished : AdOutcome::ClosedEarly;
}

Task<std::optional<SignInForm>> StandInDialogs::AskSignIn(std::string problem) {
    if (m_card->IsActiveSelf())
        co_return std::nullopt;
    Open(Kind::SignIn, "sign_in", problem.empty() ? Translate("sign_in_text") : problem);
    const Answer answer = co_await AwaitAnswer();
    // The fields are read on cancel too, but the password is wiped before the result is decided,
    // so no answer leaves it in the field. The name stays for the next attempt.
    SignInForm form{m_name->Text(), m_password->Text(), answer == Answer::Register};
    m_password->SetTextSilently("");
    if (answer == Answer::Cancel)
        co_return std::nullopt;
    co_return form;
}

void StandInDialogs::Open(Kind kind, std::string_view titleKey, const std::string& body) {
    // An answer left from the last question would end the new wait at once.
    m_answer = Answer::None;
    m_title->SetPlainText(Translate(titleKey));
    m_body->SetPlainText(body);
    m_form->SetActive(kind == Kind::SignIn);
    m_register->Object().SetActive(kind == Kind::SignIn);
    m_confirm->Object().SetActive(kind != Kind::Advertisement);
    if (m_noMoney)
        m_noMoney->Object().SetActive(kind == Kind::Purchase);
    // Switched on last, when the texts and buttons already fit the question. The cancel button is
    // not switched here, whatever the kind.
    m_card->SetActive(true);
}

Task<StandInDialogs::Answer> StandInDialogs::AwaitAnswer() {
    while (m_answer == Answer::None)
        co_await NextFrame();
    m_card->SetActive(false);
    co_return m_answer;
}

} // namespace game
