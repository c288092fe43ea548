// Measures what a full match's characters cost in a frame without drawing, and what its navigation mesh costs to build.

#include <chrono>
#include <numeric>

#include "platform/animation/module.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/module.h"
#include "platform/scene/world.h"
#include "tools/allocations/allocation_counter.h"
#include "tools/bench/arena.h"
#include "tools/bench/figure.h"
#include "tools/bench/runner.h"

namespace {

using namespace platform;

constexpr int k_characters = 20;
constexpr int k_warmUpFrames = 1200;
constexpr int k_measuredFrames = 3600;
constexpr double k_frameSeconds = 1.0 / 60;

/// Of this thread's processor time, so that a busy machine matters less.
template <typename Action>
double CpuMilliseconds(Action action) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    };
    const auto start = now();
    action();
    return std::chrono::duration<double, std::milli>(now() - start).count();
}

void MeasureFrames(World& world, SteppedClock& clock, Sampling sampling) {
    std::vector<tools::Runner*> runners(k_characters);
    std::ranges::generate(runners, [&] { return &tools::Runner::Spawn(sampling); });
    for (std::size_t i = 0; i < runners.size(); ++i)
        runners[i]->SetTarget(*runners[(i + 1) % runners.size()]);

    const auto runFrame = [&] {
        clock.Advance(k_frameSeconds);
        return CpuMilliseconds([&] { world.RunFrame(); });
    };
    for (int frame = 0; frame < k_warmUpFrames; ++frame)
        runFrame();
    std::vector<double> times(k_measuredFrames);
    const std::uint64_t allocations = tools::CountAllocations([&] { std::ranges::generate(times, runFrame); });
    std::ranges::sort(times);

    float metres = 0;
    int hits = 0;
    for (const tools::Runner* runner : runners) {
        metres += runner->MetresRun();
        hits += runner->Hits();
    }
    fmt::print("  {} characters among {} colliders ran {:.0f} m and hit each other {} times\n", k_characters,
               tools::k_arenaColliders, metres, hits);
    fmt::print("  median {:.3f} ms, p99 {:.3f} ms, max {:.3f} ms; {} allocations in {} frames\n",
               times[times.size() / 2], times[times.size() * 99 / 100], times.back(), allocations, times.size());
    for (tools::Runner* runner : runners)
        runner->Object().Destroy();
}

void MeasureNavigation() {
    constexpr int k_paths = 200;
    auto& surface = GameObject::Create("Navigation").Add<NavMeshSurface>();
    const Navigation& navigation = Service<Navigation>();
    const SystemClock wallClock;
    navigation.NearestPoint({}, 1);
    const double firstBuild = wallClock.Seconds();

    NavPath path;
    const auto somewhere = [&] {
        return navigation.NearestPoint(InsideUnitSphere(Rng()).WithY(0) * tools::k_arenaSize / 2, 50).value();
    };
    const double searches = CpuMilliseconds([&] {
        for (int i = 0; i < k_paths; ++i)
            navigation.FindPath(somewhere(), somewhere(), path);
    });
    const double request = CpuMilliseconds([&] { surface.Rebuild(); });
    fmt::print("Navigation: first build {:.2f} s on all cores, a path {:.3f} ms, starting a rebuild {:.2f} ms\n",
               firstBuild, searches / k_paths, request);
}

} // namespace

int main() {
    SteppedClock clock;
    World world(clock);
    RegisterPhysics(world.Types());
    RegisterAnimation(world.Types());
    tools::DefineFigureAssets();
    tools::BuildArena();
    fmt::print("Skeletons posed only for shots, as when nothing is drawn:\n");
    MeasureFrames(world, clock, Sampling::WhenRead);
    fmt::print("Every skeleton posed in every frame, as when all are in view:\n");
    MeasureFrames(world, clock, Sampling::Always);
    MeasureNavigation();
}
