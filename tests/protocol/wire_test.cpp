/*
 * Pins down the byte format: values must survive a round trip, a known request must give exact
 * bytes, and damaged or unsound input must be refused. BytesOf encodes into a fresh buffer, which
 * the tests then compare, decode or cut short.
 */
#include "protocol/notices.h"

#include <gtest/gtest.h>

#include <limits>

namespace protocol {
namespace {

Bytes BytesOf(const auto& value) {
    Bytes bytes;
    Encode(value, bytes);
    return bytes;
}

Value EveryKindOfValue() {
    return Array{{},
                 true,
                 uint8_t{200},
                 -7,
                 int64_t{639'000'000'000'000'001},
                 1.5f,
                 "häh",
                 Bytes{0, 255},
                 platform::Vector3{1, -2, 3},
                 platform::Quaternion{0, 1, 0, 0},
                 PlayerId{4},
                 Table{{uint8_t{9}, Array{1, "x"}}}};
}

Value Nested(int depth) {
    // Nested(2) is [[1]], so the depth counts the arrays around the number.
    return depth == 0 ? Value(1) : Value(Array{Nested(depth - 1)});
}

TEST(Wire, EveryValueComesBackExactly) {
    Value decoded;
    ASSERT_TRUE(Decode(BytesOf(EveryKindOfValue()), decoded));
    EXPECT_EQ(decoded, EveryKindOfValue());
}

TEST(Wire, LayoutIsFixed) {
    const Request hello = request::Hello{.protocolVersion = 0x0102, .gameVersion = "v", .userId = "ab"};
    // Numbers go low byte first, so 0x0102 becomes 2, 1. Texts carry a two-byte length: 1, 0
    // before v and 2, 0 before ab. The last two zeros come from what the request leaves at its
    // default.
    EXPECT_EQ(BytesOf(hello), (Bytes{0, 2, 1, 1, 0, 'v', 2, 0, 'a', 'b', 0, 0}));
}

TEST(Wire, RejectsEveryTruncationAndTrailingBytes) {
    Bytes bytes = BytesOf(EveryKindOfValue());
    Value value;
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(Decode(ByteView(bytes).first(size), value)) << size;
    bytes.push_back(0);
    EXPECT_FALSE(Decode(bytes, value));
}

TEST(Wire, RejectsUnsoundValues) {
    // The array claims 65535 elements with one byte left. The table claims two entries, and both
    // are key 7 with the one-byte value 0.
    const std::pair<const char*, Bytes> cases[] = {
        {"unknown tag", {13}},
        {"bool of 2", {Value::k_tagOf<bool>, 2}},
        {"length beyond the end", {Value::k_tagOf<Array>, 255, 255, 0}},
        {"key twice", {Value::k_tagOf<Table>, 2, 0, 7, 0, 7, 0}},
        {"position not finite", BytesOf(Value(platform::Vector3{0, std::numeric_limits<float>::quiet_NaN(), 0}))},
        {"too deep", BytesOf(Nested(Reader::k_maxDepth + 1))},
    };
    Value value;
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(Decode(bytes, value)) << what;
    EXPECT_TRUE(Decode(BytesOf(Nested(Reader::k_maxDepth)), value));

    DisconnectCause cause;
    EXPECT_FALSE(Decode(Bytes{200}, cause));
}

TEST(Value, EnumsAndSignedBytesTravelAsBytesAndNothingIsConverted) {
    enum class Team : uint8_t { Red = 3 };
    const Properties properties{{"team", Team::Red}, {"id", int8_t{-1}}};
    EXPECT_EQ(properties.Get<Team>("team"), Team::Red);
    EXPECT_EQ(properties.Get<uint8_t>("id"), 255);
    EXPECT_EQ(properties.Get<int8_t>("id"), -1);
    // The entry was stored as one byte, so asking for four gives nothing instead of a widened
    // number, whereas -1 and 255 are the same byte read two ways.
    EXPECT_EQ(properties.Get<int32_t>("id"), std::nullopt);
    EXPECT_EQ(properties.Get<bool>("absent"), std::nullopt);
}

} // namespace
} // namespace protocol
