/*
 * Tests the text scrambler and the form encryption built on it. BasicEncryption works either at
 * once or as a job spread over frames, one job at a time, and FormDataEncryption applies it to the
 * form fields flagged for it, singly or folded into one. The tests fix the exact format, then
 * check that texts and forms come back whole, even with overlapping jobs or damaged input.
 */
#include "engine/text/unicode.h"
#include "storage/scrambling/form_data_encryption.h"
#include "support/mutator.h"
#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Form = std::vector<FormDataEntry>;

const std::string KEY = "abcdefghijklmnop";

class Scrambling : public testing::Test {
protected:
    Scrambling() {
        // Used where a call passes no key. The addend also enters the worked example below.
        test::WriteContent("resources/BasicEncryptionSettings",
                           "{asset: BasicEncryptionSettings, keyDefault: ponmlkjihgfedcba, addend: 1}");
    }

    test::TestEngine game;
};

// The text is taken backwards: B is 0x42 plus place 0 plus addend 1, A is 0x41 plus place 1 plus
// 1, so both give 0043. Each hex digit then becomes the key's letter at that index: 0 is a, 3 is
// d, 4 is e. The fillers may be any letter of the key.
TEST_F(Scrambling, KeepsToTheFormatThatServersRead) {
    // "BA" with its places and the addend is 0043 0043; with fillers 00?430?043, which is then reversed.
    EXPECT_THAT(BasicEncryption::EncryptImmediateFast("AB", KEY), testing::MatchesRegex("dea[a-p]ade[a-p]aa"));
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("deapadebaa", KEY), "AB");
    // A letter outside the key or a missing character gives an empty result.
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("deapadebaz", KEY), "");
    EXPECT_EQ(BasicEncryption::DecryptImmediateFast("deapadeba", KEY), "");

    // One letter short, one too many, a capital, and a repeated letter: a key needs sixteen
    // different small letters.
    for (const std::string bad : {"abcdefghijklmno", "abcdefghijklmnopq", "Abcdefghijklmnop", "abcdefghijklmnoa"}) {
        EXPECT_EQ(BasicEncryption::EncryptImmediateFast("AB", bad), "") << bad;
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("key")));
    }
}

TEST_F(Scrambling, JobsSpreadOverFramesOneAtATime) {
    const std::string plain = std::string(500, 'x') + "é木🌊";
    BasicEncryption& scrambler = BasicEncryption::Instance();
    std::string result, refused;
    scrambler.encrypt(plain, [&](const std::string& scrambled) {
        // Starting the next job inside the callback works because the scrambler is free again by
        // then.
        scrambler.decrypt(scrambled, [&](const std::string& text) { result = text; });
    });
    game.Step(20);
    // A refused job still calls back, at once and with its input unchanged.
    scrambler.decrypt("late", [&](const std::string& text) { refused = text; });
    EXPECT_EQ(refused, "late");
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[BasicEncryption] Can not decrypt because busy!"));
    ASSERT_TRUE(game.RunUntil([&] { return !scrambler.IsBusy(); }));
    EXPECT_EQ(result, plain);
}

TEST_F(Scrambling, OverlappingPassesLeaveNoFlaggedFieldPlain) {
    const Form plain{{"open", "1", false}, {"long", std::string(300, 'x'), true}, {"empty", "", true}};
    int completed = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const auto request = std::make_shared<DownloadRequest>();
        request->formData = plain;
        FormDataEncryption(request, [&](DownloadRequest& done) {
            EXPECT_EQ(done.formData[0], plain[0]);
            FormDataEncryption::DecryptImmediate(done.formData);
            EXPECT_EQ(done.formData, plain);
            ++completed;
        });
    }
    // No frame has run yet, so one of the two passes finished without waiting; the other needs the
    // frames below.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(game.RunUntil([&] { return completed == 2; }));
}

TEST_F(Scrambling, FlaggedFieldsFoldIntoOneAndBack) {
    // The value of a holds '&', '=' and '+', which must not be taken for separators when the
    // fields are folded together.
    const FormDataEntry a{"a", "1 &=+", true}, b{"b", "2", false}, c{"c", "", true};
    Form form{a, b, c};
    FormDataEncryption::EncryptImmediate(form, KEY, "all");
    ASSERT_THAT(form, ElementsAre(b, testing::Field(&FormDataEntry::key, "all")));
    FormDataEncryption::DecryptImmediate(form, KEY, "all");
    // The unfolded fields follow the plain one, in their old order and flagged again.
    EXPECT_THAT(form, ElementsAre(b, a, c));
}

TEST_F(Scrambling, FuzzedTextsComeBackAndUnscrambleSafely) {
    const std::string query = "a=1%20&b=&c=木🌊&";
    test::Fuzz({query, BasicEncryption::EncryptImmediateFast(query)}, [](const std::string& text) {
        const std::string scrambled = BasicEncryption::EncryptImmediateFast(text);
        // Mutated bytes need not be valid UTF-8, so the expected text makes the same trip through
        // UTF-16.
        EXPECT_EQ(BasicEncryption::DecryptImmediateFast(scrambled), engine::ToUtf8(engine::ToUtf16(text)));
        for (const std::string& carried : {text, scrambled}) {
            Form form{{"all", carried, false}};
            FormDataEncryption::DecryptImmediate(form, {}, "all");
            // The field goes in unflagged, so it must have been replaced by flagged ones or
            // dropped; an empty form passes too.
            EXPECT_TRUE(std::ranges::all_of(form, &FormDataEntry::doEncrypt));
        }
    });
}

}  // namespace
