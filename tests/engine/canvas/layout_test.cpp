/*
 * Checks where the canvas puts elements and text, mostly by comparing whole pixel boxes. A test
 * describes elements as text, places them on a fresh canvas, changes the screen, the elements or
 * their words, and reads boxes by name. Reading a box steps the game first, so pending layout is
 * settled before the numbers are taken. The last test draws real pixels and sets up its own
 * display and engine.
 */
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/canvas/ui_rect.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

class CanvasLayout : public testing::Test {
protected:
    void Place(const std::string& children) {
        game.Spawn("{components: {Canvas: }, children: [" + children + "]}");
        game.Step();
    }

    /// Left, bottom, width and height in pixels.
    std::string Box(std::string_view name) {
        game.Step();
        const UiRect& element = *FindByName(name)->GetComponent<UiRect>();
        const Rect rect = element.WorldRect();
        return fmt::format("{} {} {} {}", std::lround(rect.x), std::lround(rect.y), std::lround(rect.width),
                           std::lround(rect.height));
    }

    Text& TextOf(std::string_view name) { return *FindByName(name)->GetComponent<Text>(); }

    test::TestEngine game;
};

TEST_F(CanvasLayout, AnchorsHoldOnATallerAndOnAWiderScreen) {
    Place(R"({name: Corner, components: {UiRect: {anchor: TOP_RIGHT, at: [-10, -20], size: [100, 50], pivot: [0, 0]}}},
             {name: Bar, components: {UiRect: {anchor: BOTTOM, size: [0, 80], margin: 20}},
              children: [{name: Inside, components: {UiRect: {margin: [1, 2, 3, 4]}}}]})");
    // The offset of (-10, -20) runs from the screen's corner to the same corner of the box: 540 -
    // 10 - 100 = 430 and 960 - 20 - 50 = 890. The pivot of (0, 0) does not shift it.
    EXPECT_EQ(Box("Corner"), "430 890 100 50");
    // Margins go left, top, right, bottom. The bar is 500 wide from x = 20, so the inside starts
    // at 21, is 500 - 1 - 3 = 496 wide, rises 4 from the bottom and is 80 - 2 - 4 = 74 high.
    EXPECT_EQ(Box("Inside"), "21 4 496 74");
    screen::SetSize({1080, 2520});
    // The scale is the smaller of 1080 / 540 = 2 and 2520 / 960 = 2.625, so lengths double.
    EXPECT_EQ(Box("Corner"), "860 2380 200 100");
    screen::SetSize({800, 480});
    // Here the height decides: 480 / 960 = 0.5.
    EXPECT_EQ(Box("Corner"), "745 445 50 25");
    EXPECT_EQ(Box("Bar"), "10 0 780 40");
}

TEST_F(CanvasLayout, AnElementMovedByItsTransformKeepsItsOffsetThroughAResize) {
    Place("{name: Icon, components: {UiRect: {anchor: TOP_LEFT, size: 40}}}");
    FindByName("Icon")->GetTransform().SetPosition({120, 900, 0});
    screen::SetSize({540, 1260});
    // The move put the box's top at 920, 40 below the screen's top. On a screen 1260 high that top
    // lies at 1220, and the bottom at 1180.
    EXPECT_EQ(Box("Icon"), "100 1180 40 40");
}

TEST_F(CanvasLayout, ARowSharesWhatIsLeftAndClosesGaps) {
    Place(
        R"({components: {UiRect: {anchor: BOTTOM_LEFT, size: [400, 100]}, Row: {spacing: 10, padding: 20}}, children: [
               {name: Fixed, components: {UiRect: {size: [60, 30]}}},
               {name: Badge, components: {UiRect: {size: 10, ignoresLayout: true}}},
               {name: A, components: {UiRect: }}, {name: B, components: {UiRect: }}]})");
    // Padding leaves a height of 60, in which the 30 are centred: 20 + 15 = 35.
    EXPECT_EQ(Box("Fixed"), "20 35 60 30");
    // Centred in the whole row, since it takes no part in the sharing.
    EXPECT_EQ(Box("Badge"), "195 45 10 10");
    // Of 360 within the padding, 60 and two gaps of 10 are gone, so A and B get 140 each and B
    // starts at 20 + 60 + 10 + 140 + 10 = 240.
    EXPECT_EQ(Box("B"), "240 20 140 60");
    FindByName("Fixed")->SetActive(false);
    // The hidden element gives back its gap too: (360 - 10) / 2 = 175.
    EXPECT_EQ(Box("A"), "20 20 175 60");
    Destroy(FindByName("B"));
    game.Step();
    EXPECT_EQ(Box("A"), "20 20 360 60");
}

TEST_F(CanvasLayout, AHuggingColumnGrowsAwayFromItsAnchorWithItsText) {
    Place(R"({name: List, components: {UiRect: {anchor: TOP, size: [200, 0]}, Column: {hug: true}}, children: [
               {name: Words, components: {Text: {text: One, size: 20, wrap: true}}},
               {name: Last, components: {UiRect: {size: [0, 50]}}}]})");
    // One line of 24 and the 50 below it make 74, hanging from the top edge at 960.
    EXPECT_EQ(Box("List"), "170 886 200 74");
    TextOf("Words").SetText("One\nTwo\nThree");
    // Three lines take 72, so the last element ends at 960 - 72 - 50 = 838: the column grew
    // downwards.
    EXPECT_EQ(Box("Last"), "170 838 200 50");
}

TEST_F(CanvasLayout, TextStaysInItsBoxByWrappingOrShrinking) {
    Place(R"({name: Wraps, components: {UiRect: {size: [150, 400]}, Text: {wrap: true}}},
             {name: Shrinks, components: {UiRect: {size: [150, 400]}, Text: }})");
    for (const char* text :
         {"Sell your wood for a few coins", "获得获得获得获得获得获得获得", "Unbreakablylongwordwithnospaces"}) {
        // The second and third texts have no spaces, so wrapping has to break inside them. The
        // wrapped text must also keep the larger font, which shows that it did not simply shrink.
        TextOf("Wraps").SetText(text);
        TextOf("Shrinks").SetText(text);
        EXPECT_LE(TextOf("Wraps").Layout().size.x, 150.01f) << text;
        EXPECT_LE(TextOf("Shrinks").Layout().size.x, 150.01f) << text;
        EXPECT_GT(TextOf("Wraps").Layout().fontSize, TextOf("Shrinks").Layout().fontSize) << text;
    }
}

TEST_F(CanvasLayout, MarkupIsReadAndLinksAreFound) {
    Place("{name: Words, components: {UiRect: {size: [400, 60]}, Text: }}");
    Text& text = TextOf("Words");
    text.SetText("1 < 2 <b>is</b></b> <i>so</i><color=#FF0000>!");
    // A bare < and the unknown tag stay as text, the surplus closing tag vanishes, and a colour
    // left open does no harm.
    EXPECT_EQ(text.PlainText(), "1 < 2 is <i>so</i>!");
    text.SetText("<link=left>MMM</link>MMM");
    // The text is centred on x = 270, so the three linked letters lie left of it and the plain
    // ones right.
    EXPECT_EQ(text.LinkAt({250, 480}), "left");
    EXPECT_EQ(text.LinkAt({290, 480}), std::nullopt);
}

TEST(CanvasPicture, OrderFillMaskAndGroupAlphaShowInThePixels) {
    // Declared before the engine, so it is destroyed after it.
    Display display;
    test::TestEngine game;
    game.Spawn("components: {Canvas: {order: 5}, Image: {color: '#FF0000', fill: 0.25, fillMode: FROM_LEFT}}");
    game.Spawn(R"({components: {Canvas: , Image: {color: '#000000'}}, children: [
        {components: {UiRect: {anchor: TOP, size: [0, 100]}, RectMask: , CanvasGroup: {alpha: 0.5}},
         children: [{components: {UiRect: {size: [0, 600]}, Image: {color: '#00FF00'}}}]}]})");
    game.Step();
    const Picture picture = display.Capture();
    // Red fills the left quarter, up to x = 135, and wins by its order although its canvas was
    // spawned first.
    EXPECT_THAT(Vec3(picture.At(100, 900)), test::Near({255, 0, 0}, 3));
    // Green at half alpha over black gives 128.
    EXPECT_THAT(Vec3(picture.At(300, 900)), test::Near({0, 128, 0}, 3));
    // The green image reaches down here, but the mask ends at y = 860.
    EXPECT_THAT(Vec3(picture.At(300, 800)), test::Near({0, 0, 0}, 3));
}

}  // namespace
