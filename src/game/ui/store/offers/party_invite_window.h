#pragma once

#include "game/ui/framework/api/ui_component.h"
#include "game/ui/store/api/store_windows.h"

namespace platform {
class Button;
class Image;
class Label;
} // namespace platform

namespace game {

/// A friend asks the player into a party; accepting joins it. The friends system shows it while in the lobby.
class IncomingPartyInviteWindow final : public WindowBase, public IIncomingPartyInviteWindow {
public:
    void Bind(const Friend& inviter, std::string_view partyId) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void JoinParty();

    Ref<Button> m_btnCancel;
    Ref<Button> m_btnAccept;
    Ref<Label> m_txtSenderID;
    Ref<Label> m_txtSenderNickname;
    Ref<Image> m_imgSenderAvatar;
    std::string m_partyID;
};

} // namespace game
