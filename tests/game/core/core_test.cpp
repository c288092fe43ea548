/*
 * Pins down the small building blocks of the core: observable values, encoders, hashes,
 * containers, pools, shakes, CSV and the HTML log. Pure functions and containers are tested by
 * plain calls, while whatever needs a world, its frames or an allocation count uses the GameTest
 * fixture under the name Core. Several expected values are exact numbers or bit patterns, so a
 * change in layout, rounding or order fails here even if encoding and decoding still agree with
 * each other.
 */
#include "game/core/components/muzzle_flash_light.h"
#include "game/core/components/transform_shaker.h"
#include "game/core/containers/circular_buffer_list.h"
#include "game/core/containers/priority_queue.h"
#include "game/core/csv/spreadsheet.h"
#include "game/core/diagnostics/html_logger.h"
#include "game/core/extensions/extension_array.h"
#include "game/core/extensions/extension_math.h"
#include "game/core/extensions/extension_string.h"
#include "game/core/network/encoders.h"
#include "game/core/network/string_stable_hash.h"
#include "game/core/pools/array_pool.h"
#include "game/core/pools/game_object_pool.h"
#include "game/core/random/xorshift_random.h"
#include "game/core/values/observable_value.h"
#include "game/support/game_test.h"
#include "platform/render/lighting.h"

namespace game {
namespace {

using Core = GameTest;
using testing::ElementsAre;

TEST_F(Core, AnObservableValueRaisesOnlyOnARealChange) {
    ObservableValue<float> value;
    int raises = 0;
    value.OnChangedEvent.Add(this, [&] { ++raises; });
    // A NaN differs even from itself, so a plain != would raise for both of them; the expected
    // total of one rules that out.
    for (const float offered : {-0.0f, NAN, NAN})
        value.Set(offered);
    value.SetValue(2);
    value.Set(2);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(ToJson(value), R"({"m_value":2.0})");
}

TEST(Encoders, KeepTheBitLayoutsOfTheProtocol) {
    using namespace ExtensionVector3;
    // The three coordinates sit 21 bits apart, and zero is stored as the middle value 1 << 20,
    // which sets bits 20, 41 and 62. NaN is written as zero.
    EXPECT_EQ(EncodePosition({NAN, 0, 0}), (1LL << 62) + (1LL << 41) + (1LL << 20));
    EXPECT_EQ(DecodePosition(EncodePosition({1, -2.5f, 1048})), (Vector3{1, -2.5f, 1048}));
    // Positions are kept in thousandths, and halves go to the even neighbour: 1.5 becomes 2, and
    // 2.5 becomes 2 as well.
    EXPECT_EQ(DecodePosition(EncodePosition({0.0015f, 0.0025f, -0.0025f})), (Vector3{0.002f, 0.002f, -0.002f}));
    EXPECT_THROW(EncodePosition({0, 1048.001f, 0}), std::out_of_range);
    // Clamping first makes even far-off positions encodable, where the bare encoder throws.
    EXPECT_NO_THROW(EncodePosition(ClampToEncodable({1e9f, 0, -1e9f})));
    // Each component takes one byte: 1 becomes 0xFF, in the lowest byte for x, and 0 becomes 0x7F.
    EXPECT_EQ(EncodeDirection(Vector3::Right()), 0x7F7FFF);

    const FireData shot{false, true, 5, 7};
    // Two flags, five bits for 31 and eight for 255 make 15 bits, which fill the top of the 64 and
    // leave the lower 49 clear.
    EXPECT_EQ(ExtensionNumbers::EncodeFireData({true, true, 31, 255}), static_cast<std::int64_t>(~0ULL << 49));
    EXPECT_EQ(ExtensionNumbers::DecodeFireData(ExtensionNumbers::EncodeFireData(shot)), shot);
    EXPECT_EQ(ExtensionVector2::PackVector2({-500, 500}), 50000);
    EXPECT_EQ(ExtensionVector2::UnpackVector(ExtensionVector2::PackVector2({500, -1})), (Vector2{500, -1}));
}

TEST(StableHash, RunsOverUtf16Units) {
    using StringStableHash::ComputeStableHash;
    EXPECT_EQ(ComputeStableHash("a"), static_cast<std::int32_t>(0xE40C292C));
    // The narrow text must be converted before hashing: ñ is two bytes but one UTF-16 unit, and
    // the emoji is four bytes but two units.
    EXPECT_EQ(ComputeStableHash("ñ😀"), ComputeStableHash(u"ñ😀"));
    EXPECT_EQ(ComputeStableHash(""), 0);
    EXPECT_NE(ComputeStableHash(u""), 0);
}

TEST(Extensions, FilterNicknamesWrapAndTakeRanges) {
    // The tag goes together with its brackets, and so do the spaces, the emoji and the Devanagari
    // letter; the accented letter and the Devanagari digit stay.
    EXPECT_EQ(ExtensionString::CheckAndFixNotValidNicknameString(" a<b>c 😀ñ७ह"), "acñ७");
    EXPECT_EQ(ExtensionString::ToMoneyString(-1234567), "-1 234 567");
    EXPECT_EQ(ExtensionNumbers::Repeat(-1, 0, 3), 2);
    // The range starts at 2 and is 3 long: 7 lies 5 past the start, 5 modulo 3 is 2, and 2 + 2 is
    // 4.
    EXPECT_EQ(ExtensionNumbers::Repeat(7, 2, 3), 4);

    std::vector list{1, 2, 3, 4};
    // Three items from index 2 would run past the four there are. The throw must leave the list
    // whole, since the next call still finds 2 and 3.
    EXPECT_THROW(ExtensionArray::PickRange(list, 2, 3), std::out_of_range);
    EXPECT_THAT(ExtensionArray::PickRange(list, 1, 2), ElementsAre(2, 3));
    EXPECT_THAT(list, ElementsAre(1, 4));
    // A generator made without a seed has to begin with the same number on every run.
    EXPECT_EQ(XorshiftRandom().GetUint(), 3701687786u);
}

TEST(Containers, KeepTheirOrders) {
    CircularBufferList<char> recent(3);
    for (const char item : {'a', 'b', 'c', 'd'})
        recent.Enqueue(item);
    EXPECT_TRUE(recent.ExistsInLast(3, 'b'));
    // With room for three, 'd' has pushed out 'a'. Asking for more than the buffer holds answers
    // false and does not fail.
    EXPECT_FALSE(recent.ExistsInLast(2, 'b') || recent.ExistsInLast(9, 'a'));

    PriorityQueue<char> queue;
    for (const auto& [item, priority] : {std::pair{'x', 2.0f}, {'y', 1.0f}, {'z', 1.0f}})
        queue.Enqueue(item, priority);
    // Braces evaluate their items from left to right, so the string shows the true order of
    // removal. Lower priorities leave first, and y comes before z because it was added first.
    EXPECT_EQ((std::string{queue.Dequeue(), queue.Dequeue(), queue.Dequeue()}), "yzx");
}

TEST_F(Core, AnArrayComesBackClearedWithoutAllocating) {
    ArrayPool<int> pool(1, 4);
    const auto allocations = CountAllocations([&] {
        // The handle returned by Get is a temporary that gives the array back at the end of the
        // statement, so the next Get receives the same array, cleared of the 7.
        pool.Get()->Array()[0] = 7;
        EXPECT_EQ(pool.Get()->Array()[0], 0);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(pool.CountAll(), 1);
}

TEST_F(Core, APoolHandsOutItsFirstInactiveInstanceAndReplacesDestroyedOnes) {
    GameObject& root = InstantiateYaml(
        "{GameObjectPool: {root: ., original: Hole, cacheCount: 2}, children: {Hole: {active: false}}}");
    GameObjectPool& pool = root.Require<GameObjectPool>();
    GameObject* first = pool.Get();
    const Ref<GameObject> second = pool.Get();
    first->SetActive(false);
    EXPECT_EQ(pool.Get(), first);
    second->Destroy();
    // Lets the destruction take effect before the pool is asked again; the first instance is in
    // use by now, so a new one is needed.
    RunFrame();
    EXPECT_TRUE(pool.Get()->IsActiveInHierarchy());
    // The inactive original, the first instance and the replacement.
    EXPECT_EQ(root.Children().size(), 3u);
}

TEST_F(Core, AShakeFadesOutAndPutsItsObjectBack) {
    GameObject& camera = InstantiateYaml("{position: [1, 2, 3], TransformShaker: }");
    TransformShaker& shaker = camera.Require<TransformShaker>();
    shaker.RegisterShaker(
        {.roughness = 5, .fadeInTime = 0.2f, .fadeOutTime = 0.5f, .positionInfluence = Vector3::One()});
    shaker.PlayShake(ShakerId::Damage);
    // The shake lasts 0.2 + 0.5 seconds: this looks in the middle of it, and the next check, at
    // 0.8, after its end.
    RunSeconds(0.3);
    EXPECT_NE(camera.LocalPosition(), (Vector3{1, 2, 3}));
    RunSeconds(0.5);
    EXPECT_EQ(camera.LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(Core, AMuzzleLightThatIsPutAwayDoesNotStayOn) {
    GameObject& muzzle = InstantiateYaml("{PointLight: , MuzzleFlashLight: }");
    muzzle.Require<MuzzleFlashLight>().ShowEmission();
    EXPECT_TRUE(muzzle.Require<PointLight>().IsEnabled());
    // No frame runs between the two switches, so the light must be put out by the switching
    // itself.
    muzzle.SetActive(false);
    muzzle.SetActive(true);
    EXPECT_FALSE(muzzle.Require<PointLight>().IsEnabled());
}

TEST(Csv, ReadsQuotesAndLineBreaks) {
    // The row of bare commas is dropped, which makes "hi" row 1 and "short" row 2. Doubled quotes
    // stand for one, a quoted cell may hold a line break, a written \n becomes a real one, and
    // missing cells read as empty.
    Spreadsheet sheet(CsvReader("key,en,es\r\n,,\nhi,\"a,\n\"\"b\"\"\",c\\nd\nshort,\n"));
    EXPECT_EQ(sheet.Cell("en", "hi"), "a,\n\"b\"");
    EXPECT_EQ(sheet.Cell(2, 1), "c\nd");
    EXPECT_THAT(sheet.GetRow(2), ElementsAre("short", "", ""));
    EXPECT_THROW(sheet.Cell("fr", "hi"), std::out_of_range);
    EXPECT_THROW(CsvReader("a,\"open"), DataError);
}

TEST_F(Core, TheHtmlLogEscapesWhatItIsGiven) {
    HtmlLogger logger;
    logger.SetHeader("<h>", "a&b");
    logger.ApplicationOnLogMessageReceived("<script>", "logger\n<call>", LogLevel::Error);
    // The </b> in these strings is the logger's own markup and stays as it is; only the given text
    // is escaped.
    for (const char* escaped : {"&lt;h&gt;</b>: a&amp;b", "|E|</b> &lt;script&gt;", "&lt;call&gt;"})
        EXPECT_THAT(logger.ToHtml(), testing::HasSubstr(escaped));
}

} // namespace
} // namespace game
