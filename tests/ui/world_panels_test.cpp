// Price panels, badges and bubbles that hang in the world, seen through the game's follow camera.
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/world_canvas_walk.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"
#include "support/toucher.h"
#include "ui/input/joystick_fader.h"

namespace {

using namespace engine;

/// One kind of panel or bubble: the template that holds it, and its canvas within.
struct Kind {
    const char* name;
    const char* yaml;
    const char* canvas;
};

const Kind KINDS[] = {
    {"the claw tile's price", "template: templates/tiles/claw", "Locked/Panel/Canvas/Card"},
    {"the SOS tile's price", "template: templates/tiles/beacon", "Locked/Panel/Canvas/Card"},
    {"the beacon's repair bill", "template: templates/tiles/beacon", "Built/Bill"},
    {"a slot's price", "template: templates/tiles/slot", "Locked/Panel/Canvas/Card"},
    {"the level-locked badge", "template: templates/tiles/home/badge", "Panel/Canvas/Card"},
    {"the JUMP bubble", "template: templates/tutorial", "JumpIcon/WorldCanvas"},
    {"the HELP! bubble", "template: templates/characters/helper", "Help"},
    {"a scared helper's bubble", "template: templates/characters/helper", "Scared/Speech"},
    {"a helper's work dial", "template: templates/characters/helper", "Progress"},
};

enum class Edge { LEFT, RIGHT, BOTTOM, TOP };

class WorldPanels : public testing::Test {
protected:
    WorldPanels() {
        // Where the follow camera stands from the player, and what it looks at.
        camera = game.Spawn(
                         "{position: [0, 27, -22], rotation: [47.8, 0, 0], "
                         "components: {Camera: {fieldOfView: 55, nearClip: 2, farClip: 240}}}")
                     .GetComponent<Camera>();
    }
    ~WorldPanels() override {
        screen::SetSafeInsets(0, 0, 0, 0);
        screen::SetSize(screen::DEFAULT_SIZE);
    }

    /// Spawns the kind with its canvas shown, and returns the canvas.
    Canvas& Show(const Kind& kind) {
        SceneObject& root = game.Spawn(kind.yaml);
        const Ref<Transform> canvas = root.GetTransform().Find(kind.canvas);
        for (Ref<Transform> node = canvas; node; node = node->Parent()) {
            node->Owner().SetActive(true);
            if (const auto group = node->Owner().GetComponent<CanvasGroup>()) group->SetAlpha(1);
        }
        game.Run(1);
        return *canvas->Owner().GetComponent<Canvas>();
    }

    /// Moves the canvas's owner so that the canvas's origin lies at that pixel, at the depth it had.
    void PutOriginAt(Canvas& canvas, Vec2 pixel) {
        Transform& root = canvas.GetTransform().Root();
        const Vec3 offset = canvas.GetTransform().Position() - root.Position();
        const float depth = camera->WorldToScreen(canvas.GetTransform().Position()).z;
        root.SetPosition(camera->ScreenToWorld({pixel, depth}) - offset);
        game.Step();
    }

    test::TestEngine game;
    Ref<Camera> camera;
};

Vec2 Clamped(Vec2 point, const Rect& area) {
    return glm::clamp(point, area.Min(), area.Max());
}

/// A point that lies `beyond` outside the area's edge, half way along it.
Vec2 OnEdge(Edge edge, const Rect& area, float beyond) {
    const Vec2 centre = area.Center();
    switch (edge) {
        case Edge::LEFT: return {area.x - beyond, centre.y};
        case Edge::RIGHT: return {area.Max().x + beyond, centre.y};
        case Edge::BOTTOM: return {centre.x, area.y - beyond};
        case Edge::TOP: return {centre.x, area.Max().y + beyond};
    }
    return centre;
}

bool Holds(const Rect& area, const Rect& rect) {
    return rect.x >= area.x && rect.y >= area.y && rect.Max().x <= area.Max().x && rect.Max().y <= area.Max().y;
}

TEST_F(WorldPanels, StayWholeInTheSafeAreaWithTheirOriginAtOrPastAnyEdge) {
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        screen::SetSize(size);
        screen::SetSafeInsets(10, 24, 10, 66);
        const Rect area = screen::SafeArea();
        for (const Kind& kind : KINDS) {
            Canvas& canvas = Show(kind);
            ASSERT_TRUE(canvas.KeepsOnScreen()) << kind.name;
            PutOriginAt(canvas, area.Center());
            const std::optional<Rect> atCentre = DrawnScreenRect(canvas, *camera);
            ASSERT_TRUE(atCentre) << kind.name;
            for (const Edge edge : {Edge::LEFT, Edge::RIGHT, Edge::BOTTOM, Edge::TOP}) {
                const bool isAcross = edge == Edge::LEFT || edge == Edge::RIGHT;
                const float ownSize = isAcross ? atCentre->width : atCentre->height;
                for (const float beyond : {0.0f, ownSize / 2}) {
                    const Vec2 origin = OnEdge(edge, area, beyond);
                    PutOriginAt(canvas, origin);
                    const std::optional<Rect> rect = DrawnScreenRect(canvas, *camera);
                    const std::string where =
                        fmt::format("{} at {}x{}, edge {}, {} px out", kind.name, size.x, size.y, int(edge), beyond);
                    ASSERT_TRUE(rect) << where;
                    EXPECT_TRUE(Holds(area, *rect))
                        << where << ": " << rect->x << " " << rect->y << " " << rect->width << " " << rect->height;
                    // It still stands by what it belongs to: its origin is no farther from it than its size.
                    const Vec2 nearest = Clamped(origin, *rect);
                    EXPECT_LE(glm::distance(nearest, origin), ownSize + 1) << where;
                }
                // Far out, it fades away instead of crowding the edge.
                PutOriginAt(canvas, OnEdge(edge, area, ownSize * 2));
                EXPECT_FALSE(DrawnScreenRect(canvas, *camera)) << kind.name << " far out at edge " << int(edge);
            }
            Destroy(canvas.GetTransform().Root().Owner());
        }
    }
}

TEST_F(WorldPanels, KeepClearOfTheScreensBarsAndMarkersAtAnyEdge) {
    // A bar across the top, as the counters and the goal are, and a marker at the middle of each side.
    game.Spawn(
        "{components: {Canvas: {keptClear: true}}, children: ["
        "{components: {UiRect: {anchor: TOP, at: [0, -14], size: [540, 130]}, Image: }},"
        "{components: {UiRect: {anchor: LEFT, at: [60, 0], size: 64}, Image: }},"
        "{components: {UiRect: {anchor: RIGHT, at: [-60, 0], size: 64}, Image: }}]}");
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        screen::SetSize(size);
        screen::SetSafeInsets(10, 24, 10, 66);
        game.Step();
        const Rect area = screen::SafeArea();
        const std::vector<Rect> screenParts = KeptClearOnScreen();
        ASSERT_EQ(screenParts.size(), 3u);
        for (const Kind& kind : KINDS) {
            Canvas& canvas = Show(kind);
            for (const Edge edge : {Edge::LEFT, Edge::RIGHT, Edge::TOP}) {
                PutOriginAt(canvas, OnEdge(edge, area, 0));
                const std::optional<Rect> rect = DrawnScreenRect(canvas, *camera);
                const std::string where = fmt::format("{} at {}x{}, edge {}", kind.name, size.x, size.y, int(edge));
                ASSERT_TRUE(rect) << where;
                EXPECT_TRUE(Holds(area, *rect)) << where;
                for (const Rect& part : screenParts) {
                    EXPECT_FALSE(rect->Overlaps(part))
                        << where << ": " << rect->x << " " << rect->y << " " << rect->width << " " << rect->height;
                }
            }
            Destroy(canvas.GetTransform().Root().Owner());
        }
    }
}

TEST_F(WorldPanels, APriceIsDrawnOverThePalmInFrontOfIt) {
    Display display;
    Canvas& card = Show(KINDS[0]);
    SceneObject& palm = game.Spawn("{position: [0, 0, -2.6], scale: 1.6, template: templates/looks/raft/decor_palm}");
    const auto picture = [&](bool isPalmShown, bool isCardShown) {
        palm.SetActive(isPalmShown);
        card.SetEnabled(isCardShown);
        game.Step();
        return display.Capture();
    };
    const Picture bare = picture(false, false), priced = picture(false, true);
    const Picture hidden = picture(true, false), shown = picture(true, true);
    const auto differs = [](const Picture& a, const Picture& b, std::size_t i) {
        return glm::distance(Vec4(a.pixels[i]), Vec4(b.pixels[i])) > 24;
    };
    int ink = 0, covered = 0, kept = 0;
    for (std::size_t i = 0; i < bare.pixels.size(); ++i) {
        if (!differs(bare, priced, i)) continue;
        ++ink;
        covered += differs(bare, hidden, i);
        kept += !differs(priced, shown, i);
    }
    ASSERT_GT(ink, 2000);
    EXPECT_GT(covered, ink / 3) << "the palm stands in front of the price";
    // Only the blended rims of its glyphs may differ.
    EXPECT_GT(kept, ink * 95 / 100);
}

/// Walks the cards' canvases as a frame draws them, has them give way to each other and to the controls at once, and
/// gives which are hidden.
std::vector<bool> Hidden(std::span<Canvas* const> cards, const Camera& camera, std::span<const Rect> controls) {
    WorldCanvasDrawing drawing;
    for (Canvas* card : cards) {
        card->SetShareShownAfterGivingWay(1);
        WalkWorldCanvas(*card->GetRect().RootCanvas(), camera, camera.Projection() * camera.View(), drawing);
    }
    GiveWay(drawing, controls, 0);
    std::vector<bool> hidden;
    for (const Canvas* card : cards) hidden.push_back(card->ShareShownAfterGivingWay() == 0);
    return hidden;
}

TEST_F(WorldPanels, ACardGivesWayToAButtonToACardMoreInViewAndToTheBeaconsBill) {
    screen::SetSize({540, 960});
    const Rect area = screen::SafeArea();
    Canvas& near = Show(KINDS[0]);
    Canvas& far = Show(KINDS[3]);
    Canvas& bill = Show(KINDS[2]);
    for (Canvas* each : {&near, &far, &bill}) ASSERT_TRUE(each->GivesWay());
    const auto widthOf = [&](Canvas& canvas) { return DrawnScreenRect(canvas, *camera)->width; };
    const float width = widthOf(near);
    using testing::ElementsAre;

    // Side by side, each whole, and one of them under a button: only that one goes.
    PutOriginAt(near, area.Center() - Vec2(width * 0.6f, 0));
    PutOriginAt(far, area.Center() + Vec2(width * 0.6f, 0));
    Canvas* cards[] = {&near, &far};
    EXPECT_THAT(Hidden(cards, *camera, {}), ElementsAre(false, false));
    const Rect button = *DrawnScreenRect(far, *camera);
    const Rect beside{button.Max().x + 4, button.y, 40, 40};
    EXPECT_THAT(Hidden(cards, *camera, std::vector{beside}), ElementsAre(false, false));
    EXPECT_THAT(Hidden(cards, *camera, std::vector{beside, Rect{button.Center().x, button.y, 20, 20}}),
                ElementsAre(false, true));

    // One held at the left edge, slid over the other that stands whole in view: the one out of view goes.
    PutOriginAt(near, {area.x + width * 0.4f, area.Center().y});
    PutOriginAt(far, {area.x - width * 0.4f, area.Center().y});
    ASSERT_TRUE(DrawnScreenRect(far, *camera)->Overlaps(*DrawnScreenRect(near, *camera)));
    EXPECT_THAT(Hidden(cards, *camera, {}), ElementsAre(false, true));

    // The bill of the beacon the player stands at comes before any card it lies over.
    PutOriginAt(far, area.Center() + Vec2(0, 300));
    PutOriginAt(bill, DrawnScreenRect(near, *camera)->Center());
    Canvas* shown[] = {&near, &far, &bill};
    EXPECT_THAT(Hidden(shown, *camera, {}), ElementsAre(true, false, false));
}

TEST_F(WorldPanels, TheRestingStickGivesWayToAPriceOrACallForHelpUnderItAndShowsWhenTouched) {
    Display display;
    game.Spawn("components: {EventSystem: }");
    const SceneObject& joystick = game.Spawn("template: ui/joystick");
    game.Step();
    JoystickFader::_pInstance()->Fade(1, 0, true);
    const OnScreenStick& stick = *joystick.GetComponent<OnScreenStick>();
    CanvasGroup& ring = *stick.BaseImage()->Owner().GetComponent<CanvasGroup>();
    const Vec2 rest = stick.BaseImage()->GetRect().WorldRect().Center();
    const auto play = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            game.Step();
            display.Draw();
        }
    };
    // A price gives way to the buttons; a call for help never does, and is held at the foot of the screen, where the
    // stick rests, while its helper is below the view.
    for (const Kind& kind : {KINDS[0], KINDS[6]}) {
        SCOPED_TRACE(kind.name);
        Canvas& card = Show(kind);
        PutOriginAt(card, rest);
        const auto picture = [&](bool isStickShown, bool isCardShown) {
            joystick.GetComponent<CanvasGroup>()->SetAlpha(isStickShown ? 1 : 0);
            card.SetEnabled(isCardShown);
            return display.Capture();
        };
        // The share of the card's ink under the ring that the resting stick changes.
        const auto covered = [&] {
            const Picture shown = picture(true, true), bare = picture(false, false), priced = picture(false, true);
            joystick.GetComponent<CanvasGroup>()->SetAlpha(1);
            const Rect under = stick.BaseImage()->GetRect().WorldRect();
            const auto differs = [](const Picture& a, const Picture& b, int x, int y) {
                return glm::distance(Vec4(a.At(x, y)), Vec4(b.At(x, y))) > 24;
            };
            int ink = 0, changed = 0;
            for (int y = static_cast<int>(under.y); y < static_cast<int>(under.Max().y); ++y) {
                for (int x = static_cast<int>(under.x); x < static_cast<int>(under.Max().x); ++x) {
                    if (!differs(bare, priced, x, y)) continue;
                    ++ink;
                    changed += differs(priced, shown, x, y);
                }
            }
            EXPECT_GT(ink, 1000);
            return static_cast<float>(changed) / static_cast<float>(std::max(ink, 1));
        };

        play(0.5f);
        EXPECT_EQ(ring.Alpha(), 0);
        EXPECT_LT(covered(), 0.02f);

        // A finger on the card takes the stick, which shows whole under it, and fades again once let go.
        test::Toucher finger(game);
        finger.Press(rest);
        EXPECT_EQ(ring.Alpha(), 1);
        finger.Release();
        play(0.5f);
        EXPECT_EQ(ring.Alpha(), 0);

        // Away from the card it rests as it always did.
        PutOriginAt(card, rest + Vec2(0, 400));
        play(0.5f);
        EXPECT_FLOAT_EQ(ring.Alpha(), 0.55f);
    }
}

}  // namespace
