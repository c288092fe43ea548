// Puts many clients on a room server and measures how it relays their messages.

#include "tools/load/load_client.h"
#include "tools/load/local_server.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <list>

namespace {

constexpr double k_joinTimeoutSeconds = 20;
constexpr double k_drainTimeoutSeconds = 5;
constexpr double k_coreShareBudget = 0.5;
constexpr float k_delayBudgetMs = 5;

struct Options {
    std::string address;
    int clients = 200;
    int rooms = 10;
    double rate = 20;
    double seconds = 10;
    bool benchmark = false;
};

class LoadRun {
public:
    LoadRun(const platform::Clock& clock, const Options& options) : m_clock(clock), m_options(options) {
        const int roomSize = options.clients / options.rooms;
        for (int index = 0; index < roomSize * options.rooms; ++index)
            m_clients.emplace_back(clock, options.address, roomSize, tally);
        m_nextSender = m_clients.begin();
        // Growing the list during the run would show up as delay.
        tally.delaysMs.reserve(static_cast<size_t>(2 * options.clients * roomSize * options.rate * options.seconds));
    }

    bool Join() {
        return DispatchUntil(k_joinTimeoutSeconds,
                             [this] { return std::ranges::all_of(m_clients, &tools::LoadClient::IsInFullRoom); });
    }

    /// The clients take turns, evenly spread over time, which leaves the server the least to batch.
    void Send() {
        const double interval = 1 / (m_options.rate * static_cast<double>(m_clients.size()));
        const double end = m_clock.Seconds() + m_options.seconds;
        for (double due = m_clock.Seconds(); due < end;) {
            for (tools::LoadClient& client : m_clients) {
                client.Dispatch();
                for (; due < std::min(m_clock.Seconds(), end); due += interval)
                    SendNext();
            }
        }
    }

    void Drain() {
        DispatchUntil(k_drainTimeoutSeconds, [this] {
            return tally.callsReceived >= tally.callsDue && tally.updatesReceived >= tally.updatesDue;
        });
    }

    tools::Tally tally;

private:
    void SendNext() {
        m_nextSender->SendUpdate();
        if (++m_nextSender == m_clients.end())
            m_nextSender = m_clients.begin();
    }

    bool DispatchUntil(double timeoutSeconds, const std::function<bool()>& isDone) {
        const double end = m_clock.Seconds() + timeoutSeconds;
        do
            std::ranges::for_each(m_clients, &tools::LoadClient::Dispatch);
        while (!isDone() && m_clock.Seconds() < end);
        return isDone();
    }

    const platform::Clock& m_clock;
    Options m_options;
    std::list<tools::LoadClient> m_clients;
    std::list<tools::LoadClient>::iterator m_nextSender;
};

float Percentile(const std::vector<float>& sorted, double share) {
    return sorted.empty() ? 0 : sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
}

int Run(Options options) {
    const platform::SystemClock clock;
    std::optional<tools::LocalServer> server;
    if (options.address.empty())
        options.address = server.emplace(clock).Address();

    LoadRun run(clock, options);
    if (!run.Join()) {
        fmt::print(stderr, "Not every client got into a full room\n");
        return 1;
    }
    const double cpuBefore = server ? server->CpuSeconds() : 0;
    run.Send();
    const double coreShare = server ? (server->CpuSeconds() - cpuBefore) / options.seconds : 0;
    run.Drain();

    tools::Tally& tally = run.tally;
    std::ranges::sort(tally.delaysMs);
    const float slowMs = Percentile(tally.delaysMs, 0.99);
    fmt::print("updates         {} of {}\n", tally.updatesReceived, tally.updatesDue);
    fmt::print("reliable calls  {} of {}, {} out of order\n", tally.callsReceived, tally.callsDue,
               tally.callsOutOfOrder);
    fmt::print("delay           median {:.2f} ms, 99th percentile {:.2f} ms, longest {:.2f} ms\n",
               Percentile(tally.delaysMs, 0.5), slowMs, Percentile(tally.delaysMs, 1));
    if (server)
        fmt::print("server          {:.2f} of a core\n", coreShare);

    const bool delivered = tally.callsReceived == tally.callsDue && tally.callsOutOfOrder == 0;
    const bool withinBudget = coreShare < k_coreShareBudget && slowMs < k_delayBudgetMs;
    return delivered && (withinBudget || !options.benchmark) ? 0 : 1;
}

} // namespace

int main(int argumentCount, char** arguments) {
    Options options;
    CLI::App app("Puts many clients on a room server. Fails when a reliable message is lost or reordered.");
    app.option_defaults()->always_capture_default();
    auto* address = app.add_option("--address", options.address, "HOST:PORT; without it, a server of its own");
    app.add_option("--clients", options.clients)->check(CLI::PositiveNumber);
    app.add_option("--rooms", options.rooms)->check(CLI::PositiveNumber);
    app.add_option("--rate", options.rate, "Updates a second from each client")->check(CLI::PositiveNumber);
    app.add_option("--seconds", options.seconds)->check(CLI::PositiveNumber);
    app.add_flag("--benchmark", options.benchmark, "Also fails over half a core, or 5 ms at the 99th percentile")
        ->excludes(address);
    CLI11_PARSE(app, argumentCount, arguments);

    if (options.clients < 2 * options.rooms) {
        fmt::print(stderr, "Every room needs at least two clients\n");
        return 2;
    }
    return Run(options);
}
