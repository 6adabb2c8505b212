/*
 * Checks how records of key and value pairs become text and come back, first as raw pairs and then
 * as whole objects. The raw tests feed and collect pairs through callbacks that get a record and a
 * pair index. The object tests go through a struct that lists a getter and a setter per key. Null
 * and empty text count as different values, so results are compared as optionals or shown with a
 * marker.
 */
#include "storage/simple_data_serializer.h"

#include "support/test_engine.h"

namespace {

using Text = SimpleDataSerializer::Text;
using testing::ElementsAre;

struct Castaway : SimpleDataSerializer::ISerializable {
    Text name, ship;
    int days = 0;

    // The callbacks hold `this`, so a list belongs to the object it was asked from and must not
    // outlive it.
    SimpleDataSerializer::Properties GetKeySerializableProperties() override {
        return {
            {"days", [this] { return std::to_string(days); }, [this](Text text) { days = std::stoi(text.value()); }},
            {"name", [this] { return name; }, [this](Text text) { name = text; }},
            {"ship", [this] { return ship; }, [this](Text text) { ship = text; }}};
    }
};

/// The pairs as "record.pair key value", with "~" for null.
std::vector<std::string> Read(const SimpleDataSerializer& serializer, const Text& data) {
    std::vector<std::string> pairs;
    serializer.DeserializeRecords(data, {}, {}, [&](int record, int pair, const std::string& key, const Text& value) {
        pairs.push_back(fmt::format("{}.{} {} {}", record, pair, key, value.value_or("~")));
    });
    return pairs;
}

TEST(SimpleDataSerializer, ReadsAnyTextAsThePiecesItsSeparatorsGive) {
    const SimpleDataSerializer serializer("null");
    // The empty piece between the two semicolons still takes pair number 1, and what follows the
    // second `=` in `b=2=3` is dropped. `c` equals the null marker and reads as null, while `d` is
    // empty.
    EXPECT_THAT(Read(serializer, "a=1;;b=2=3#c=null;d="),
                ElementsAre("0.0 a 1", "0.1  ~", "0.2 b 2", "1.0 c ~", "1.1 d "));
    // Empty text still holds one pair, with an empty key and a null value; only null text holds no
    // record.
    EXPECT_THAT(Read(serializer, ""), ElementsAre("0.0  ~"));
    EXPECT_THAT(Read(serializer, std::nullopt), ElementsAre());
}

TEST(SimpleDataSerializer, WritesANullValueOnlyWithAMarker) {
    const auto write = [](SimpleDataSerializer serializer) {
        return serializer.SerializeRecords(
            3, [](int record) { return record == 1 ? 0 : 3; }, [](int, int pair) { return pair == 1 ? Text() : "k"; },
            [](int, int pair) { return pair == 0 ? Text() : "v"; });
    };
    // Of three pairs, pair 0 has a null value, pair 1 a null key and pair 2 both. A null key drops
    // the pair with or without a marker. Record 1 has no pairs, yet keeps its place between two
    // separators.
    EXPECT_EQ(write(SimpleDataSerializer()), "k=v##k=v");
    EXPECT_EQ(write(SimpleDataSerializer('|', ',', ':', "-")), "k:-,k:v||k:-,k:v");
}

TEST(SimpleDataSerializer, ALeftOutPropertyDoesNotShiftTheOthers) {
    Castaway first, second;
    first.ship = "Gull";
    second.name = "Ann";
    const std::string text = SimpleDataSerializer::SerializeList({&first, &second});
    EXPECT_EQ(text, "days=0;ship=Gull¬days=0;name=Ann");

    const auto read = SimpleDataSerializer::DeserializeList<Castaway>(text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(std::tie(read[0].name, read[0].ship, read[1].name), std::tuple(Text(), Text("Gull"), Text("Ann")));
}

TEST(SimpleDataSerializer, UnknownKeysGoByPositionAndABadValueCostsOnlyItself) {
    test::TestEngine game;
    // `many` reaches `days` by position and makes std::stoi throw. `Ann` lands on the second
    // property although its key names the first, and the fourth pair has no property left to take
    // it.
    const auto read = SimpleDataSerializer::Deserialize<Castaway>("x=many;days=Ann;y=Gull;z=extra");
    EXPECT_EQ(std::tie(read.name, read.ship), std::tuple(Text("Ann"), Text("Gull")));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[SimpleDataSerializer]  An exception was thrown in SerializableProperty._deserialize(): "
                            "key = \"days\", serialized value = \"many\". The exception was:",
                            "[SimpleDataSerializer]  stoi"));
}

}  // namespace
