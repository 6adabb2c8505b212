#pragma once

#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "tools/preview/contact_sheet.h"
#include "tools/preview/options.h"

namespace engine {
class Display;
class Engine;
class Model;
}  // namespace engine

namespace preview {

/// Takes the pictures that the options ask for, of one piece of content after another.
class Photographer {
public:
    Photographer(const Options& options, engine::Engine& engine, engine::Display& display, size_t subjectCount);

    /// Throws for a mistake in the content.
    void Shoot(const std::string& name);

    const std::vector<Shot>& Shots() const { return _shots; }
    /// How many pictures belong side by side; 0 when it does not matter.
    int RowLength() const { return _rowLength; }

private:
    struct Moment {
        std::string clip;
        float seconds = 0;
    };

    void ShootIcon(const std::string& name, const engine::Model& model);
    void ShootScene(const std::string& name);
    void ShootObject(const std::string& name, engine::SceneObject& subject, float naturalSeconds = 0);
    engine::SceneObject& Spawn(const engine::SceneObject& source);
    void Prepare(engine::SceneObject& subject);
    std::vector<Moment> Moments(engine::SceneObject* subject, float naturalSeconds);
    void GoTo(const Moment& moment, engine::SceneObject* subject);
    void SizeScreen(bool isPhone, size_t shotsOfSubject) const;
    void Add(const std::string& name, const Moment& moment, engine::Picture picture, std::string details);

    const Options& _options;
    engine::Engine& _engine;
    engine::Display& _display;
    size_t _subjectCount;
    std::vector<Shot> _shots;
    int _rowLength = 0;
    /// For how long the present subject has run.
    float _elapsed = 0;
};

}  // namespace preview
