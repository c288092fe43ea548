/*
 * Checks how Ref and Event behave when objects die or handlers change the list during a raise.
 * Listener appends to a shared string what it hears, so the string's final content shows which
 * handlers ran and in what order. The last test counts allocations around a raise and a
 * resubscription.
 */
#include "platform/base/event.h"

#include <gmock/gmock.h>

#include "tools/allocations/allocation_counter.h"

namespace platform {
namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual void Greet() = 0;
};

struct Listener final : IGreeter, Tracked {
    explicit Listener(std::string& heard) : heard(heard) {}
    void Hear(int value) { heard += std::to_string(value); }
    void Greet() override { heard += "g"; }

    std::string& heard;
};

TEST(Ref, ReadsNullAfterDestructionEvenWhenTheSlotIsReused) {
    std::string heard;
    auto first = std::make_unique<Listener>(heard);
    const Ref<Listener> ref = first.get();
    // IGreeter does not derive from Tracked, so the pointer's static type alone does not lead to
    // the object's life.
    const Ref<IGreeter> throughInterface = static_cast<IGreeter*>(first.get());
    EXPECT_EQ(throughInterface, first.get());

    first.reset();
    // The new object may get the old address, so a Ref cannot tell by address alone that its
    // target is gone.
    const auto second = std::make_unique<Listener>(heard);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(throughInterface);
    EXPECT_NE(ref.GetLife(), second->GetLife());
    EXPECT_THROW(ref->Greet(), std::logic_error);
}

TEST(Event, RunsDuplicatesAndRemovesTheLastMatch) {
    std::string heard;
    Listener listener(heard);
    Event<int> event;
    event.Remove(&listener, &Listener::Hear);
    event.Add(&listener, &Listener::Hear);
    event.Add(&listener, &IGreeter::Greet);
    event.Add(&listener, &Listener::Hear);
    event(1);
    // The list is Hear, Greet, Hear. Dropping the last leaves Hear, Greet, which adds "2g";
    // dropping the first would add "g2".
    event.Remove(&listener, &Listener::Hear);
    event(2);
    EXPECT_EQ(heard, "1g12g");
}

TEST(Event, ARaiseKeepsItsSnapshotWhileHandlersChangeTheList) {
    std::string heard;
    Listener listener(heard);
    Tracked meddler;
    Event<int> event;
    event.Add(&meddler, [&] {
        // Without this removal the nested raise would call this handler again without end. The
        // nested raise reaches only Greet ("g"), then the outer one goes on to Hear from its
        // snapshot ("1").
        event.RemoveAll(&meddler);
        event.Remove(&listener, &Listener::Hear);
        event.Add(&listener, &Listener::Greet);
        event(2);
    });
    event.Add(&listener, &Listener::Hear);
    event(1);
    EXPECT_EQ(heard, "g1");
}

TEST(Event, AHandlerMayDestroyAnOwnerAndTheEventItself) {
    std::string heard;
    auto doomed = std::make_unique<Listener>(heard);
    Listener survivor(heard);
    auto event = std::make_unique<Event<int>>();
    // The handler destroys its own owner and the event while it runs. The raise must still go on,
    // skip the dead owner's second handler and reach the survivor.
    event->Add(doomed.get(), [&] {
        doomed.reset();
        event.reset();
    });
    event->Add(doomed.get(), &Listener::Greet);
    event->Add(&survivor, &Listener::Hear);
    (*event)(7);
    EXPECT_EQ(heard, "7");
}

TEST(Event, RaisingAndResubscribingAllocateNothing) {
    std::string heard;
    Listener listener(heard);
    Event<int> event;
    event.Add(&listener, &Listener::Greet);
    const auto allocations = tools::CountAllocations([&] {
        event(1);
        event.Remove(&listener, &Listener::Greet);
        event.Add(&listener, &Listener::Greet);
    });
    EXPECT_EQ(allocations, 0u);
    // Shows that the counter does see an allocation, so the zero above means something.
    EXPECT_GT(tools::CountAllocations([&] { event.Add(&listener, [] {}); }), 0u);
}

} // namespace
} // namespace platform
