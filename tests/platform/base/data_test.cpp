/*
 * Pins down conversions and file handling: text encodings, number patterns, dates, random
 * sequences, digests, JSON, YAML and atomic writes. Results are compared with literal values or
 * sent through a writer and its reader, and malformed input must be refused. The YAML tests build
 * on one another: ParseYaml gives a Node, WriteBinary and ReadBinary carry it through bytes, and
 * LoadYaml keeps such bytes in a folder to read back while the text is unchanged. WithLines turns
 * a Node into text so that line numbers are compared along with values.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include "platform/base/crypto.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/base/ticks.h"
#include "platform/base/yaml.h"

namespace platform {
namespace {

TEST(Text, CountsUtf16UnitsAndReplacesBadSequences) {
    EXPECT_EQ(ToUtf16("añ😀"), u"añ😀");
    // The emoji lies outside the basic plane and takes a surrogate pair, so the count is 1 + 1 +
    // 2.
    EXPECT_EQ(Utf16Length("añ😀"), 4u);
    EXPECT_EQ(ToUtf8(u"नमस्ते😀"), "नमस्ते😀");
    // C0 80 is an overlong form of zero and E2 82 a sequence cut short; each pair gives a single
    // replacement character.
    EXPECT_EQ(ToValidUtf8("a\xC0\x80z\xE2\x82"), "a\uFFFDz\uFFFD");
    // The division sign sits among the lower-case Latin-1 letters, where subtracting 32 would turn
    // it into a multiplication sign.
    EXPECT_EQ(ToUpper("botón ÷ 1"), "BOTÓN ÷ 1");
}

TEST(Format, FillsPatterns) {
    // D2 sets a least number of digits, so 123 is not cut.
    EXPECT_EQ(FormatPattern("{0:00}:{1:D2} {2}", 5, 123, "left"), "05:123 left");
    EXPECT_EQ(FormatPattern("{0:N0} {1:N0}", -1234567, 999.5f), "-1,234,567 1,000");
    // 1.25 is exact in binary and its half rounds away from zero, to 1.3. A value that rounds to
    // zero loses its minus sign.
    EXPECT_EQ(FormatPattern("{0:0.#} {1:0.#} {2:F2} {3:0.#}", 1.25f, 3.0f, 2, -0.01f), "1.3 3 2.00 0");
    EXPECT_EQ(FormatPattern("{0} {1}", 3.0f, 0.1f), "3 0.1");
    // Doubled braces stand for one. A placeholder without an argument, or without its closing
    // brace, stays as written.
    EXPECT_EQ(FormatPattern("{{{0}}} {1} {x", 1), "{1} {1} {x");
}

TEST(Ticks, ConvertsDates) {
    constexpr Ticks millennium = 630'822'816'000'000'000;
    EXPECT_EQ(ToTicks({2000, 1, 1}), millennium);
    // Month 13 carries over into January of the next year, whereas ParseIsoDate below refuses a
    // day that does not exist.
    EXPECT_EQ(ToTicks({1999, 13, 1}), millennium);
    EXPECT_EQ(DayOfWeek(millennium), 6);
    // The offset is subtracted, leaving midnight, and the seventh decimal is one tick of 100 ns.
    EXPECT_EQ(ParseIsoDate("2000-01-01T02:00:00.0000001+02:00"), millennium + 1);
    // The last tick of 1999 survives only if all seven decimals are written.
    EXPECT_EQ(ParseIsoDate(FormatIsoDate(millennium - 1)), millennium - 1);
    for (const char* bad : {"", "2001-02-29", "2000-01-01T25:00", "2000-01-01x"})
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
}

TEST(Random, TheSeededGeneratorGivesTheSequenceThatPeersExpect) {
    SeededRandom random(42);
    EXPECT_EQ(random.Next(), 1434747710);
    EXPECT_EQ(random.Next(), 302596119);
    EXPECT_EQ(SeededRandom(0).Next(), 1559595546);
    // INT32_MIN has no positive counterpart in 32 bits; it must give the same first number as
    // INT32_MAX.
    EXPECT_EQ(SeededRandom(INT32_MIN).Next(), SeededRandom(INT32_MAX).Next());
}

TEST(Random, IntegersExcludeTheUpperBound) {
    Random random(1);
    std::set<int> seen;
    // The fixed seed makes the outcome repeatable, and 200 draws from three values are ample to
    // meet each one.
    for (int i = 0; i < 200; ++i)
        seen.insert(random.Range(-1, 2));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
}

TEST(Crypto, MatchesPublishedVectors) {
    EXPECT_EQ(ToHex(Pbkdf2(Digest::Sha1, "password", "salt", 2, 20)), "ea600e44311f192490414fa62d3027f05da0c066");
    EXPECT_EQ(ToHex(Hmac(Digest::Sha256, "Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A single 16-byte block gives 16 bytes back, so no padding block is added.
    const std::string zeroes(16, '\0');
    EXPECT_EQ(ToHex(AesCbcEncrypt(zeroes, zeroes, zeroes)), "66e94bd4ef8a2c3b884cfa59ca342b2e");
    EXPECT_EQ(ToBase64("foob"), "Zm9vYg==");
    EXPECT_EQ(FromBase64("Zm9vYg=="), "foob");
    EXPECT_FALSE(FromBase64("Zm=vYg=="));
}

TEST(Json, RoundTripsInOrderWithExactIntegers) {
    const std::string json = R"({"z":638000000000000001,"a":[true,null,2.0,0.1],"t":"q\"\n\u0001ñ"})";
    EXPECT_EQ(WriteJson(ParseJson(json)), json);
    EXPECT_EQ(WriteJson(0.1f), "0.1");
    EXPECT_EQ(WriteJson(ParseJson("[-9223372036854775808,9223372036854775807,1e23]")),
              "[-9223372036854775808,9223372036854775807,1e+23]");
    // A whole number that 64 bits cannot hold would come back as another number.
    for (const std::string& bad : {std::string(), std::string("{\"a\":}"), std::string("1 2"),
                                   std::string(100'000, '['), std::string("9223372036854775808"),
                                   std::string("-9223372036854775809"), std::string("99999999999999999999999")})
        EXPECT_FALSE(TryParseJson(bad)) << bad;
}

// Quoted 1, and plain no and nan, stay text, an empty value becomes null, and the key 7 becomes a
// string. The error for a repeated key gives the line of the second one.
TEST(Yaml, TypesPlainScalarsOnlyAndRefusesRepeatedKeys) {
    EXPECT_EQ(WriteJson(ParseYaml("{a: 1, b: '1', c: 1.5, d: no, e: true, f: , 7: nan}")),
              R"({"a":1,"b":"1","c":1.5,"d":"no","e":true,"f":null,"7":"nan"})");
    EXPECT_THAT([] { ParseYaml("a: 1\na: 2", "x.yaml"); },
                testing::ThrowsMessage<DataError>(testing::StartsWith("x.yaml:2: 'a' is given twice")));
}

/// Each node's value and line, so that a comparison shows what the source of a node would say in an error.
std::string WithLines(const Node& node) {
    std::string out = fmt::format("{}@{}", node.IsArray() || node.IsMap() ? "" : WriteJson(node), node.Line());
    if (node.IsArray())
        for (const Node& item : node.Items())
            out += fmt::format("[{}]", WithLines(item));
    if (node.IsMap())
        for (const Node::Member& member : node.Members())
            out += fmt::format("{{{}:{}}}", member.key, WithLines(member.value));
    return out;
}

TEST(Yaml, TheBinaryFormReadsBackEveryValueAndLineAndRefusesAnyOtherBytes) {
    const Node parsed =
        ParseYaml("a: 1\nb: [true, false, ~, -9223372036854775808, 0.1, 'x\\0y']\nc:\n  d: {}\n  e: []\n"
                  "f: &f {g: 2.5e300}\nh: *f\n",
                  "x.yaml");
    const auto file = std::make_shared<const std::string>("x.yaml");
    const std::string binary = WriteBinary(parsed);
    const std::optional<Node> read = ReadBinary(binary, file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, parsed);
    EXPECT_EQ(WithLines(*read), WithLines(parsed));
    EXPECT_EQ((*read)["c"]["e"].Source(), "x.yaml:5");
    EXPECT_EQ(ReadBinary(WriteBinary(Node()), file), Node());

    // The length must match exactly: each shorter prefix is refused, and so is one byte too many.
    for (size_t size = 0; size < binary.size(); ++size)
        EXPECT_FALSE(ReadBinary(binary.substr(0, size), file)) << size;
    EXPECT_FALSE(ReadBinary(binary + '\0', file));
    EXPECT_FALSE(ReadBinary("SVN1\x09\x00", file));
    EXPECT_FALSE(ReadBinary("SVN1\x06\x01\xff\xff\xff\xff\x0f", file));
}

TEST(Yaml, AFileParsedBeforeIsReadBackUntilItsTextChanges) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "a.yaml", parsed = folder.Path() / "parsed";
    WriteFileAtomically(file, "a: [1, 2]\nb: x\n");
    const Node first = LoadYaml(file, parsed);
    ASSERT_EQ(std::distance(fs::directory_iterator(parsed), {}), 1);
    const fs::path entry = fs::directory_iterator(parsed)->path();

    // What is read back is the kept form, not the text.
    const Node changed = ParseYaml("a: [3]\nb: y\n", file.string());
    WriteFileAtomically(entry, WriteBinary(changed));
    EXPECT_EQ(WithLines(LoadYaml(file, parsed)), WithLines(changed));
    EXPECT_EQ(LoadYaml(file, parsed)["b"].Source(), file.string() + ":2");

    // An unreadable entry is no error: the text is parsed again and gives the first result.
    WriteFileAtomically(entry, "SVN1 broken");
    EXPECT_EQ(WithLines(LoadYaml(file, parsed)), WithLines(first));

    // A new text's entry takes the place of the old text's, and leaves another file's alone.
    const fs::path other = folder.Path() / "b.yaml";
    WriteFileAtomically(other, "c: 1\n");
    LoadYaml(other, parsed);
    WriteFileAtomically(file, "a: [1, 2]\nb: z\n");
    EXPECT_EQ(LoadYaml(file, parsed)["b"], Node("z"));
    EXPECT_EQ(std::distance(fs::directory_iterator(parsed), {}), 2);
    // The entry's path depends on the text, so the new text is kept under another name and the old
    // entry must be removed.
    EXPECT_FALSE(fs::exists(entry));
    WriteFileAtomically(other, "c: 2\n");
    EXPECT_EQ(LoadYaml(other, parsed)["c"], Node(2));
    EXPECT_EQ(LoadYaml(file, parsed)["b"], Node("z"));
    EXPECT_EQ(std::distance(fs::directory_iterator(parsed), {}), 2);
    EXPECT_THAT([&] { LoadYaml(folder.Path() / "none.yaml", parsed); }, testing::Throws<DataError>());
}

TEST(Files, AFailedWriteLeavesTheOldContent) {
    namespace fs = std::filesystem;
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "new" / "file";
    WriteFileAtomically(file, "old", FileAccess::OwnerOnly);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // A directory under the temporary name blocks the write before the target is touched. This
    // relies on WriteFileAtomically using the target's name with ".tmp" added.
    fs::create_directory(folder.Path() / "new" / "file.tmp");
    EXPECT_THROW(WriteFileAtomically(file, "new"), std::system_error);
    EXPECT_EQ(ReadFile(file), "old");
}

} // namespace
} // namespace platform
