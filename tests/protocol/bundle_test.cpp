/*
 * Checks how several messages travel as one: BundleOf packs them behind a one-byte mark, and Read
 * unpacks them until Next returns false. A broken bundle yields the messages that came whole
 * before the break, and the reader must then be empty.
 */
#include "protocol/bundle.h"

#include <gtest/gtest.h>

namespace protocol {
namespace {

Bytes BundleOf(const std::vector<Bytes>& messages) {
    // The writer gets only a pointer, so the room must be worked out first: one byte for the mark
    // plus the bundled size of the messages.
    size_t bytes = 1;
    for (const Bytes& message : messages)
        bytes += BundledSize(message.size());
    Bytes bundle(bytes);
    BundleWriter writer(bundle.data());
    for (const Bytes& message : messages)
        writer.Add(message);
    return bundle;
}

std::vector<Bytes> Read(const Bytes& bundle) {
    BundleReader reader;
    reader.Take(bundle);
    std::vector<Bytes> messages;
    for (Bytes message; reader.Next(message);)
        messages.push_back(message);
    EXPECT_TRUE(reader.IsEmpty());
    return messages;
}

TEST(Bundle, NoticesComeOutAsTheyWentIn) {
    Bytes poses;
    Encode(Notice(notice::Poses{}), poses);
    ASSERT_FALSE(IsBundle(poses));
    const std::vector<Bytes> messages{poses, Bytes(300, 7), Bytes{1}, poses};
    const Bytes bundle = BundleOf(messages);
    EXPECT_TRUE(IsBundle(bundle));
    EXPECT_EQ(Read(bundle), messages);
}

TEST(Bundle, ABrokenBundleGivesWhatCameWholeBeforeTheBreak) {
    Bytes bundle = BundleOf({{1, 2, 3}, {4, 5}});
    const auto followedBy = [&](std::initializer_list<uint8_t> tail) {
        Bytes broken = bundle;
        broken.insert(broken.end(), tail);
        return broken;
    };
    // A length takes two bytes, so a lone 9 is cut short. A length of 0 ends the reading too, and
    // the 8 after it does not come out as a message.
    const std::vector<std::tuple<const char*, Bytes, size_t>> cases{
        {"a length that runs past the end", Bytes(bundle.begin(), bundle.end() - 1), 1},
        {"half a length", followedBy({9}), 2},
        {"a length of nothing", followedBy({0, 0, 8}), 2},
    };
    for (const auto& [what, broken, whole] : cases) {
        const std::vector<Bytes> read = Read(broken);
        ASSERT_EQ(read.size(), whole) << what;
        EXPECT_EQ(read.front(), (Bytes{1, 2, 3})) << what;
    }
    EXPECT_TRUE(Read(Bytes{k_bundleMark}).empty());
}

TEST(Bundle, TakingABundleDropsWhatWasLeftOfTheLast) {
    BundleReader reader;
    reader.Take(BundleOf({{1}, {2}}));
    Bytes message;
    ASSERT_TRUE(reader.Next(message));
    reader.Take(BundleOf({{3}}));
    ASSERT_TRUE(reader.Next(message));
    EXPECT_EQ(message, Bytes{3});
    EXPECT_FALSE(reader.Next(message));
}

} // namespace
} // namespace protocol
