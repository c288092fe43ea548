#include "tools/hostile/hostile_calls.h"

#include "platform/rooms/network_view.h"

#include <limits>

namespace tools {

using namespace platform;

std::vector<NetworkValue> NastyValues(uint8_t tag, const HostileNames& names) {
    using Limits = std::numeric_limits<float>;
    const float nan = Limits::quiet_NaN(), inf = Limits::infinity();
    const auto is = [tag]<class T>(std::type_identity<T>) { return tag == NetworkValue::k_tagOf<T>; };
    if (is(std::type_identity<bool>{}))
        return {true, false};
    if (is(std::type_identity<uint8_t>{}))
        // In this order a hit of 1e30 comes from the own character, on a body part that exists.
        return {uint8_t{255}, names.victim, uint8_t{254}, uint8_t{0}, uint8_t{128}, names.own};
    if (is(std::type_identity<int32_t>{}))
        return {std::numeric_limits<int32_t>::min(), int32_t{-1}, std::numeric_limits<int32_t>::max(), int32_t{0}};
    if (is(std::type_identity<int64_t>{}))
        return {std::numeric_limits<int64_t>::min(), int64_t{-1}, std::numeric_limits<int64_t>::max(), int64_t{0}};
    if (is(std::type_identity<float>{}))
        return {nan, inf, -inf, -1e30f, 1e30f, -Limits::denorm_min()};
    if (is(std::type_identity<std::string>{}))
        return {std::string(12'000, 'x'), std::string(), std::string("\xff\xfe\0z", 4)};
    if (is(std::type_identity<protocol::Bytes>{}))
        return {protocol::Bytes(12'000, 0xff), protocol::Bytes()};
    if (is(std::type_identity<Vector3>{}))
        return {Vector3{nan, nan, nan}, Vector3{inf, -inf, inf}, Vector3{1e30f, -1e30f, 1e30f}};
    if (is(std::type_identity<Quaternion>{}))
        return {Quaternion{nan, nan, nan, nan}, Quaternion{0, 0, 0, 0}, Quaternion{inf, 0, 0, inf}};
    if (is(std::type_identity<protocol::PlayerId>{}))
        return {protocol::PlayerId{names.stranger}, protocol::PlayerId{protocol::k_noActor}, protocol::PlayerId{999}};
    if (is(std::type_identity<NetworkArray>{}))
        return {NetworkArray{}, NetworkArray{NetworkArray{NetworkArray{nan}}, std::string(4000, 'y')}};
    if (is(std::type_identity<NetworkTable>{}))
        return {NetworkTable{}, NetworkTable{{0, nan}, {1, std::string(4000, 'z')}, {255, int64_t{-1}}}};
    return {NetworkValue{}};
}

std::vector<NetworkArray> Barrage(const RemoteCallBase& call, const HostileNames& names) {
    constexpr size_t k_rounds = 6;
    const std::vector<uint8_t> tags = call.ArgumentTags();
    std::vector<NetworkArray> all;
    for (size_t round = 0; round < k_rounds; ++round) {
        NetworkArray& arguments = all.emplace_back();
        for (size_t index = 0; index < tags.size(); ++index) {
            const std::vector<NetworkValue> choices = NastyValues(tags[index], names);
            arguments.push_back(choices[(round + index) % choices.size()]);
        }
    }
    all.push_back({});
    NetworkArray extra = all.front();
    extra.push_back(std::numeric_limits<float>::quiet_NaN());
    all.push_back(extra);
    if (!tags.empty()) {
        all.push_back(NetworkArray(all.front().begin(), all.front().end() - 1));
        for (size_t index = 0; index < tags.size(); ++index) {
            NetworkArray swapped = all.front();
            swapped[index] =
                tags[index] == NetworkValue::k_tagOf<std::string> ? NetworkValue(1.0f) : NetworkValue(std::string("x"));
            all.push_back(swapped);
        }
    }
    return all;
}

std::vector<HostileTarget> HostileTargets(World& world, const HostileNames& names) {
    std::vector<HostileTarget> all;
    for (NetworkView* view : world.FindAll<NetworkView>(Inactive::Include))
        view->Object().ForEachObject([&](GameObject& object) {
            object.ForEach<NetworkComponent>([&](NetworkComponent& component) {
                for (const RemoteCallBase* call = component.FirstCall(); call; call = call->Next())
                    all.push_back({view->Id(), std::string(call->Name()), Barrage(*call, names)});
            });
        });
    return all;
}

std::array<ViewId, 2> UnknownViews() {
    return {protocol::CreatedViewId(protocol::k_maxActor, 77, false), protocol::PlacedViewId(9999)};
}

protocol::Bytes EncodeArguments(const NetworkArray& arguments) {
    protocol::Bytes bytes;
    for (const NetworkValue& argument : arguments)
        protocol::Writer(bytes).Write(argument);
    return bytes;
}

} // namespace tools
