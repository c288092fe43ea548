#pragma once

#include "game/core/prelude.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
} // namespace platform

namespace game {

/// Turns an empty process into a running lobby. It waits while offline, and stops at a ban or an unsupported version.
class Launcher final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override { StartUp(); }

    Task<> StartUp();
    Task<> WaitForInternet();
    Task<> InitializeBackend();
    Task<> CheckMyDeviceIdIsBannedAsync();
    Task<> InitializeProfile();

    Sequence StartLoading();
    Sequence LoadLobby();
    Sequence ShadersCompilationProcess();
    void EnterLobby();

    /// Shows the dialog if a ban is known.
    bool StopIfBanned();
    void UpdateProgressBar(float progress);

    Ref<CanvasGroup> m_ui;
    Ref<Image> m_imgProgressBar;
    Ref<GameObject> m_goNoInternetConnectionDialog;
    Ref<GameObject> m_goBannedDialog;
    Ref<GameObject> m_goUpdateDialog;
    Ref<Button> m_btnUpdate;
};

} // namespace game
