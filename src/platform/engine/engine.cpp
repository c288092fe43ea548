#include "platform/engine/engine.h"

#include <csignal>
#include <malloc.h>
#include <thread>

#include "platform/animation/module.h"
#include "platform/audio/module.h"
#include "platform/base/large_pages.h"
#include "platform/device/folders.h"
#include "platform/input/input.h"
#include "platform/model/module.h"
#include "platform/navigation/module.h"
#include "platform/physics/module.h"
#include "platform/render/display.h"
#include "platform/render/graphics.h"
#include "platform/render/module.h"
#include "platform/rooms/module.h"
#include "platform/scene/time.h"
#include "platform/ui/module.h"

namespace platform {
namespace {

volatile std::sig_atomic_t g_wasSignalled = 0;

class SignalWatcher : public Tracked {
public:
    SignalWatcher() {
        for (const int signal : {SIGINT, SIGTERM})
            std::signal(signal, [](int) { g_wasSignalled = 1; });
        World::Get().On(Phase::Devices).Add(this, [] {
            if (g_wasSignalled)
                World::Get().RequestQuit();
        });
    }
};

/// The frame runs on the main thread and a level's navigation is built by a few workers. An allocator arena for each of
/// those threads would only hold on to what they freed, so that one match after another keeps a little more memory.
void ShareAllocatorArenas() {
    constexpr int k_arenas = 2;
    mallopt(M_ARENA_MAX, k_arenas);
    // Large blocks, such as a model file's bytes while it is read, come straight from the system and go back to it. By
    // default the allocator raises this threshold as such blocks are freed, and later ones leave holes in the heap.
    constexpr int k_ownMappingFrom = 256 << 10;
    mallopt(M_MMAP_THRESHOLD, k_ownMappingFrom);
}

/// What a frame reads lies all over the heap: a level's objects, then a match's. Every few seconds of the game the
/// stretches of the heap that have filled since are gathered into large pages, which made a fight's frame some 8%
/// cheaper, on a thread of its own.
class HeapPages : public Tracked {
public:
    HeapPages() { World::Get().On(Phase::AfterLateSteps).Add(this, &HeapPages::AskWhenDue); }

private:
    static constexpr float k_interval = 5;

    void AskWhenDue() {
        if (Time::UnscaledNow() < m_due)
            return;
        m_due = Time::UnscaledNow() + k_interval;
        m_gatherer.Request();
    }

    float m_due = k_interval;
    LargePageGatherer m_gatherer;
};

} // namespace

void SetUpEngine() {
    ShareAllocatorArenas();
    Service<HeapPages>();
    // A later start reads the assets' YAML and models back already parsed.
    if (const Folders* folders = FindService<Folders>())
        World::Get().GetAssets().KeepParsedFilesIn(folders->Cache() / "parsed");
    Registry& registry = World::Get().Types();
    RegisterModel(registry);
    RegisterRender(registry);
    RegisterAnimation(registry);
    RegisterPhysics(registry);
    RegisterNavigation(registry);
    RegisterAudio(registry);
    RegisterUi(registry);
    RegisterRooms(registry);
    Service<Input>();
}

void QuitOnSignals() {
    Service<SignalWatcher>();
}

void FramePacer::Wait(int fallbackCap) {
    const int cap = Service<Graphics>().frameCap > 0 ? Service<Graphics>().frameCap : fallbackCap;
    if (cap <= 0)
        return;
    // A late frame is not made up for by hurrying the next ones.
    m_due = std::max(m_due + std::chrono::nanoseconds(std::nano::den / cap), std::chrono::steady_clock::now());
    std::this_thread::sleep_until(m_due);
}

void RunUntilQuit() {
    World& world = World::Get();
    Display& display = Service<Display>();
    FramePacer pacer;
    while (!world.IsQuitRequested()) {
        display.UpdateScreenSize();
        world.RunFrame();
        display.DrawFrame();
        pacer.Wait();
    }
    world.Quit();
}

} // namespace platform
