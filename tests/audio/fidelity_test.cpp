/*
 * Poses as devices of chosen strength and checks what the fidelity code then does to quality
 * settings, scene objects and materials. The device facts are shared state that the facade scores
 * while it starts, so PoseAs has to come before StartFidelity. StartFidelity spawns the facade and
 * runs the engine until scoring has finished; what a test spawns after that shows its full or its
 * lighter form. Tests that force low fidelity do not depend on the score.
 */
#include "audio/fidelity/fidelity_facade.h"
#include "engine/assets/assets.h"
#include "engine/render/assets/material.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/system/device.h"
#include "engine/system/quality.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

// Writes through a reference to the engine's own facts, so the pose outlasts this call.
void PoseAs(int processors, int memory, int graphicsMemory) {
    device::Facts& facts = device::GetFacts();
    facts.processorCount = processors;
    facts.memoryMegabytes = memory;
    facts.graphics.memoryMegabytes = graphicsMemory;
}

// The fields are pasted between the braces of the component's overrides, so they must be
// comma-separated pairs; an empty string changes nothing. Low fidelity is the state before
// scoring, not a verdict, so the facade is handed out once it has finished. The reference points
// into the game's scene and must not outlive it.
FidelityFacade& StartFidelity(test::TestEngine& game, const std::string& fields = "") {
    game.Spawn("{template: templates/boot/fidelity_facade, components: {FidelityFacade: {" + fields + "}}}");
    FidelityFacade& facade = *FidelityFacade::_pInstance();
    EXPECT_TRUE(facade._pIsLowFidelity()) << "until the device is scored";
    EXPECT_TRUE(game.RunUntil([&] { return facade._pInitialisationState() == InitialisationState::FINISHED; }, 1));
    return facade;
}

/// Which of its two heads a new zombie shows: a weak device gets the lighter one.
std::string ShownZombieHead(test::TestEngine& game) {
    Transform& head = *game.Spawn("template: templates/characters/zombie").GetTransform().Find("Model/Hips/Body/Head");
    std::string shown;
    // Active names are joined, so two active heads give "DetailedPlain" and none gives an empty
    // string; neither can pass for a single head.
    for (const char* name : {"Detailed", "Plain"}) {
        if (head.Find(name)->Owner().IsActive()) shown += name;
    }
    return shown;
}

TEST(Fidelity, ScoresFollowTheReferenceDevices) {
    // Each processor is worth 125, so 6 give 750. Graphics memory is not scored in proportion: 128
    // MB gives 250, yet 512 MB gives 500. The overall score is the plain mean, which for the
    // second row is (750 + 900 + 750) / 3 = 800.
    const struct {
        int processors, memory, graphicsMemory;
        Vec3 scores;
    } cases[] = {{2, 500, 128, {250, 250, 250}},
                 {6, 2800, 768, {750, 900, 750}},
                 {1, 0, 512, {125, 0, 500}},
                 {16, 4500, 1024, {2000, 1500, 1000}}};
    for (const auto& [processors, memory, graphicsMemory, scores] : cases) {
        PoseAs(processors, memory, graphicsMemory);
        DeviceAnalyser analyser;
        analyser.CalculateScores();
        EXPECT_THAT(Vec3(analyser._pProcessorScore(), analyser._pRAMScore(), analyser._pGraphicsRAMScore()),
                    test::Near(scores));
        EXPECT_FLOAT_EQ(analyser._pOverallScore(), (scores.x + scores.y + scores.z) / 3);
    }
}

TEST(Fidelity, ADeviceAtTheThresholdKeepsEverything) {
    test::TestEngine game;
    PoseAs(6, 2500, 768);
    EXPECT_FALSE(StartFidelity(game)._pIsLowFidelity());
    EXPECT_EQ(quality::CurrentLevel().name, "High");
    EXPECT_EQ(quality::TargetFrameRate(), 60);
    EXPECT_NE(quality::VerticalSyncCount(), 0);
    EXPECT_EQ(quality::MultisampleCount(), 4);
    EXPECT_TRUE(game.Spawn("components: {DeactivateOnLowFidelity: }").IsActive());
    EXPECT_EQ(ShownZombieHead(game), "Detailed");
}

TEST(Fidelity, ADeviceJustBelowItIsLightened) {
    test::TestEngine game;
    // One megabyte less than in the test above is enough to tip the device into low fidelity.
    PoseAs(6, 2499, 768);
    FidelityFacade& facade = StartFidelity(game, "lowFidelityCameraFarClip: 120");
    EXPECT_EQ(quality::CurrentLevel().name, "Low");
    EXPECT_EQ(quality::VerticalSyncCount(), 0);
    EXPECT_EQ(quality::MultisampleCount(), 1) << "the game's own settings apply the level whole";
    EXPECT_EQ(ShownZombieHead(game), "Plain");
    auto& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    facade.ApplyCameraSettings(camera);
    EXPECT_EQ(camera.FarClip(), 120);

    EXPECT_FALSE(game.Spawn("components: {DeactivateOnLowFidelity: }").IsActive());
    // The null entry in the list must be passed over, and the renderer after it still disabled.
    // Rough starts inactive, so finding it by name shows that the swap switched it on.
    SceneObject& prop = game.Spawn(R"(
components:
  MeshRenderer:
  DeactivateOnLowFidelity: {components: [~, ".:MeshRenderer"]}
  SwapGameObjectOnLowFidelity: {originalGO: Fine, lowFiGO: Rough}
children: [{name: Fine}, {name: Rough, active: false}])");
    EXPECT_FALSE(prop.GetComponent<Renderer>()->IsEnabled());
    EXPECT_TRUE(!FindByName("Fine") && FindByName("Rough"));
}

TEST(Fidelity, AnUnknownQualityLevelIsReportedAndTheRestApplied) {
    test::TestEngine game;
    // A strong device, so low fidelity comes from the forced flag and not from the score.
    PoseAs(16, 8000, 4096);
    StartFidelity(game, "isForceLowFidelity: true, lowFidelityQuality: Potato");
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre("[FidelityFacade] Failed to find quality settings: Potato"));
    EXPECT_EQ(quality::VerticalSyncCount(), 0);
}

TEST(Fidelity, MaterialsAreSwappedDirectlyOrThroughTheTable) {
    test::WriteContent("m", "{asset: Material, entries: {a: {}, b: {}, c: {}, cheapA: {}, cheapB: {}, flat: {}}}");
    // Material a has two rows and the first one, cheapA, wins. Material c has no row and keeps its
    // look.
    test::WriteContent("resources/LowFidelityMaterialLookUp",
                       "{asset: LowFidelityMaterialLookUp, rows: [[m#a, m#cheapA], [m#a, m#flat], [m#b, m#cheapB]]}");
    test::TestEngine game;
    StartFidelity(game, "isForceLowFidelity: true");
    // Names are expected in the order root, B, C. Without affectChildren just the root changes. A
    // given lowFiMaterial takes the place of the table, and specificNormalMaterial limits the swap
    // to renderers that show that material.
    const std::pair<std::string, std::string> cases[] = {
        {"lowFiMaterial: m#flat", "m#flat m#b m#c "},
        {"affectChildren: true, lowFiMaterial: m#flat, specificNormalMaterial: m#c", "m#a m#b m#flat "},
        {"affectChildren: true", "m#cheapA m#cheapB m#c "},
        {"affectChildren: true, specificNormalMaterial: m#b", "m#a m#cheapB m#c "}};
    for (const auto& [fields, expected] : cases) {
        SceneObject& root =
            game.Spawn("components: {MeshRenderer: {material: m#a}, LowFidelityMaterialSwap: {" + fields + R"(}}
children:
  - {name: Bare, children: [{name: B, components: {MeshRenderer: {material: m#b}}}]}
  - {name: C, components: {MeshRenderer: {material: m#c}}})");
        std::string materials;
        for (const auto& each : root.GetComponentsInChildren<Renderer>())
            materials += each->SharedMaterial()->Name() + " ";
        EXPECT_EQ(materials, expected) << fields;
    }
}

}  // namespace
