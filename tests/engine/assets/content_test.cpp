/*
 * Tests how content files turn into objects, assets and records, and what is reported when they
 * cannot. Small described types take the place of a game's own: components and assets are named in
 * YAML, and the plain records are values inside them. Most tests write YAML, load it by name under
 * a TestEngine, then compare fields or take the logged errors. Tests that raise a quit signal or
 * give up rights do so in a separate process, away from the tests after them. The last one checks
 * the JSON form of the same records.
 */
#include <chrono>
#include <csignal>
#include <functional>
#include <limits>

#include "engine/assets/assets.h"

#include <yaml-cpp/yaml.h>

#include <grp.h>
#include <unistd.h>

#include <system_error>

#include "engine/math/color.h"
#include "engine/reflection/record_json.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/bound_call.h"
#include "engine/scene/scene_bundle.h"
#include "engine/system/paths.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using test::WriteContent;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Content gives a value by its name, but JSON writes its number: ROPE is 2 there, so the order of
// the enumerators counts.
enum class Cargo { NULL_, WOOD, ROPE };
BOOST_DESCRIBE_ENUM(Cargo, NULL_, WOOD, ROPE)

struct Load {
    Cargo cargo = Cargo::NULL_;
    float weight = 0;
    Ref<Transform> hook;
};
// The order here matters: a bare list fills the fields in turn, so [WOOD, 1.5, /Arm/Hook] sets
// cargo, weight and hook. JSON keeps the same order but leaves the hook out.
BOOST_DESCRIBE_STRUCT(Load, (), (cargo, weight, hook))

struct Manifest {
    std::string title;
    bool isSigned = false;
    std::vector<std::shared_ptr<Load>> loads;
};
BOOST_DESCRIBE_STRUCT(Manifest, (), (title, isSigned, loads))

struct CranePaint : Asset {
    Color color;
};
BOOST_DESCRIBE_STRUCT(CranePaint, (), (color))
ENGINE_REGISTER(CranePaint);

// Content names a member without its leading underscore: `height: 2` fills _height. Raise is
// described beside the fields so that a BoundCall can find it by name.
struct TestCrane : Component {
    void Raise(int height) { _height += height; }

    int _height = 0;
    Manifest _manifest;
    Ref<TestCrane> _other;
    Ref<CranePaint> _paint;
    // Written as {call: Raise, argument: 10}, with no target: invoking it calls Raise on the crane
    // that holds it.
    BoundCall _onPull;

    BOOST_DESCRIBE_CLASS(TestCrane, (Component), (Raise, _height, _manifest, _other, _paint, _onPull), (), ())
};
ENGINE_REGISTER(TestCrane);

/// Runs out of memory as it is read.
struct GreedyPaint : Asset {
    void OnLoaded() override { throw std::bad_alloc(); }
};
BOOST_DESCRIBE_STRUCT(GreedyPaint, (), ())
ENGINE_REGISTER(GreedyPaint);

/// Runs out of memory as it is made.
struct GreedyCrane : Component {
    // Fails before there is a component to read into, and the error names just the scene.
    // GreedyPaint fails later, in OnLoaded, and its error gives the file and line.
    GreedyCrane() { throw std::bad_alloc(); }
    BOOST_DESCRIBE_CLASS(GreedyCrane, (Component), (), (), ())
};
ENGINE_REGISTER(GreedyCrane);

struct PaintBox : Component {
    std::vector<Ref<CranePaint>> _paints;
    BOOST_DESCRIBE_CLASS(PaintBox, (Component), (), (), (_paints))
};
ENGINE_REGISTER(PaintBox);

/// Asks the game to quit as a quit signal does, once so many of it have been made, or read.
struct Tripwire : Component {
    Tripwire() {
        // The count goes up before it is compared, so the object whose number equals madeTrip
        // raises the signal itself. The first count is 1, so a trip left at 0 does not fire.
        if (++made == madeTrip) std::raise(SIGTERM);
    }
    void ReadContent(const ContentNode&, ContentReader&) {
        if (++read == readTrip) std::raise(SIGTERM);
    }

    // Shared by all Tripwires in the process, so a test that expects exact counts needs a process
    // where none were made before.
    static inline int made = 0;
    static inline int read = 0;
    static inline int madeTrip = 0;
    static inline int readTrip = 0;
    BOOST_DESCRIBE_CLASS(Tripwire, (Component), (), (), ())
};
ENGINE_REGISTER(Tripwire);

// The hook's path starts with /, which means the root of this file's own tree wherever the crane
// is placed. The paint is an asset written in place, not named.
constexpr const char* CRANE = R"(
components:
  TestCrane:
    height: 2
    manifest: {title: Plain, loads: [[WOOD, 1.5, /Arm/Hook]]}
    paint: {color: ["#ff0000", 0.5]}
    onPull: {call: Raise, argument: 10}
children:
  - {name: Arm, children: [{name: Hook}]}
)";

TEST(Content, EveryFileLoads) {
    test::TestEngine game;
    const std::vector<std::string> names = ListContent("");
    ASSERT_THAT(names, testing::Contains("scenes/Boot"));
    for (const std::string& name : names) {
        const bool isShipped = std::filesystem::exists(paths::Content() / (name + ".yaml"));
        EXPECT_TRUE(!isShipped || CheckContent(name)) << name;
    }
}

/// Whether the node holds what yaml-cpp's own tree of the file holds, each value written at the same line: the key's,
/// for a map's value.
void ExpectAsParsed(const ContentNode& node, const YAML::Node& yaml, const std::string& file, int line) {
    // yaml-cpp counts lines from 0 and ContentNode from 1, hence the + 1 in the calls below. A
    // failed ASSERT leaves just this call; the caller still goes on to the next item.
    ASSERT_EQ(node.Location(), fmt::format("{}:{}", file, line));
    // A key with nothing after it is null to yaml-cpp and must be a node that tests false, with no
    // kind or items left to compare.
    if (yaml.IsNull()) {
        EXPECT_FALSE(node) << node.Location();
        return;
    }
    ASSERT_EQ(node.IsScalar(), yaml.IsScalar()) << node.Location();
    ASSERT_EQ(node.IsList(), yaml.IsSequence()) << node.Location();
    ASSERT_EQ(node.IsMap(), yaml.IsMap()) << node.Location();
    if (yaml.IsScalar()) {
        EXPECT_EQ(node.Text(), yaml.Scalar()) << node.Location();
        return;
    }
    // The loop below moves two iterators but checks one for the end, so the sizes must be known to
    // match first.
    ASSERT_EQ(node.Items().size(), yaml.size()) << node.Location();
    auto item = node.Items().begin();
    for (auto entry = yaml.begin(); entry != yaml.end(); ++entry, ++item) {
        if (yaml.IsMap()) {
            ASSERT_EQ(item->Key(), entry->first.Scalar()) << node.Location();
            ASSERT_EQ(&node[item->Key()], &*item) << "looked up by its key, at " << item->Location();
            ExpectAsParsed(*item, entry->second, file, entry->first.Mark().line + 1);
        } else {
            ExpectAsParsed(*item, *entry, file, entry->Mark().line + 1);
        }
    }
}

TEST(Content, EachFileReadsAsTheYamlParserHasIt) {
    test::TestEngine game;
    int files = 0;
    for (const std::string& name : ListContent("")) {
        const fs::path file = paths::Content() / (name + ".yaml");
        if (!fs::exists(file)) continue;
        SCOPED_TRACE(name);
        ExpectAsParsed(ContentNode::ParseFile(file), YAML::LoadFile(file), file, 1);
        ++files;
    }
    EXPECT_GT(files, 100);
}

/// A large map finds its keys through an index, as it is read and after.
TEST(Content, ALargeMapFindsEachKeyAndRefusesOneGivenTwice) {
    test::TestEngine game;
    constexpr int KEYS = 20'000;
    std::string text;
    for (int i = 0; i < KEYS; ++i) text += fmt::format("key{}: {}\n", i, i);
    WriteContent("keys", text);
    const ContentNode& map = LoadContent("keys");
    int found = 0;
    for (int i = 0; i < KEYS; ++i) found += map[fmt::format("key{}", i)].Text() == std::to_string(i);
    EXPECT_EQ(found, KEYS);
    EXPECT_FALSE(map["key20000"]);

    WriteContent("twice", text + "key17: again\n");
    try {
        LoadContent("twice");
        ADD_FAILURE() << "a key given twice was read";
    } catch (const ContentError& mistake) {
        EXPECT_THAT(mistake.what(), AllOf(HasSubstr("twice.yaml:20001:"), HasSubstr("'key17' is given twice")));
    }
}

TEST(Content, ManyAssetsWrittenInPlaceAreEachReadAsWritten) {
    test::TestEngine game;
    constexpr int PAINTS = 5'000;
    std::string paints = "components:\n  PaintBox:\n    paints:\n";
    // The alpha goes 0, 1, 0, 1, so a paint that took its neighbour's value would show. Both
    // numbers are exact as floats, which is why the test can compare with ==.
    for (int i = 0; i < PAINTS; ++i) paints += fmt::format("      - {{color: ['#ff0000', {}]}}\n", i % 2);
    WriteContent("paints", paints);
    const Ref<SceneObject> box = LoadTemplate("paints");
    ASSERT_TRUE(box);
    const auto& read = box->GetComponent<PaintBox>()->_paints;
    ASSERT_EQ(read.size(), PAINTS);
    int asWritten = 0;
    for (int i = 0; i < PAINTS; ++i) asWritten += read[i] && read[i]->color.a == static_cast<float>(i % 2);
    EXPECT_EQ(asWritten, PAINTS);
}

TEST(Content, AQuitStopsALoadAtOnceWhetherItIsMakingObjectsOrReadingThem) {
    constexpr int OBJECTS = 20'000;
    std::string scene = "objects:\n";
    for (int i = 0; i < OBJECTS; ++i) scene += fmt::format("  - {{name: Wire{}, components: {{Tripwire: }}}}\n", i);
    WriteContent("scenes/Wires", scene);
    for (const bool isWhileReading : {false, true}) {
        // The expected 100 needs counts that start at zero, and the quit must not reach later
        // tests, so each of the two runs has its own process.
        test::InNewProcess([isWhileReading] {
            (isWhileReading ? Tripwire::readTrip : Tripwire::madeTrip) = 100;
            test::TestEngine game;
            const SceneLoad load = LoadSceneAsync("Wires");
            game.Step(2);
            ASSERT_TRUE(IsQuitRequested());
            EXPECT_FALSE(load.HasSucceeded());
            // The one in hand is the last.
            EXPECT_EQ(isWhileReading ? Tripwire::read : Tripwire::made, 100);
            EXPECT_NE(ActiveSceneName(), "Wires");
            EXPECT_EQ(ObjectCount(), 0) << "what was made of the scene is gone";
            game->Quit();
        });
    }
}

TEST(Content, NestedTemplatesTakeOverridesAndResolvePathsInTheirOwnFile) {
    WriteContent("crane", CRANE);
    test::TestEngine game;
    // A path is resolved by the file that writes it: /Right starts at the yard, while the crane's
    // own /Arm/Hook starts at each placed crane. $crane means the template itself and not an
    // instance of it. An override reaches a child inside the template by its path.
    Transform& yard = game.Spawn(R"(
children:
  - {template: crane, name: Left, components: {TestCrane: {height: 5, other: /Right}}}
  - template: crane
    name: Right
    components: {TestCrane: {other: $crane}}
    overrides: {Arm/Hook: {position: [0, 3, 0], active: false}}
)")
                          .GetTransform();

    const auto left = yard.Find("Left")->GetComponent<TestCrane>();
    const auto right = yard.Find("Right")->GetComponent<TestCrane>();
    EXPECT_EQ(left->_other, right);
    EXPECT_TRUE(right->_other->Owner().IsTemplate());
    EXPECT_EQ(left->_manifest.title, "Plain");
    EXPECT_EQ(left->_paint, right->_paint);
    EXPECT_EQ(left->_paint->color, colors::RED.WithAlpha(0.5f));

    const Ref<Transform> hook = right->_manifest.loads.at(0)->hook;
    EXPECT_EQ(hook, yard.Find("Right/Arm/Hook"));
    EXPECT_EQ(hook->Position(), Vec3(0, 3, 0));
    EXPECT_FALSE(hook->Owner().IsActive());

    // Left starts at the overridden 5 and the call adds its argument 10, giving 15. Right keeps
    // the template's 2.
    left->_onPull.Invoke();
    EXPECT_EQ(left->_height, 15);
    EXPECT_EQ(right->_height, 2);
}

TEST(Content, ACopySharesNoRecordWithItsSourceAndIsPlacedAsAsked) {
    test::TestEngine game;
    const auto source = game.Spawn(CRANE).GetComponent<TestCrane>();
    source->_other = game.Spawn(CRANE).GetComponent<TestCrane>();
    Transform& parent = game.Spawn("{position: [10, 0, 0]}").GetTransform();

    const Ref<TestCrane> copy = Instantiate(*source, {.parent = parent, .position = Vec3(11, 0, 0)});
    // Loads are held by shared_ptr, so copying the pointers alone would change the source's weight
    // here too.
    copy->_manifest.loads[0]->weight = 99;
    EXPECT_EQ(source->_manifest.loads[0]->weight, 1.5f);
    EXPECT_EQ(copy->_other, source->_other);
    // The position asked for is in world space: x = 11 under a parent at x = 10 leaves a local x
    // of 1, which is RIGHT.
    EXPECT_EQ(copy->GetTransform().LocalPosition(), RIGHT);
}

TEST(Content, AMistakeGivesOneErrorWithFileLineAndName) {
    struct Case {
        const char* secondLine;
        const char* named;
    };
    const Case cases[] = {
        {"children: [a, b}", "flow"},
        {"name: Again", "'name' is given twice"},
        {"colour: red", "colour"},
        {"position: [1, 2]", "position"},
        {"components: {Winch: }", "Winch"},
        {"components: {TestCrane: {width: 1}}", "width"},
        {"components: {TestCrane: {height: tall}}", "tall"},
        {"components: {TestCrane: {manifest: {loads: [[GOLD]]}}}", "GOLD"},
        {"components: {TestCrane: {other: Nowhere}}", "Nowhere"},
        {"components: {TestCrane: {other: $absent}}", "absent"},
        {"components: {TestCrane: {paint: {color: no_such_colour}}}", "no_such_colour"},
        {"components: {TestCrane: {onPull: Lower}}", "Lower"},
        {"overrides: {Arm: {active: false}}", "Arm"},
        {"children: [{template: NAME}]", "contains itself"},
    };
    test::TestEngine game;
    for (const Case& each : cases) {
        const std::string name = fmt::format("bad{}", &each - cases);
        std::string line = each.secondLine;
        // Just the last entry holds NAME. It becomes bad13, the file's own name, so the template
        // lists itself as a child.
        if (const auto self = line.find("NAME"); self != std::string::npos) line.replace(self, 4, name);
        WriteContent(name, "name: Bad\n" + line);
        EXPECT_FALSE(LoadTemplate(name)) << line;
        // ElementsAre with one matcher also fails on a second error, so one mistake may not set
        // off others.
        EXPECT_THAT(game.TakeErrors(), ElementsAre(AllOf(HasSubstr(name + ".yaml:2:"), HasSubstr(each.named))));
    }
}

TEST(Content, AnyOtherFailureOfALoadIsToldWithWhatWasBeingLoaded) {
    WriteContent("greedy", "asset: GreedyPaint");
    WriteContent("scenes/Greedy", "objects: [{components: {GreedyCrane: }}]");
    test::TestEngine game;
    EXPECT_FALSE(LoadAsset<GreedyPaint>("greedy"));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(testing::EndsWith("greedy.yaml:1: there is not enough memory to load it")));
    std::string mistake;
    EXPECT_FALSE(LoadScene("Greedy", LoadMode::SINGLE, &mistake));
    EXPECT_EQ(mistake, "the scene Greedy: there is not enough memory to load it");
    EXPECT_THAT(game.TakeErrors(), ElementsAre(mistake));
}

TEST(Content, ABadSceneLeavesTheOldOneAndAResourceMayBeAbsent) {
    WriteContent("scenes/Bad", "objects: [{components: {Winch: }}]");
    WriteContent("resources/Crane", CRANE);
    test::TestEngine game;
    // A SINGLE load that succeeds would take this object away with its scene; after a failed one
    // the reference must still be good.
    const Ref<SceneObject> old = SceneObject::Create("Old");
    std::string mistake;
    EXPECT_FALSE(LoadScene("Bad", LoadMode::SINGLE, &mistake));
    EXPECT_TRUE(old);
    EXPECT_THAT(mistake, HasSubstr("Bad.yaml:1:"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(mistake));
    EXPECT_EQ(LoadResource<TestCrane>("Crane")->_height, 2);
    EXPECT_FALSE(LoadResource<TestCrane>("Absent"));
}

/// The player's rights, which permission bits stop: root gives them up, in a process that then ends unsaved.
void BecomeAPlayer() {
    constexpr uid_t NOBODY = 65534;
    // The order matters: after setuid the process no longer has the right to change its groups.
    // Anyone but root stops at the first test and stays the same user. As || ends at the first
    // failure, errno is still that call's when it is thrown.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
        throw std::system_error(errno, std::generic_category(), "Cannot give up root");
    }
}

TEST(Content, AFileThatIsThereButCannotBeReadIsSaidToBeSoAndNotToBeMissing) {
    WriteContent("scenes/Shut", "objects: []");
    WriteContent("scenes/Closed/Inside", "objects: []");
    const fs::path content = test::DataFolder().parent_path() / "content";
    // Reached as a player reaches an install, up to what is shut.
    for (const fs::path& folder : {content.parent_path(), content, content / "scenes"}) {
        // The reader may be another user than the owner and must be able to pass through these
        // folders. Otherwise access would be denied at one of them, and not at the path the
        // message is expected to name.
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    }
    // Its owner's alone; a player who owns them, too, is shut out of them.
    const fs::perms owners = geteuid() == 0 ? fs::perms::owner_all : fs::perms::none;
    // Run as root, the file becomes 0600 and the folder 0700; run by another user, both become
    // 0000.
    fs::permissions(content / "scenes/Shut.yaml", owners & ~fs::perms::owner_exec);
    fs::permissions(content / "scenes/Closed", owners);
    test::InNewProcess([&] {
        test::TestEngine game;
        BecomeAPlayer();
        // A shut file is reported at its own path, but a file inside a shut folder is reported at
        // the folder, where the search was stopped.
        for (const auto& [scene, at] :
             {std::pair{"Shut", content / "scenes/Shut.yaml"}, std::pair{"Closed/Inside", content / "scenes/Closed"}}) {
            std::string mistake;
            EXPECT_FALSE(LoadScene(scene, LoadMode::SINGLE, &mistake));
            EXPECT_THAT(mistake, HasSubstr(fmt::format("'scenes/{}.yaml' cannot be read by this user: Permission "
                                                       "denied at {}",
                                                       scene, at.string())));
            EXPECT_THAT(DamagedContentReason(mistake),
                        AllOf(HasSubstr("The game's content cannot be read"), HasSubstr("umask 077"),
                              testing::Not(HasSubstr("missing or damaged"))));
            game.TakeErrors();
        }
        std::string mistake;
        EXPECT_FALSE(LoadScene("Nowhere", LoadMode::SINGLE, &mistake));
        EXPECT_THAT(mistake, HasSubstr("there is no file 'scenes/Nowhere.yaml'"));
        EXPECT_THAT(DamagedContentReason(mistake), HasSubstr("missing or damaged"));
        game.TakeErrors();
        // _exit flushes no stdio buffers and runs no exit handlers, so failures already printed
        // could be lost without this. The exit status tells the waiting process how the checks
        // went.
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);  // The store is not the player's to save.
    });
    fs::permissions(content / "scenes/Closed", fs::perms::owner_all);  // For the scratch folder to be removed.
}

TEST(Content, ABundleLoadedAgainAndAgainHoldsWhatItWritesOnce) {
    test::TestEngine game;
    const auto load = [&](std::string_view color) {
        const std::string text = fmt::format(
            "objects: [{{components: {{ModelRenderer: {{model: {{parts: [{{box: [1, 1, 1]}}]}}, material: {{color: "
            "{}}}}}}}}}]",
            color);
        const SceneLoad loading =
            SceneBundle::Read(text, "downloads/Yard.assetbundle")->LoadAsync("Yard", LoadMode::SINGLE);
        game.Step(2);
        EXPECT_TRUE(loading.IsDone() && loading.HasSucceeded());
    };
    load("red");
    // Counted after the first load, so what that one brings in is part of the baseline and the 49
    // loads that follow must add nothing.
    const std::size_t assets = LoadedAssets().size();
    const int objects = LiveObjectCount();
    for (int i = 1; i < 50; ++i) load("red");
    EXPECT_EQ(LoadedAssets().size(), assets);
    EXPECT_EQ(LiveObjectCount(), objects);

    load("blue");
    // The unchanged model is found again, the red material still counts, and the blue one is new:
    // one more in all.
    EXPECT_EQ(LoadedAssets().size(), assets + 1) << "the bundle's new material";
}

TEST(RecordJson, RoundTripsAndRefusesWhatDoesNotFit) {
    Manifest written{"A \"quote\"", true, {std::make_shared<Load>(Load{Cargo::ROPE, 0.1f}), nullptr}};
    const std::string json = ToJson(ViewOf(written));
    EXPECT_EQ(json, R"({"title":"A \"quote\"","isSigned":true,"loads":[{"cargo":2,"weight":0.1},null]})");

    Manifest read;
    ASSERT_TRUE(FromJson(json, ViewOf(read)));
    // An unknown key is accepted and changes nothing: the comparison below still expects the first
    // JSON.
    ASSERT_TRUE(FromJson(R"({"unknown":1})", ViewOf(read)));
    EXPECT_EQ(ToJson(ViewOf(read)), json);
    // In turn: no text, an object cut short, a list in place of an object, a number for a string,
    // and a number too large for the enum.
    for (const char* bad : {"", "{", "[]", R"({"title":1})", R"({"loads":[{"cargo":1e30}]})"}) {
        EXPECT_FALSE(FromJson(bad, ViewOf(read))) << bad;
    }
}

}  // namespace
