#pragma once

#include "platform/rooms/room.h"

namespace platform {

/// Writes and reads one argument of a remote call, in the bytes of a `NetworkValue` but without making one.
template <class T>
struct CallArgument {
    static_assert(NetworkValue::k_carries<T>, "This type cannot be the argument of a remote call");
    using Carrier = protocol::CarrierOf<T>;

    static void Write(protocol::Writer& writer, const T& value) {
        writer.Write(NetworkValue::k_tagOf<T>);
        if constexpr (std::same_as<Carrier, std::string>)
            writer.Write(std::string_view(value));
        else if constexpr (std::is_scalar_v<T>)
            writer.Write(static_cast<Carrier>(value));
        else
            writer.Write(value);
    }

    /// Text is always read into a string, which outlives the buffer that it came from.
    static auto Read(protocol::Reader& reader, const Room&) {
        if (reader.Next<uint8_t>() != NetworkValue::k_tagOf<T>)
            reader.Fail();
        return static_cast<std::conditional_t<std::is_scalar_v<T>, T, Carrier>>(reader.Next<Carrier>());
    }
};

/// A player travels as their actor number, and must be in the room when the call arrives.
template <>
struct CallArgument<Player> {
    struct Found {
        Player* player;

        operator Player&() const { return *player; }
    };

    static void Write(protocol::Writer& writer, const Player& player) {
        CallArgument<protocol::PlayerId>::Write(writer, {player.Actor()});
    }

    static Found Read(protocol::Reader& reader, const Room& room) {
        Player* player = room.FindPlayer(CallArgument<protocol::PlayerId>::Read(reader, room).actor);
        if (!player)
            reader.Fail();
        return {player};
    }
};

} // namespace platform
