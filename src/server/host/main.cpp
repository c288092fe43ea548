/*
 * Reads the command line and then either bans or unbans an id in the database of a data folder, or
 * hosts the server until an interrupt or termination signal comes. While hosting, the main thread
 * serves the rooms and asks for a signal between rounds. Failures are thrown up to main, which
 * prints them and returns a failing exit code.
 */
#include <csignal>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "server/host/hosted_server.h"

namespace {

using namespace server;

constexpr uint16_t k_defaultPort = 47800;

/// Holds back the signals that end the server, in this thread and in those it starts, so that the loop can ask for
/// them.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&m_signals);
        sigaddset(&m_signals, SIGINT);
        sigaddset(&m_signals, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &m_signals, nullptr);
    }

    bool Arrived() const {
        const timespec noWait{};
        // A zero time-out makes this a poll: it takes a pending signal and returns its number, or
        // returns -1 at once when there is none.
        return sigtimedwait(&m_signals, nullptr, &noWait) > 0;
    }

private:
    sigset_t m_signals{};
};

void Host(const HostSettings& settings) {
    if (settings.listen.address == "0.0.0.0" && settings.publicAddress.empty())
        throw std::runtime_error("listening on every address needs --public-address, for client.yaml");

    // Must come before the server, because threads inherit the signal mask when they start. A
    // signal that arrives during start-up stays pending and ends the loop before its first round.
    const StopSignals stop;
    const platform::SystemClock clock;
    const std::filesystem::path clientFile = settings.backend.dataFolder / "client.yaml";
    HostedServer server(settings, clock);
    // Written only now because with port 0 the number is known once the server has bound it. The
    // file holds the API key, hence the owner-only access.
    platform::WriteFileAtomically(clientFile, server.ClientSettings(), platform::FileAccess::OwnerOnly);
    platform::LogInfo("Listening on {}, TCP and UDP port {}. Players join with: ./play --settings {}",
                      settings.listen.address, server.Port(), clientFile.string());
    while (!stop.Arrived())
        server.ServeRooms();
}

void SetBanned(const std::filesystem::path& dataFolder, const std::string& id, bool banned) {
    // Stops a mistyped folder before a Database is constructed for it.
    if (!exists(Database::FileIn(dataFolder)))
        throw std::runtime_error(fmt::format("{} holds no server's data", dataFolder.string()));
    const std::vector<std::string> reached = Database(Database::FileIn(dataFolder)).SetBanned(id, banned);
    if (reached.empty())
        throw std::runtime_error(fmt::format("no profile, device or account has the id {}", id));
    for (const std::string& owner : reached)
        fmt::print("{} {}\n", banned ? "Banned" : "Unbanned", owner);
}

void AddHostOptions(CLI::App& app, HostSettings& settings) {
    // Applies only to options added after it, and each default is taken from its variable at that
    // moment, so the settings must already hold their defaults.
    app.option_defaults()->always_capture_default();
    app.add_option("--data-dir", settings.backend.dataFolder, "Folder of the database, the API key and client.yaml")
        ->required();
    app.add_option("--listen", settings.listen.address, "IPv4 address to listen on");
    app.add_option("--port", settings.listen.port, "TCP and UDP port; 0 picks a free one");
    app.add_option("--public-address", settings.publicAddress,
                   "Name or address under which players reach this machine");
    auto* certificate =
        app.add_option("--tls-certificate", settings.listen.tlsCertificate, "PEM certificate chain, for HTTPS");
    auto* key = app.add_option("--tls-key", settings.listen.tlsKey, "PEM private key, for HTTPS");
    certificate->check(CLI::ExistingFile)->needs(key);
    key->check(CLI::ExistingFile)->needs(certificate);
}

CLI::App* AddBanCommand(CLI::App& app, const std::string& name, const std::string& description, std::string& id) {
    // Falling through lets the options of the main command, such as --data-dir, stand after the
    // subcommand too.
    CLI::App* command = app.add_subcommand(name, description)->fallthrough();
    command->add_option("id", id, "A profile, device or account id")->required();
    return command;
}

} // namespace

int main(int argc, char** argv) try {
    HostSettings settings{.listen = {.port = k_defaultPort}};
    std::string id;

    CLI::App app("Hosts Stormvale's rooms, database and API.");
    app.require_subcommand(0, 1);
    AddHostOptions(app, settings);
    const CLI::App* ban = AddBanCommand(app, "ban", "Ban a player; the server may be running", id);
    const CLI::App* unban = AddBanCommand(app, "unban", "Lift a ban", id);
    // On a bad command line or --help this macro returns from main itself.
    CLI11_PARSE(app, argc, argv);

    if (ban->parsed() || unban->parsed())
        SetBanned(settings.backend.dataFolder, id, ban->parsed());
    else
        Host(settings);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "stormvale-server: {}\n", error.what());
    return EXIT_FAILURE;
}
