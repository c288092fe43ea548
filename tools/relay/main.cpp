// A UDP relay on loopback that delays datagrams, with jitter, and loses some, both ways: games play through it to see
// how they bear a bad network.

#include "platform/base/files.h"
#include "tools/relay/udp_relay.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv) {
    CLI::App app("Relays UDP between games and a server on this machine, late and lossy");
    std::string target;
    int port = 0;
    double delayMs = 150;
    double jitterMs = 50;
    double loss = 0.05;
    double seconds = 900;
    uint32_t seed = 1;
    std::string portFile;
    app.add_option("--to", target, "The server, as 127.0.0.1:PORT")->required();
    // The range check keeps the later cast to uint16_t lossless.
    app.add_option("--port", port, "The port that the games send to; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--delay-ms", delayMs, "Delay of each datagram, each way")->check(CLI::NonNegativeNumber);
    app.add_option("--jitter-ms", jitterMs, "The delay varies by up to this much either side")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--loss", loss, "The share of datagrams lost, each way")->check(CLI::Range(0.0, 1.0));
    app.add_option("--seconds", seconds, "Stops after this long")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Seeds which datagrams are lost and how late each is");
    app.add_option("--port-file", portFile, "Written with the port once the relay listens");
    // Returns from main at once after a parse error or --help, with the exit code that CLI11
    // chooses.
    CLI11_PARSE(app, argc, argv);

    try {
        // The options are in milliseconds and the relay works in seconds, so 150 becomes 0.15. The
        // constructor binds the port, and it throws on a bad target or a port it can't bind.
        tools::UdpRelay relay(
            static_cast<uint16_t>(port), target,
            {.delaySeconds = delayMs / 1000, .jitterSeconds = jitterMs / 1000, .loss = loss, .seed = seed});
        // Written only once the socket is bound, so whoever reads the file can send at once:
        // datagrams wait in the socket's buffer until Serve reads them.
        if (!portFile.empty())
            platform::WriteFileAtomically(portFile, std::to_string(relay.Port()));
        fmt::print("Relaying 127.0.0.1:{} to {}\n", relay.Port(), target);
        // Serve blocks for the whole run, and output to a pipe or file would otherwise sit in the
        // buffer until the end.
        std::fflush(stdout);
        relay.Serve(seconds);
        // Datagrams still waiting for their delay when Serve returns are in neither count.
        fmt::print("Relayed {} datagrams, lost {}\n", relay.Relayed(), relay.Lost());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
