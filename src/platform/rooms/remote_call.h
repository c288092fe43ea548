#pragma once

#include "platform/rooms/network_component.h"
#include "platform/rooms/objects/call_arguments.h"

namespace platform {

/// Who may send a call. Every receiver checks it against the sender that the server has stamped on the call.
enum class From : uint8_t {
    Anyone,
    /// Whoever controls the view at that moment.
    Owner,
    Master,
};

/// What all remote calls share: a name, a rule, and a place in their component's list.
class RemoteCallBase {
public:
    RemoteCallBase(NetworkComponent* component, std::string_view name, From from)
        : m_component(*component), m_name(name), m_from(from), m_next(std::exchange(component->m_firstCall, this)) {}
    RemoteCallBase(const RemoteCallBase&) = delete;
    RemoteCallBase& operator=(const RemoteCallBase&) = delete;

    std::string_view Name() const { return m_name; }
    bool Permits(const CallInfo& info) const;
    /// The wire tag of each argument that it takes, in order.
    virtual std::vector<uint8_t> ArgumentTags() const = 0;
    /// The next call that its component declares, or null.
    RemoteCallBase* Next() const { return m_next; }
    /// Runs the handler; false, without running it, unless the arguments are exactly those that it takes.
    virtual bool Invoke(protocol::ByteView arguments, const Room& room, const CallInfo& info) = 0;

protected:
    ~RemoteCallBase() = default;

    NetworkComponent& m_component;

private:
    friend class NetworkComponent;

    std::string_view m_name;
    From m_from;
    RemoteCallBase* m_next;
};

/// The sending side of a call with these arguments; what an interface hands out to those who send it.
template <class... Args>
class RemoteCallOf : public RemoteCallBase {
public:
    using RemoteCallBase::RemoteCallBase;

    /// Runs here too, inside the send.
    void ToAll(const Args&... arguments) const { Send(To::All, arguments...); }
    void ToOthers(const Args&... arguments) const { Send(To::Others, arguments...); }
    /// On the master, runs inside the send.
    void ToMaster(const Args&... arguments) const { Send(To::Master, arguments...); }
    void ToPlayer(const Player& player, const Args&... arguments) const { Send(player, arguments...); }

    std::vector<uint8_t> ArgumentTags() const final {
        return {NetworkValue::k_tagOf<std::conditional_t<std::is_same_v<Args, Player>, protocol::PlayerId, Args>>...};
    }

protected:
    ~RemoteCallOf() = default;

    /// Everything is decoded before the handler runs, so the handler is free to send calls of its own.
    static bool Decode(protocol::ByteView bytes, const Room& room, auto run) {
        protocol::Reader reader(bytes);
        const std::tuple<decltype(CallArgument<Args>::Read(reader, room))...> arguments{
            CallArgument<Args>::Read(reader, room)...};
        if (!reader.Succeeded())
            return false;
        std::apply(run, arguments);
        return true;
    }

private:
    void Send(CallTarget target, const Args&... arguments) const {
        m_component.View().Call(Name(), target, arguments...);
    }
};

namespace detail {

/// The `RemoteCallOf` for a handler's parameters, which are its arguments and perhaps a last `CallInfo`.
template <class Call, class... Parameters>
struct CallFor : std::type_identity<Call> {};
template <class... Args, class Next, class... Rest>
struct CallFor<RemoteCallOf<Args...>, Next, Rest...> : CallFor<RemoteCallOf<Args..., Next>, Rest...> {};
template <class... Args>
struct CallFor<RemoteCallOf<Args...>, CallInfo> : std::type_identity<RemoteCallOf<Args...>> {};

template <class Method>
struct HandlerTraits;
template <class Class, class... Parameters>
struct HandlerTraits<void (Class::*)(Parameters...)> {
    using Owner = Class;
    using Call = typename CallFor<RemoteCallOf<>, std::remove_cvref_t<Parameters>...>::type;
};

} // namespace detail

/// Declares a remote call, as a field of the component that handles it:
///
///     void OpenRPC(uint8_t opener, const CallInfo& info);     // The `CallInfo` is optional.
///     RemoteCall<&Crate::OpenRPC> m_open{this, "OpenRPC", From::Master};
///
///     m_open.ToAll(opener);
template <auto Handler>
class RemoteCall final : public detail::HandlerTraits<decltype(Handler)>::Call {
    using Traits = detail::HandlerTraits<decltype(Handler)>;
    using Owner = typename Traits::Owner;

public:
    RemoteCall(Owner* component, const char* name, From from) : Traits::Call(component, name, from) {}

private:
    bool Invoke(protocol::ByteView arguments, const Room& room, const CallInfo& info) override {
        return this->Decode(arguments, room, [&](const auto&... values) {
            auto& owner = static_cast<Owner&>(this->m_component);
            if constexpr (std::is_invocable_v<decltype(Handler), Owner&, decltype(values)..., const CallInfo&>)
                (owner.*Handler)(values..., info);
            else
                (owner.*Handler)(values...);
        });
    }
};

} // namespace platform
