/*
 * Restarts the world on chosen data folders and checks what a run finds there: the same folder
 * keeps the device id and the preferences, another one starts as a new device.
 */
#include "platform/device/folders.h"
#include "platform/device/launch_settings.h"
#include "platform/device/preferences.h"
#include "platform/device/system_info.h"
#include "support/world_test.h"

namespace platform {
namespace {

class Device : public WorldTest {
protected:
    void RestartIn(const TemporaryFolder& folder) {
        RestartWorld();
        InstallService<Folders>(folder.Path());
    }

    TemporaryFolder m_home;
};

TEST_F(Device, AFolderIsOnePlayerAcrossRestarts) {
    RestartIn(m_home);
    const std::string id = DeviceId();
    Service<Preferences>().Set("volume", 3);

    RestartIn(m_home);
    EXPECT_EQ(DeviceId(), id);
    EXPECT_EQ(Service<Preferences>().GetInt("volume"), 3);
    // A number read as text gives the fallback, not "3".
    EXPECT_EQ(Service<Preferences>().GetText("volume", "none"), "none");

    const TemporaryFolder elsewhere;
    RestartIn(elsewhere);
    EXPECT_NE(DeviceId(), id);
}

TEST_F(Device, ASettingReplacesASecretAndDamagedPreferencesStartOver) {
    // Both files must be in place before the new world looks for them.
    WriteFileAtomically(m_home.Path() / "settings.yaml", "key: chosen");
    WriteFileAtomically(m_home.Path() / "preferences.json", "[1,");
    RestartIn(m_home);
    EXPECT_EQ(Service<LaunchSettings>().Secret("key", 32), "chosen");
    // The length holds for a secret that no setting names; "chosen" came back with its six
    // letters.
    EXPECT_EQ(Service<LaunchSettings>().Secret("other", 32).size(), 32u);
    EXPECT_FALSE(Service<Preferences>().Has("volume"));
}

} // namespace
} // namespace platform
