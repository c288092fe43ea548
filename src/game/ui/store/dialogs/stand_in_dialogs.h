/*
 * Turns one card with texts, two input fields and buttons into awaitable questions. Each public
 * task shows the card, suspends until there is an answer and returns it as a value; the pressed
 * button travels through m_answer.
 */
#pragma once

#include "game/core/prelude.h"
#include "platform/cloud/stand_ins/cloud_presenter.h"
#include "platform/ui/text/label.h"
#include "platform/ui/widgets/control.h"
#include "platform/ui/widgets/input_field.h"

namespace game {

/// The card behind test purchases, test advertisements and sign-in. It asks one thing at a time, and refuses others
/// meanwhile.
class StandInDialogs final : public Component {
public:
    void Describe(Fields& fields) override;

    Task<TestPurchaseAnswer> ConfirmTestPurchase(Product product);
    Task<AdOutcome> ShowTestAdvertisement(AdRequest request);
    Task<std::optional<SignInForm>> AskSignIn(std::string problem);

private:
    // None means that no button has been pressed yet; the waiting tasks go on while it holds.
    enum class Answer { None, Confirm, Register, Cancel, NoMoney };
    enum class Kind { Purchase, Advertisement, SignIn };

    void OnCreate() override;
    void Open(Kind kind, std::string_view titleKey, const std::string& body);
    Task<Answer> AwaitAnswer();

    Ref<GameObject> m_card;
    Ref<GameObject> m_form;
    Ref<Label> m_title;
    Ref<Label> m_body;
    Ref<InputField> m_name;
    Ref<InputField> m_password;
    Ref<Button> m_confirm;
    Ref<Button> m_register;
    Ref<Button> m_cancel;
    // Optional in the layout, so it can be null.
    Ref<Button> m_noMoney;
    Answer m_answer = Answer::None;
};

} // namespace game
