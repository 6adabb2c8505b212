// Dear ImGui does the pressing, scrolling and clipping. Text is set by the canvas's own engine, which is sharp at any
// size and has markup and Chinese: each text is a callback command among ImGui's triangles.
#include "engine/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/canvas/paint/draw_list_gl.h"
#include "engine/canvas/paint/fields.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/render/display/screen.h"
#include "engine/render/frame_layer.h"

namespace engine::gui {
namespace {

constexpr int LAYER_ORDER = 200;
constexpr float ROUNDING = 5;
constexpr float TEXT_OUTLINE = 0.07f;
// ImGui asserts that a frame's time is above 0.
constexpr float SHORTEST_FRAME = 0.0001f;
constexpr Color BOX_COLOR{0.08f, 0.09f, 0.13f, 0.8f};
constexpr Color BUTTON_COLOR{0.22f, 0.27f, 0.38f, 0.96f};
constexpr Color HELD_BUTTON_COLOR{0.36f, 0.48f, 0.7f};
constexpr ImGuiWindowFlags BARE_WINDOW = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBackground |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
constexpr ImGuiWindowFlags NO_SCROLLING = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// Owns its text, because the caller's view may be gone by the time the layer draws. The style's
// font is only pointed to.
struct QueuedText {
    Rect rect;
    std::string text;
    GuiStyle style;
};

/// What one pass leaves for drawing and for the next frame's pointer.
struct Pass {
    bool isRunning = false;
    /// ImGui is woken by the first call that needs it, so an empty pass costs nothing.
    bool hasFrame = false;
    // Counts buttons and views in call order. ImGui knows a control again by this number, so a
    // press carries over frames only while the same calls come before it.
    int nextId = 0;
    /// Where the rectangles' origin lies on the screen; the innermost view is last.
    std::vector<Vec2> origins;
    // A deque, since draw commands point at its elements and adding at the end must not move them.
    std::deque<QueuedText> texts;
    // The visible parts, with y counted downwards from the top of the screen.
    std::vector<Rect> controls;
};

Pass pass;

ImVec2 ToImGui(Vec2 vector) {
    return {vector.x, vector.y};
}

Vec2 FromImGui(ImVec2 vector) {
    return {vector.x, vector.y};
}

// Turns y counted from the top into y counted from the bottom, and back: on a screen 600 high, 10
// becomes 590.
Vec2 Flipped(Vec2 point) {
    return {point.x, screen::Size().y - point.y};
}

void CreateContext() {
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    // ImGui asserts in NewFrame that its font atlas is built, even though no text is set with it.
    ImGui::GetIO().Fonts->Build();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    // Textured lines would need texture coordinates, which AddTriangles drops.
    style.AntiAliasedLinesUseTex = false;
}

/// False outside a pass, where nothing can be drawn.
bool WakeImGui() {
    if (!pass.isRunning || pass.hasFrame) return pass.isRunning;
    if (!ImGui::GetCurrentContext()) CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ToImGui(screen::Size());
    io.DeltaTime = std::max(time::UnscaledDelta(), SHORTEST_FRAME);
    io.MousePos = ToImGui(Flipped(input::State().pointer));
    // A touch that ended in this frame no longer counts as held, so ImGui sees the release in that
    // same frame.
    io.MouseDown[0] = input::IsTouchHeld();
    io.MouseWheel = input::State().wheel;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("Screen", nullptr, BARE_WINDOW | NO_SCROLLING);
    pass.origins = {Vec2(0)};
    return pass.hasFrame = true;
}

// Adds the innermost origin alone, because each origin is stored in screen coordinates with its
// parents' already in it.
Rect OnScreen(const Rect& rect) {
    return {rect.x + pass.origins.back().x, rect.y + pass.origins.back().y, rect.width, rect.height};
}

void NoteControl(const Rect& onScreen) {
    ImRect visible(ToImGui(onScreen.Min()), ToImGui(onScreen.Max()));
    // A control scrolled wholly out of view shrinks to an empty rectangle on the clip's edge
    // instead of getting a negative size.
    visible.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
    pass.controls.push_back({visible.Min.x, visible.Min.y, visible.GetWidth(), visible.GetHeight()});
}

void FillBackground(const Rect& rect, Color color) {
    const Rect box = OnScreen(rect);
    color = color * Current().backgroundColor * Current().color;
    ImGui::GetWindowDrawList()->AddRectFilled(ToImGui(box.Min()), ToImGui(box.Max()),
                                              ImColor(color.r, color.g, color.b, color.a), ROUNDING);
}

// The caller pushes the view's origin afterwards, as the frame is still measured in the parent's
// space here. EndView undoes both.
void BeginView(const Rect& frame, ImGuiWindowFlags flags) {
    ImGui::SetCursorScreenPos(ToImGui(OnScreen(frame).Min()));
    // At least one pixel, since ImGui reads a child size of 0 as all the space left and a negative
    // one as a distance from the far edge.
    ImGui::BeginChild(++pass.nextId, ToImGui(glm::max(frame.Size(), 1.0f)), false, BARE_WINDOW | flags);
}

void EndView() {
    // The first origin belongs to the whole screen and stays, so an end without a beginning does
    // nothing.
    if (!pass.isRunning || pass.origins.size() < 2) return;
    ImGui::EndChild();
    pass.origins.pop_back();
}

Font& FontOf(const GuiStyle& style) {
    return style.font ? *style.font : Font::Default();
}

TextLayout LayOut(std::string_view text, const GuiStyle& style, Vec2 box, bool wraps) {
    return TextLayout::Of(style.isRichText ? RichText::Parse(text) : RichText::Plain(text),
                          {&FontOf(style), static_cast<float>(style.fontSize), box, style.alignment, wraps});
}

/// Draws what the last pass left.
class GuiLayer : public FrameLayer {
public:
    GuiLayer() : FrameLayer(LAYER_ORDER) {}

    void DrawOnScreen(glm::ivec2 pixels) override {
        if (!pass.hasFrame) return;
        _list.Clear();
        const ImDrawData& data = *ImGui::GetDrawData();
        // Texts and triangles are added in ImGui's own order, so a box drawn after a text covers
        // it.
        for (const ImDrawList* commands : std::span(data.CmdLists, data.CmdListsCount)) {
            for (const ImDrawCmd& command : commands->CmdBuffer) {
                const ImVec4 clip = command.ClipRect;
                const paint::Placement placement{
                    .canvasToClip = paint::PixelsToClip(pixels),
                    .clip = paint::ClipBox{Flipped({clip.x, clip.w}), Flipped({clip.z, clip.y})}};
                // The callback is never called; it only marks the command as a text.
                if (command.UserCallback) {
                    AddText(*static_cast<const QueuedText*>(command.UserCallbackData), placement);
                } else {
                    AddTriangles(*commands, command, placement);
                }
            }
        }
        _list.Finish();
        paint::SubmitDrawList(_list);
    }

private:
    void AddText(const QueuedText& queued, const paint::Placement& placement) {
        const GuiStyle& style = queued.style;
        paint::DrawText(_list, placement, LayOut(queued.text, style, queued.rect.Size(), style.wraps), FontOf(style),
                        Flipped({queued.rect.x, queued.rect.Max().y}),
                        {.color = style.textColor.ToVec4(), .outline = TEXT_OUTLINE});
    }

    void AddTriangles(const ImDrawList& commands, const ImDrawCmd& command, const paint::Placement& placement) {
        std::array<paint::Corner, 3> triangle;
        for (unsigned i = 0; i < command.ElemCount; ++i) {
            // Indices count from the start of the vertex list: ImGui uses vertex offsets only if a
            // backend flag asks for them, and CreateContext sets none.
            const ImDrawVert& vertex = commands.VtxBuffer[commands.IdxBuffer[command.IdxOffset + i]];
            const ImVec4 color = ImColor(vertex.col);
            triangle[i % 3] = {Flipped(FromImGui(vertex.pos)), {}, {color.x, color.y, color.z, color.w}};
            if (i % 3 == 2) _list.Add(paint::Paint::FLAT, placement, triangle);
        }
    }

    paint::DrawList _list;
};

GuiLayer layer;

}  // namespace

State& Current() {
    static State state;
    return state;
}

void RunPass() {
    // Cleared as the next pass begins, not as this one ends, because the layer and TakesPointer
    // read it in between. Without an ImGui frame nothing was added that needs clearing.
    if (pass.hasFrame) pass = {};
    Current() = {};
    pass.isRunning = true;
    RunImmediateGuiCallbacks();
    // A callback that threw may have left views open.
    while (pass.origins.size() > 1) EndView();
    // Has to come after the loop: EndView does nothing outside a pass, so the loop would never
    // end.
    pass.isRunning = false;
    if (!pass.hasFrame) return;
    ImGui::End();
    ImGui::Render();
}

bool TakesPointer(Vec2 screenPoint) {
    return std::ranges::any_of(pass.controls, [&](const Rect& rect) { return rect.Contains(Flipped(screenPoint)); });
}

void Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (text.empty() || !WakeImGui()) return;
    QueuedText& queued = pass.texts.emplace_back(QueuedText{OnScreen(rect), std::string(text), style});
    // Tinted now, so that a later change of the current colour leaves this text alone.
    queued.style.textColor = style.textColor * Current().color;
    // The empty callback holds the text's place among the triangles and records the clip rectangle
    // of the view it is in.
    ImGui::GetWindowDrawList()->AddCallback([](const ImDrawList*, const ImDrawCmd*) {}, &queued);
}

void Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!WakeImGui()) return;
    FillBackground(rect, colors::WHITE);
    Label(rect, text, style);
}

void Box(const Rect& rect, std::string_view text) {
    if (!WakeImGui()) return;
    FillBackground(rect, BOX_COLOR);
    Label(rect, text, Current().skin.box);
}

bool Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    if (!WakeImGui()) return false;
    const Rect box = OnScreen(rect);
    const ImRect area(ToImGui(box.Min()), ToImGui(box.Max()));
    // Taken even when disabled, so that switching buttons off does not renumber those after them.
    const ImGuiID id = ImGui::GetCurrentWindow()->GetID(++pass.nextId);
    bool isHovered = false, isHeld = false;
    const bool isPressed =
        Current().isEnabled && ImGui::ItemAdd(area, id) && ImGui::ButtonBehavior(area, id, &isHovered, &isHeld);
    // Noted whether enabled or not, so a disabled button still keeps taps from what lies beneath.
    NoteControl(box);
    FillBackground(rect, isHovered && isHeld ? HELD_BUTTON_COLOR : BUTTON_COLOR);
    Label(rect, text, style);
    return isPressed;
}

Vec2 BeginScrollView(const Rect& frame, Vec2 offset, const Rect& content) {
    if (!WakeImGui()) return offset;
    // Before BeginView, so that the frame is clipped by the view around it and not by itself.
    NoteControl(OnScreen(frame));
    ImGui::GetStyle().ScrollbarSize = Current().skin.scrollBarThickness;
    ImGui::SetNextWindowContentSize(ToImGui(content.Size()));
    BeginView(frame, ImGuiWindowFlags_HorizontalScrollbar);

    // The caller has moved the view if it hands back something other than what it was last given.
    ImGuiStorage& remembered = *ImGui::GetStateStorage();
    // Storage and ids are those of the view just begun, so views do not share these two keys.
    const ImGuiID keyX = ImGui::GetID("x"), keyY = ImGui::GetID("y");
    // If 40 was returned and 40 comes back, ImGui's scroll wins, say 70 after a turn of the wheel.
    // If 0 comes back instead, the view moves to 0. An offset past the end is returned as given
    // once, then as ImGui has limited it.
    if (offset == Vec2(remembered.GetFloat(keyX), remembered.GetFloat(keyY))) {
        offset = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    } else {
        ImGui::SetScrollX(offset.x);
        ImGui::SetScrollY(offset.y);
    }
    remembered.SetFloat(keyX, offset.x);
    remembered.SetFloat(keyY, offset.y);
    // With the frame at y 50, content from 0 and an offset of 30, the origin is 20, so a rectangle
    // at y 40 shows at 60.
    pass.origins.push_back(OnScreen(frame).Min() - content.Min() - offset);
    return offset;
}

void EndScrollView() {
    EndView();
}

void BeginArea(const Rect& area) {
    if (!WakeImGui()) return;
    BeginView(area, NO_SCROLLING);
    pass.origins.push_back(OnScreen(area).Min());
}

void EndArea() {
    EndView();
}

Vec2 MeasureText(std::string_view text, const GuiStyle& style) {
    // Leaves the style's own wrapping out, unlike MeasureHeight.
    return LayOut(text, style, {}, false).size;
}

float MeasureHeight(std::string_view text, const GuiStyle& style, float width) {
    return LayOut(text, style, {width, 0}, style.wraps).size.y;
}

float LineHeight(const GuiStyle& style) {
    return style.fontSize * TextLayout::LINE_HEIGHT;
}

Font* SystemFont(std::string_view family) {
    // Never null, since FromSystem returns a reference.
    return &Font::FromSystem(family);
}

}  // namespace engine::gui
