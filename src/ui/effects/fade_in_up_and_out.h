#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"

/// A text, or else the image on its own object, that rises into place, holds, and rises away as it fades.
class FadeInUpandOut : public engine::Component {
public:
    /// Starts over, whatever was running.
    void Reset();

private:
    void OnStart() override;
    void OnFrame() override;
    void FadeIn(float seconds);
    void Hold(float seconds);
    void FadeOut(float seconds);
    engine::Transform& Target() const;
    void Show(float height, float alpha);

    // The share of each phase still to run; 0 when it is not running.
    float _fadeInAnimTime = 0;
    float _fadeOutAnimTime = 0;
    float _textHoldAnimTime = 0;
    float _fadeInLength = 0.5f;
    float _fadeOutLength = 0.5f;
    float _textHoldLength = 1;
    float _fadeInTimeFrac = 0;
    float _fadeOutTimeFrac = 0;
    float _textHoldTimeFrac = 0;
    float _fadeInDistance = 2;
    float _fadeOutDistance = 2;
    engine::Ref<engine::Text> _textWorldSpace;
    engine::Vec3 _startPos;
    engine::Vec3 _holdPos;
    engine::Ref<engine::Image> _image;

    BOOST_DESCRIBE_CLASS(FadeInUpandOut, (engine::Component), (Reset), (),
                         (_fadeInLength, _fadeOutLength, _textHoldLength, _fadeInDistance, _fadeOutDistance,
                          _textWorldSpace))
};
