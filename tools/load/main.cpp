// Puts many clients on a room server and measures how it relays their messages.

#include "tools/load/arrivals.h"
#include "tools/load/load_client.h"
#include "tools/load/local_server.h"
#include "tools/load/processes.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <ctime>
#include <list>
#include <random>
#include <sys/prctl.h>

namespace {

constexpr double k_joinTimeoutSeconds = 20;
constexpr double k_drainTimeoutSeconds = 5;
constexpr double k_coreShareBudget = 0.5;
constexpr float k_delayBudgetMs = 5;
/// One process serves this many clients at most when the count of processes is left to the load: beyond it, the
/// time a client waits for its turn to read shows up as the server's delay.
constexpr int k_clientsPerProcess = 250;
constexpr unsigned k_senderOrderSeed = 20;

/// How often a worker serves all its clients, for their links' pings and resends, whether or not they have
/// something to read.
constexpr double k_fullPassSeconds = 0.005;
/// The longest that a worker naps when none of its clients has anything to read or send.
constexpr double k_napSeconds = 0.0001;

/// What a worker tells its parent, and the parent its workers.
enum class Signal : char { Joined = 'J', NotJoined = 'N', Go = 'G', Sent = 'S' };

struct Options {
    std::string address;
    int clients = 200;
    int rooms = 10;
    double rate = 20;
    double seconds = 10;
    int processes = 0;
    int serverCpu = -1;
    bool benchmark = false;
};

/// Sleeps on a timer that the kernel may fire late by a microsecond at most (see the worker's timer slack).
void Nap(double seconds) {
    if (seconds <= 0)
        return;
    const timespec wait{.tv_sec = 0, .tv_nsec = static_cast<long>(seconds * 1e9)};
    nanosleep(&wait, nullptr);
}

class LoadRun {
public:
    LoadRun(const platform::Clock& clock, const Options& options, int rooms) : m_clock(clock), m_options(options) {
        const int roomSize = options.clients / options.rooms;
        for (int index = 0; index < roomSize * rooms; ++index)
            m_senders.push_back(&m_clients.emplace_back(clock, options.address, roomSize, tally));
        // The members of a room join one after another; taking turns in that order, a room's messages would come in
        // one burst, which the server could batch better than the independent rhythms of real players.
        std::ranges::shuffle(m_senders, std::mt19937(k_senderOrderSeed + static_cast<unsigned>(rooms)));
        // A client whose socket is not known is read only in the full passes, and its delays would be the load's.
        int unwatched = 0;
        for (tools::LoadClient& client : m_clients)
            unwatched += m_arrivals.Watch(client) ? 0 : 1;
        if (unwatched > 0)
            fmt::print(stderr, "{} clients are read only every {} ms: their sockets are not known\n", unwatched,
                       k_fullPassSeconds * 1000);
        // Growing the list during the run would show up as delay.
        tally.delaysMs.reserve(static_cast<size_t>(2 * m_clients.size() * roomSize * options.rate * options.seconds));
    }

    bool Join() {
        return DispatchUntil(k_joinTimeoutSeconds,
                             [this] { return std::ranges::all_of(m_clients, &tools::LoadClient::IsInFullRoom); });
    }

    /// Keeps the links alive until the parent says go; false when the parent has gone instead.
    bool AwaitGo(const tools::Pipe& parent) {
        while (!parent.IsReadable())
            Serve();
        Signal signal{};
        return parent.Read(&signal, sizeof signal) && signal == Signal::Go;
    }

    /// The clients take turns, evenly spread over time, which leaves the server the least to batch. A worker reads
    /// only the clients with something waiting, and all of them now and then for their links' own timers; when there
    /// is nothing to read or send it naps on its own clock, never on its sockets.
    void Send() {
        const double interval = 1 / (m_options.rate * static_cast<double>(m_clients.size()));
        const double end = m_clock.Seconds() + m_options.seconds;
        double lookedAt = m_clock.Seconds();
        for (double due = lookedAt; due < end;) {
            bool hasWork = ReadArrivals();
            for (; due < std::min(m_clock.Seconds(), end); due += interval, hasWork = true)
                SendNext();
            if (!hasWork)
                Nap(std::min(due - m_clock.Seconds(), k_napSeconds));
            const double now = m_clock.Seconds();
            tally.AddLook((now - std::exchange(lookedAt, now)) * 1000);
        }
    }

    void Drain() {
        DispatchUntil(k_drainTimeoutSeconds, [this] {
            return tally.callsReceived >= tally.callsDue && tally.updatesReceived >= tally.updatesDue;
        });
    }

    tools::Tally tally;

private:
    /// Serves the clients that have something to read, or all of them when a full pass is due; false when none had.
    bool ReadArrivals() {
        if (m_clock.Seconds() >= m_fullPassDue) {
            std::ranges::for_each(m_clients, &tools::LoadClient::Dispatch);
            m_fullPassDue = m_clock.Seconds() + k_fullPassSeconds;
            return true;
        }
        const std::span<tools::LoadClient* const> ready = m_arrivals.Ready();
        std::ranges::for_each(ready, &tools::LoadClient::Dispatch);
        return !ready.empty();
    }

    /// Outside the timed run: serves what has arrived, or naps.
    void Serve() {
        if (!ReadArrivals())
            Nap(k_napSeconds);
    }

    void SendNext() {
        m_senders[m_nextSender]->SendUpdate();
        m_nextSender = (m_nextSender + 1) % m_senders.size();
    }

    bool DispatchUntil(double timeoutSeconds, const std::function<bool()>& isDone) {
        const double end = m_clock.Seconds() + timeoutSeconds;
        do
            Serve();
        while (!isDone() && m_clock.Seconds() < end);
        return isDone();
    }

    const platform::Clock& m_clock;
    Options m_options;
    std::list<tools::LoadClient> m_clients;
    std::vector<tools::LoadClient*> m_senders;
    size_t m_nextSender = 0;
    tools::Arrivals m_arrivals;
    double m_fullPassDue = 0;
};

void Put(const tools::Pipe& pipe, Signal signal) {
    pipe.Write(&signal, sizeof signal);
}

bool Take(const tools::Pipe& pipe, Signal expected) {
    Signal signal{};
    return pipe.Read(&signal, sizeof signal) && signal == expected;
}

void PutTally(const tools::Pipe& pipe, const tools::Tally& tally) {
    const std::array<int64_t, 7> counts = {tally.updatesDue,
                                           tally.updatesReceived,
                                           tally.callsDue,
                                           tally.callsReceived,
                                           tally.callsOutOfOrder,
                                           tally.looks,
                                           static_cast<int64_t>(tally.delaysMs.size())};
    const std::array<double, 3> lookTimes = {tally.looksMs, tally.longestLookMs, tally.cpuSeconds};
    pipe.Write(counts.data(), sizeof counts);
    pipe.Write(lookTimes.data(), sizeof lookTimes);
    pipe.Write(tally.delaysMs.data(), tally.delaysMs.size() * sizeof(float));
}

bool TakeTally(const tools::Pipe& pipe, tools::Tally& tally) {
    std::array<int64_t, 7> counts{};
    std::array<double, 3> lookTimes{};
    if (!pipe.Read(counts.data(), sizeof counts) || !pipe.Read(lookTimes.data(), sizeof lookTimes))
        return false;
    tally.updatesDue += counts[0];
    tally.updatesReceived += counts[1];
    tally.callsDue += counts[2];
    tally.callsReceived += counts[3];
    tally.callsOutOfOrder += counts[4];
    tally.looks += counts[5];
    tally.looksMs += lookTimes[0];
    tally.longestLookMs = std::max(tally.longestLookMs, lookTimes[1]);
    tally.cpuSeconds += lookTimes[2];
    const size_t first = tally.delaysMs.size();
    tally.delaysMs.resize(first + static_cast<size_t>(counts[6]));
    return pipe.Read(tally.delaysMs.data() + first, static_cast<size_t>(counts[6]) * sizeof(float));
}

double ProcessCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// One process's share of the clients, from joining to the tally of what arrived.
int RunWorker(const Options& options, int rooms, const tools::Pipe& parent) {
    // A nap's end may otherwise come 50 µs late, which would count as the server's delay.
    prctl(PR_SET_TIMERSLACK, 1000UL);
    const platform::SystemClock clock;
    LoadRun run(clock, options, rooms);
    if (!run.Join()) {
        Put(parent, Signal::NotJoined);
        return 1;
    }
    Put(parent, Signal::Joined);
    if (!run.AwaitGo(parent))
        return 1;
    const double cpuBefore = ProcessCpuSeconds();
    run.Send();
    run.tally.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    Put(parent, Signal::Sent);
    run.Drain();
    PutTally(parent, run.tally);
    return 0;
}

float Percentile(const std::vector<float>& sorted, double share) {
    return sorted.empty() ? 0 : sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
}

int ProcessCount(const Options& options) {
    const int wanted =
        options.processes > 0 ? options.processes : (options.clients + k_clientsPerProcess - 1) / k_clientsPerProcess;
    return std::clamp(wanted, 1, options.rooms);
}

int Run(Options options) {
    std::optional<tools::LocalServer> server;
    if (options.address.empty())
        options.address = server.emplace(options.serverCpu).Address();

    // The clients keep off the server's processor.
    std::vector<int> cpus = tools::AllowedCpus();
    std::erase(cpus, options.serverCpu);
    const int processes = ProcessCount(options);
    std::list<tools::Worker> workers;
    for (int index = 0; index < processes; ++index) {
        const int rooms = options.rooms / processes + (index < options.rooms % processes ? 1 : 0);
        workers.emplace_back(cpus, [&](const tools::Pipe& parent) { return RunWorker(options, rooms, parent); });
    }
    bool isJoined = true;
    for (const tools::Worker& worker : workers)
        isJoined = Take(worker.Child(), Signal::Joined) && isJoined;
    if (!isJoined) {
        fmt::print(stderr, "Not every client got into a full room\n");
        return 1;
    }

    const double cpuBefore = server ? server->CpuSeconds() : 0;
    for (const tools::Worker& worker : workers)
        Put(worker.Child(), Signal::Go);
    bool isSent = true;
    for (const tools::Worker& worker : workers)
        isSent = Take(worker.Child(), Signal::Sent) && isSent;
    const double coreShare = server ? (server->CpuSeconds() - cpuBefore) / options.seconds : 0;

    tools::Tally tally;
    bool isTallied = isSent;
    for (const tools::Worker& worker : workers)
        isTallied = TakeTally(worker.Child(), tally) && isTallied;
    if (!isTallied) {
        fmt::print(stderr, "A worker of the load ended before its tally\n");
        return 1;
    }

    std::ranges::sort(tally.delaysMs);
    const float slowMs = Percentile(tally.delaysMs, 0.99);
    fmt::print("updates         {} of {}\n", tally.updatesReceived, tally.updatesDue);
    fmt::print("reliable calls  {} of {}, {} out of order\n", tally.callsReceived, tally.callsDue,
               tally.callsOutOfOrder);
    fmt::print("delay           median {:.2f} ms, 99th percentile {:.2f} ms, longest {:.2f} ms\n",
               Percentile(tally.delaysMs, 0.5), slowMs, Percentile(tally.delaysMs, 1));
    fmt::print("clients         {} processes, {:.2f} of a core; between looks at their sockets {:.2f} ms on "
               "average, {:.2f} ms at the longest\n",
               processes, tally.cpuSeconds / options.seconds,
               tally.looksMs / static_cast<double>(std::max<int64_t>(1, tally.looks)), tally.longestLookMs);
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
    app.add_option("--processes", options.processes,
                   fmt::format("Processes that share the clients; 0 for one per {} clients", k_clientsPerProcess))
        ->check(CLI::NonNegativeNumber);
    app.add_option("--server-cpu", options.serverCpu,
                   "The one processor of the server of its own, which the clients keep off; -1 for none in particular")
        ->excludes(address);
    app.add_flag("--benchmark", options.benchmark, "Also fails over half a core, or 5 ms at the 99th percentile")
        ->excludes(address);
    CLI11_PARSE(app, argumentCount, arguments);

    if (options.clients < 2 * options.rooms) {
        fmt::print(stderr, "Every room needs at least two clients\n");
        return 2;
    }
    return Run(options);
}
