#pragma once

#include <map>
#include <optional>
#include <string>

#include "debug/diagnostics/frame_rate_tracker.h"
#include "engine/canvas/alignment.h"
#include "engine/canvas/text.h"
#include "engine/gui/gui.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// The frame-rate readout. While its object is active it measures the frame rate and shows it, in the immediate GUI
/// or in a text component of the scene; the game's manager shows and hides the object.
class DebugFPSDisplay : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DebugFPSDisplay] ";
    static constexpr float FPS_MEASURE_PERIOD_DEFAULT = 0.5f;
    static constexpr int FPS_DECIMAL_PLACES_DEFAULT = 0;
    static constexpr engine::Alignment FPS_IMMEDIATE_TEXT_POS_DEFAULT = engine::Alignment::TOP;
    static constexpr int FPS_IMMEDIATE_FONT_SIZE_DEFAULT = 40;
    static constexpr engine::Color FPS_IMMEDIATE_TEXT_COLOUR_DEFAULT{1, 1, 1, 1};

    /// Where the readout goes.
    enum class EDisplayType {
        NULL_,
        /// Text of the immediate GUI.
        IMMEDIATE,
        /// `_uiText`, on an interface canvas.
        UITEXT,
        /// `_text3D`, on a canvas in the world.
        TEXT_3D,
        /// `_textUi`, on an interface canvas.
        TEXT_UI,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EDisplayType, NULL_, IMMEDIATE, UITEXT, TEXT_3D, TEXT_UI)

    /// The measured rate with `_decimalPlaces` decimals; 0 until the first period has ended.
    std::string _pCurrentFpsString() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnImmediateGui() override;

    /// Writes the measured rate into the readout's text.
    void ShowRate();
    bool IsOnInterface() const;
    engine::Ref<engine::Text> ShownText() const;
    struct PlacedText {
        engine::Rect rect;
        engine::GuiStyle style;
    };
    void DrawImmediateText() const;
    /// Where the immediate readout goes, and in what type; none when there is no room for it.
    std::optional<PlacedText> PlaceImmediateText() const;
    /// The debug menu's title takes the top of the screen while the menu is open, and the readout keeps above it:
    /// the height left to it there, or the whole screen's.
    static float RoomAboveMenuTitle();
    engine::GuiStyle ImmediateStyle() const;

    float _measurePeriod = FPS_MEASURE_PERIOD_DEFAULT;
    int _decimalPlaces = FPS_DECIMAL_PLACES_DEFAULT;
    EDisplayType _displayType = EDisplayType::IMMEDIATE;
    engine::Alignment _immediateTextPos = FPS_IMMEDIATE_TEXT_POS_DEFAULT;
    /// In fractions of the screen, x to the right and y downwards.
    engine::Vec2 _immediateTextPosAdjustNorm{0, 0};
    int _immediateFontSize = FPS_IMMEDIATE_FONT_SIZE_DEFAULT;
    engine::Color _immediateTextColour = FPS_IMMEDIATE_TEXT_COLOUR_DEFAULT;
    /// Its label style is the readout's, apart from size, colour and alignment.
    std::optional<engine::GuiSkin> _immediateSkin;
    engine::Ref<engine::Text> _uiText;
    engine::Ref<engine::Text> _text3D;
    engine::Ref<engine::Text> _textUi;
    /// Shown only while an interface readout is.
    engine::Ref<engine::SceneObject> _uiRoot;
    std::optional<VeltoEngine::FrameRateTracker> _frameRateTracker;
    /// What the readout shows: the rate and its unit.
    std::string _shownFps;

    /// Each anchor's place on the screen, in fractions from the top left.
    static const std::map<engine::Alignment, engine::Vec2> _sImmediateTextPosNorm;

    BOOST_DESCRIBE_CLASS(DebugFPSDisplay, (engine::Component), (), (),
                         (_measurePeriod, _decimalPlaces, _displayType, _immediateTextPos, _immediateTextPosAdjustNorm,
                          _immediateFontSize, _immediateTextColour, _immediateSkin, _uiText, _text3D, _textUi, _uiRoot))
};
