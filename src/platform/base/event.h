#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/ref.h"

namespace platform {

/// What all events share, whatever their arguments.
class EventBase {
public:
    EventBase() = default;
    /// Handlers belong to one event: a copy starts empty.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }

    /// Removes every handler of one owner, lambdas included.
    template <typename Owner>
    void RemoveAll(const Owner* owner) {
        RemoveAllOf(LifeOf(owner));
    }
    void Clear();
    bool HasHandlers() const;
    /// False while no handler has ever been added: a raise then has nothing to call.
    bool MayHaveHandlers() const { return static_cast<bool>(m_handlers); }

protected:
    using MethodBytes = std::array<std::byte, sizeof(void (EventBase::*)())>;

    struct Handler {
        Life owner;
        void* object = nullptr;
        MethodBytes method{};
        void (*invoke)() = nullptr;
        std::shared_ptr<void> closure;
    };
    using Handlers = std::vector<Handler>;

    /// The handlers, held by their event and by each raise in progress. Like the owners' lives, they belong to the main
    /// thread, so the holds are counted without atomics.
    class SharedHandlers {
    public:
        SharedHandlers() = default;
        SharedHandlers(const SharedHandlers& other) : m_shared(other.m_shared) {
            if (m_shared)
                ++m_shared->holds;
        }
        SharedHandlers(SharedHandlers&& other) noexcept : m_shared(std::exchange(other.m_shared, nullptr)) {}
        SharedHandlers& operator=(SharedHandlers other) noexcept {
            std::swap(m_shared, other.m_shared);
            return *this;
        }
        ~SharedHandlers() {
            if (m_shared && --m_shared->holds == 0)
                Free(m_shared);
        }

        static SharedHandlers Make(Handlers handlers = {}) {
            SharedHandlers made;
            made.m_shared = new Shared{std::move(handlers)};
            return made;
        }

        explicit operator bool() const { return m_shared != nullptr; }
        Handlers& operator*() const { return m_shared->handlers; }
        Handlers* operator->() const { return &m_shared->handlers; }
        /// Whether a raise holds them besides their event.
        bool IsShared() const { return m_shared->holds > 1; }

    private:
        struct Shared {
            Handlers handlers;
            std::uint32_t holds = 1;
        };

        /// Out of line, so that a raise's release stays a decrement and a test.
        static void Free(Shared* shared);

        Shared* m_shared = nullptr;
    };

    template <typename Method>
    static MethodBytes BytesOf(Method method) {
        static_assert(sizeof method == sizeof(MethodBytes));
        MethodBytes bytes;
        std::memcpy(bytes.data(), &method, sizeof method);
        return bytes;
    }

    void Append(Handler handler);
    void RemoveLast(Life owner, const void* object, const MethodBytes& method);

    /// Copied on a change while a raise holds it, which gives each raise its snapshot for free.
    SharedHandlers m_handlers;

private:
    void RemoveAllOf(Life owner);
    Handlers& Writable();
};

/// Calls its handlers in the order in which they were added. A handler is tied to a `Tracked` owner and is skipped once
/// that is gone. It takes the event's arguments, or none. Handlers may add, remove, raise again, and destroy their
/// owner or the event itself; a raise in progress goes on over the handlers that it started with.
template <typename... Args>
class Event : public EventBase {
public:
    template <typename Owner, typename Class, typename Signature>
        requires std::is_function_v<Signature>
    void Add(Owner* owner, Signature Class::* method) {
        AddMethod(LifeOf(owner), static_cast<Class*>(owner), method);
    }

    /// A method of `object` whose handler belongs to `owner`, which may end before the object does.
    template <typename Class, typename Signature>
        requires std::is_function_v<Signature>
    void AddFor(const Tracked& owner, Class* object, Signature Class::* method) {
        AddMethod(owner.GetLife(), object, method);
    }

    /// A lambda has no identity: it goes with `RemoveAll`, `Clear` or its owner.
    template <typename Owner, typename Function>
        requires std::is_class_v<Function>
    void Add(const Owner* owner, Function function) {
        const Invoke invoke = [](const Handler& handler, Parameter<Args>... arguments) {
            Function& stored = *static_cast<Function*>(handler.closure.get());
            if constexpr (std::is_invocable_v<Function&, Parameter<Args>...>)
                stored(arguments...);
            else
                stored();
        };
        Append({.owner = LifeOf(owner),
                .invoke = reinterpret_cast<void (*)()>(invoke),
                .closure = std::make_shared<Function>(std::move(function))});
    }

    /// Removes the last match; an absent one is harmless.
    template <typename Owner, typename Class, typename Signature>
    void Remove(Owner* owner, Signature Class::* method) {
        RemoveLast(LifeOf(owner), static_cast<Class*>(owner), BytesOf(method));
    }

    void operator()(Args... arguments) const { Raise(m_handlers, arguments...); }

    /// For one-shot events. A handler added during the raise waits for the next one.
    void RaiseAndClear(Args... arguments) { Raise(std::move(m_handlers), arguments...); }

private:
    template <typename Class, typename Signature>
    void AddMethod(Life owner, Class* object, Signature Class::* method) {
        using Method = Signature Class::*;
        const Invoke invoke = [](const Handler& handler, Parameter<Args>... arguments) {
            Method stored;
            std::memcpy(&stored, handler.method.data(), sizeof stored);
            auto* target = static_cast<Class*>(handler.object);
            if constexpr (std::is_invocable_v<Method, Class*, Parameter<Args>...>)
                (target->*stored)(arguments...);
            else
                (target->*stored)();
        };
        Append({owner, object, BytesOf(method), reinterpret_cast<void (*)()>(invoke)});
    }

    template <typename T>
    using Parameter = std::conditional_t<std::is_reference_v<T>, T, const T&>;
    using Invoke = void (*)(const Handler&, Parameter<Args>...);

    static void Raise(const SharedHandlers snapshot, Parameter<Args>... arguments) {
        if (!snapshot)
            return;
        for (const Handler& handler : *snapshot)
            if (handler.owner.IsAlive())
                reinterpret_cast<Invoke>(handler.invoke)(handler, arguments...);
    }
};

} // namespace platform
