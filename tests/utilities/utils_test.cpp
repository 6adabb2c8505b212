#include "utilities/utils.h"

#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/texture.h"
#include "support/test_engine.h"
#include "utilities/enum_utils.h"
#include "utilities/nullable_weak_ref.h"
#include "utilities/serializable_wrapper.h"
#include "utilities/string_set_attribute.h"

namespace {

using namespace VeltoEngine;
using testing::ElementsAre;

enum class EFruit { BAD = -1, NULL_, PEAR = 2, APPLE = 1, POMME = 1 };
BOOST_DESCRIBE_ENUM(EFruit, BAD, NULL_, PEAR, APPLE, POMME)

struct Orchard {
    static std::vector<std::string> Names() { return {"apple", "pear"}; }
    static int Count() { return 2; }
    std::vector<std::string> Mine() { return {}; }

    int trees = 0;
};
BOOST_DESCRIBE_STRUCT(Orchard, (), (Names, Count, Mine, trees))

class OrchardSettings : public SerializableWrapper<Orchard> {
    BOOST_DESCRIBE_CLASS(OrchardSettings, (SerializableWrapper<Orchard>), (), (), ())
};
ENGINE_REGISTER(OrchardSettings);

TEST(EnumUtils, ReadsExactNamesAndAnyNumber) {
    EFruit fruit = EFruit::BAD;
    for (const char* junk : {"", "apple", "1.5", "99999999999"}) EXPECT_FALSE(EnumUtils::ToEnum(junk, fruit)) << junk;
    EXPECT_EQ(fruit, EFruit::BAD);
    EXPECT_TRUE(EnumUtils::ToEnum("NULL", fruit) && fruit == EFruit::NULL_);
    EXPECT_TRUE(EnumUtils::ToEnum(42, fruit) && fruit == EFruit(42));
    EXPECT_TRUE(EnumUtils::EnumHasValue<EFruit>("PEAR"));
    EXPECT_FALSE(EnumUtils::EnumHasValue<EFruit>("1"));
    EXPECT_THAT(EnumUtils::CreateValueArray<EFruit>({EFruit::NULL_}),
                ElementsAre(EFruit::APPLE, EFruit::PEAR, EFruit::BAD));
}

TEST(Utils, FormatsIdentifiersSizesAndLabels) {
    const std::pair<std::string, const char*> cases[] = {
        {Utils::MakeSafeIDStr("a b-c_9木😀"), "a_b_c_9___"},
        {Utils::MemSizeToString(1023, "0"), "1023 B"},
        {Utils::MemSizeToString(12, "0.0", 2), "12.0 B "},
        {Utils::MemSizeToString(-1536), "-1.5 KB"},
        {Utils::MemSizeToString(int64_t{1} << 50, "0"), "1024 TB"},
        {Utils::FormatLikeInspectorVariable("_myFieldName"), "My Field Name"},
        {Utils::FormatLikeInspectorVariable("IDCard"), "ID Card"},
        {Utils::FormatLikeInspectorVariable("level2Boss"), "Level2 Boss"},
        {Utils::FormatLikeInspectorVariable("my_Field"), "My_Field"},
        {Utils::FormatLikeInspectorVariable("__"), ""},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Utils, ASolidTextureIsGoneFromAWeakRefOnceDropped) {
    auto texture = Utils::GetSolidTexture(engine::colors::RED, 3, 2);
    NullableWeakRef<engine::Texture> weak;
    weak._pTarget(*texture);
    EXPECT_TRUE(weak._pTarget()->Pixels().At(2, 1) == glm::u8vec4(255, 0, 0, 255));
    texture.reset();
    EXPECT_FALSE(weak._pTarget());
}

TEST(SerializableWrapper, TakesItsRecordFromContent) {
    test::WriteContent("orchard", "{asset: OrchardSettings, _data: {trees: 12}}");
    test::TestEngine game;
    EXPECT_EQ(engine::LoadAsset<OrchardSettings>("orchard")->_pData().trees, 12);
}

TEST(StringSetAttribute, AcceptsOnlyAStaticListOfStrings) {
    const std::type_identity<Orchard> orchard;
    EXPECT_THAT(StringSetAttribute(orchard, "Names")._pStringSet(), ElementsAre("apple", "pear"));
    for (const std::string name : {"Count", "Mine", "Absent"}) {
        EXPECT_THAT([&] { StringSetAttribute(orchard, name); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StartsWith(
                        "[StringSetAttribute] Invalid getStringSetMethod '" + name + "' in type '")));
    }
}

}  // namespace
