/*
 * Checks how assets are read from YAML and how plain structs go to JSON and back, both driven by a
 * Describe method that binds names to fields. The asset tests write files into a temporary folder,
 * build a fresh Assets over it through With, and then either load assets by name or compare the
 * mistakes found with the expected texts. The types declared first exist to give the loader
 * ranges, enums, references and deferred references to deal with.
 */
#include "platform/assets/assets.h"

#include <gmock/gmock.h>

#include "platform/base/files.h"

namespace platform {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// The values leave a gap so that a name, a position and a number can't be confused: YAML gives
// Fine by name, while JSON holds 5.
enum class Grade { Plain = 1, Fine = 5 };
ENUM_NAMES(Grade, Plain, Fine);

struct Hat : DataAsset {
    // Two limits apply here: 300 doesn't fit the type, while 0 fits but fails k_positive, and each
    // has its own message.
    std::uint8_t price = 1;
    Grade grade = Grade::Plain;
    Color tint;
    const Hat* twin = nullptr;
    float shine = 0;
    std::vector<int> sizes;

    // The order of these calls is also the order in which mistakes are reported, with unknown
    // fields after them.
    void Describe(Fields& fields) override {
        fields.Required("price", price, k_positive);
        fields.Optional("grade", grade);
        fields.Optional("tint", tint);
        fields.Optional("twin", twin);
        fields.Optional("shine", shine, k_fraction);
        fields.Optional("sizes", sizes, Between(1, 9));
    }
};

struct Boot : DataAsset {};

struct Shelf : DataAsset {
    Deferred<Hat> spare;

    void Describe(Fields& fields) override { fields.Optional("spare", spare); }
};

class AssetsTest : public testing::Test {
protected:
    // The files must be in place before Assets is built. Another call replaces the previous
    // Assets, so references obtained from that one must not be used afterwards.
    Assets& With(std::string_view yaml) {
        WriteFileAtomically(m_folder.Path() / "theme.yaml", "color: {main: '#ff0000'}");
        WriteFileAtomically(m_folder.Path() / "data/shop/hats.yaml", yaml);
        m_assets.emplace(std::vector{m_folder.Path()}).Types().AddAssets<Hat, Boot, Shelf>();
        return *m_assets;
    }

    TemporaryFolder m_folder;
    std::optional<Assets> m_assets;
};

TEST_F(AssetsTest, LoadsByNameWithBasesCyclesAndTheme) {
    Assets& assets = With("cap: {type: Hat, price: 3, tint: $color.main, twin: crown}\n"
                          "crown: {base: cap, grade: Fine, twin: cap}\n"
                          "helm: {type: Hat, price: 1, twin: {price: 9}}");
    const Hat& crown = assets.Require<Hat>("crown");
    EXPECT_EQ(crown.Name(), "crown");
    EXPECT_EQ(crown.price, 3);
    EXPECT_EQ(crown.grade, Grade::Fine);
    EXPECT_EQ(crown.tint, (Color{1, 0, 0}));
    EXPECT_EQ(crown.twin->twin, &crown);
    // This twin is written in place, without a name or a type; the type follows from the field.
    EXPECT_EQ(assets.Require<Hat>("helm").twin->price, 9);
    EXPECT_EQ(assets.Load<Hat>("wig"), nullptr);
    // The name exists but belongs to a Hat, which gives null just like an unknown name.
    EXPECT_EQ(assets.Load<Boot>("cap"), nullptr);
}

TEST_F(AssetsTest, AMistakeNamesFileLineAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"  type: Hat\n  price: [1", "hats.yaml:"},
        {"  type: Hat\n  price: 300", "hats.yaml:3: the number is out of range, in 'price'"},
        {"  type: Hat\n  price: cheap", "hats.yaml:3: expected a whole number, in 'price'"},
        {"  type: Hat", "hats.yaml:1: the required field 'price' is missing"},
        {"  type: Hat\n  price: 1\n  size: 2", "hats.yaml:4: unknown field 'size'"},
        {"  type: Hat\n  price: 1\n  grade: Odd", "hats.yaml:4: 'Odd' is not one of Plain Fine, in 'grade'"},
        {"  type: Hat\n  price: 1\n  twin: wig", "hats.yaml:4: there is no Hat named 'wig', in 'twin'"},
        {"  type: Hat\n  price: $cost", "hats.yaml:3: '$cost' is neither"},
        {"  type: Wig", "hats.yaml:2: unknown type 'Wig'"},
        {"  base: cap", "hats.yaml:2: an asset is its own 'base'"},
    };
    for (const auto& [fields, problem] : cases)
        EXPECT_THAT(With(std::string("cap:\n") + fields).ValidateAll(), ElementsAre(HasSubstr(problem)));
}

TEST_F(AssetsTest, AValueOutOfItsRangeIsRefusedWithEveryOtherMistakeOfTheAsset) {
    EXPECT_THAT(
        With("cap:\n  type: Hat\n  price: 0\n  shine: 1.5\n  grade: Odd\n  sizes: [3, 12]\n  size: 2").ValidateAll(),
        ElementsAre(HasSubstr("hats.yaml:3: 0 is out of its range, positive, in 'price', in data 'cap'"),
                    HasSubstr("hats.yaml:5: 'Odd' is not one of Plain Fine, in 'grade'"),
                    HasSubstr("hats.yaml:4: 1.5 is out of its range, from 0 to 1, in 'shine'"),
                    HasSubstr("hats.yaml:6: 12 is out of its range, from 1 to 9, in 'sizes'"),
                    HasSubstr("hats.yaml:7: unknown field 'size'")));
    // Both ends of a range belong to it: 1 for shine, 1 and 9 for sizes.
    EXPECT_THAT(With("cap: {type: Hat, price: 1, shine: 1, sizes: [1, 9]}").ValidateAll(), testing::IsEmpty());
}

TEST_F(AssetsTest, ANameUsedTwiceIsAnError) {
    // Both assets are Boots, so it is the name alone that clashes across the files, and the single
    // error must mention both.
    WriteFileAtomically(m_folder.Path() / "data/boots.yaml", "cap: {type: Boot}");
    EXPECT_THAT(With("cap: {type: Boot}").ValidateAll(),
                ElementsAre(AllOf(HasSubstr("hats.yaml"), HasSubstr("boots.yaml"))));
}

TEST_F(AssetsTest, ADeferredAssetIsLoadedOnlyOnceItsClassIsAskedFor) {
    Assets& assets = With("cap: {type: Hat, price: 2}\n"
                          "torn: {type: Hat, price: 0}\n"
                          "wool: {type: Hat, price: 3}\n"
                          "shelf: {type: Shelf, spare: cap}\n"
                          "rack: {type: Shelf, spare: cap}\n"
                          "bin: {type: Shelf, spare: torn}\n"
                          "drawer: {type: Shelf, spare: wool}\n"
                          "later: {type: Shelf, spare: cap}\n"
                          "box: {type: Shelf, spare: wig}");
    const Shelf& shelf = assets.Require<Shelf>("shelf");
    const Shelf& rack = assets.Require<Shelf>("rack");
    // The mistake of a deferred asset waits for its load, as the asset does.
    const Shelf& bin = assets.Require<Shelf>("bin");
    const Shelf& drawer = assets.Require<Shelf>("drawer");
    // Before the load the reference knows its name but has no asset, and it can already be written
    // back as that name.
    EXPECT_EQ(shelf.spare.Get(), nullptr);
    EXPECT_EQ(shelf.spare.Named(), rack.spare.Named());
    EXPECT_EQ(WriteValue(shelf.spare), Node("cap"));
    // A name that doesn't exist is refused at once, unlike a mistake inside the deferred asset.
    EXPECT_THAT([&] { assets.Require<Shelf>("box"); },
                testing::ThrowsMessage<DataError>(HasSubstr("there is no Hat named 'wig', in 'spare'")));

    EXPECT_THAT(
        [&] { assets.LoadDeferred<Hat>(); },
        testing::ThrowsMessage<DataError>(HasSubstr("0 is out of its range, positive, in 'price', in data 'torn'")));
    EXPECT_EQ(bin.spare.Get(), nullptr);
    // The failure of torn must not keep wool, which was asked for after it, from being loaded.
    EXPECT_EQ(drawer.spare.Get(), &assets.Require<Hat>("wool"));
    EXPECT_EQ(shelf.spare.Get(), &assets.Require<Hat>("cap"));
    EXPECT_EQ(rack.spare.Get(), shelf.spare.Get());
    // This shelf is first loaded after LoadDeferred, so its reference has to be filled without
    // another call.
    EXPECT_EQ(assets.Require<Shelf>("later").spare.Get(), shelf.spare.Get());
}

struct Save {
    // The stamp in the test is above 2^53, so passing through a double would lose its last digit.
    std::int64_t stamp = 0;
    Grade grade = Grade::Plain;
    std::optional<std::string> name;
    std::map<int, std::vector<Vector2>> paths;

    void Describe(Fields& fields) {
        fields.Required("stamp", stamp);
        fields.Optional("grade", grade);
        fields.Optional("name", name);
        fields.Optional("paths", paths);
    }
};

TEST(Json, WritesInOrderAndReadsLeniently) {
    const std::string json = R"({"stamp":638000000000000001,"grade":5,"name":"","paths":{"2":[{"x":0.1,"y":2.0}]}})";
    EXPECT_EQ(ToJson(FromJson<Save>(json)), json);
    // Unlike in an asset, a missing required field keeps its default here, an unknown one is
    // skipped, and null leaves grade at 1. A value of the wrong kind still throws.
    EXPECT_EQ(ToJson(FromJson<Save>(R"({"other":1,"grade":null})")), R"({"stamp":0,"grade":1,"name":null,"paths":{}})");
    EXPECT_THROW(FromJson<Save>(R"({"stamp":"now"})"), DataError);
}

} // namespace
} // namespace platform
