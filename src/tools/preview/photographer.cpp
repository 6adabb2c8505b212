/*
 * Turns named content into captioned pictures for a contact sheet. Shoot empties the scene, tells
 * from the content's keys whether it is a scene, a template or an asset, and passes it on.
 * ShootScene and ShootObject work alike: Moments plans the times, SizeScreen sets the picture
 * size, then GoTo brings the scene to each time and Add stores the capture. Two fields tie the
 * steps together: _rowLength, which Moments sets and SizeScreen reads, and _elapsed, which GoTo
 * carries from one moment to the next.
 */
#include "tools/preview/photographer.h"

#include "engine/animation/animation_set.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/assets.h"
#include "engine/assets/library.h"
#include "engine/engine.h"
#include "engine/reflection/type_info.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/render/effects/particle_effect.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/gl/icons.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model/model.h"
#include "engine/scene/scene.h"
#include "tools/preview/stage.h"

namespace preview {

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int USUAL_FRAMES = 6;
/// A sheet's pictures shrink so that it stays about this wide.
constexpr float SHEET_SIDE = 1500;

// Turns an empty reference into an error that names the content, so that callers can go on with a
// plain reference.
template <class T>
T& Require(Ref<T> found, const std::string& what) {
    if (!found) throw std::runtime_error("cannot use " + what);
    return *found;
}

/// The box round the meshes that are showing, or failing those round whatever else is.
std::optional<Bounds> BoundsOf(const SceneObject& subject) {
    std::optional<Bounds> meshes, others;
    for (const Ref<Renderer>& renderer : subject.GetComponentsInChildren<Renderer>()) {
        const Ref<MeshRenderer> solid = renderer.As<MeshRenderer>();
        // A mesh renderer without a mesh has to be skipped here, because the next statement reads
        // its mesh. On-screen renderers are left out too, so a subject made only of those gets no
        // box, which ShootObject takes as the sign of a screen.
        if (!renderer->IsEnabled() || renderer->IsOnScreen() || (solid && !solid->SharedMesh())) continue;
        const Bounds box = solid ? solid->SharedMesh()->LocalBounds().Transformed(solid->GetTransform().LocalToWorld())
                                 : renderer->WorldBounds();
        std::optional<Bounds>& sum = solid ? meshes : others;
        // The first box starts the sum and later ones widen it. The cast to void gives both
        // branches of the conditional the same type.
        sum ? sum->Encapsulate(box) : void(sum = box);
    }
    return meshes ? meshes : others;
}

std::string Measure(const SceneObject& subject, const Bounds& bounds) {
    int triangles = 0;
    for (const Ref<MeshRenderer>& renderer : subject.GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->IsEnabled() && renderer->SharedMesh()) triangles += renderer->SharedMesh()->TriangleCount();
    }
    const Vec3 size = bounds.Size();
    return fmt::format("{} tris, {:.1f} x {:.1f} x {:.1f}", triangles, size.x, size.y, size.z);
}

// `ownTriangles` is what the stage itself put in view, taken off so that the subject is not
// charged for the floor.
std::string Cost(const FrameStats& stats, int ownTriangles = 0) {
    return fmt::format("{} tris in view, {} draws", stats.sceneTriangles - ownTriangles, stats.drawCalls);
}

}  // namespace

Photographer::Photographer(const Options& options, Engine& engine, Display& display, size_t subjectCount)
    : _options(options), _engine(engine), _display(display), _subjectCount(subjectCount) {}

void Photographer::Shoot(const std::string& name) {
    for (const Ref<SceneObject>& leftOver : RootObjects()) Destroy(leftOver);
    _engine.Step(FRAME);
    // Reset after the clearing step, so that this frame does not count towards the new subject's
    // time.
    _elapsed = 0;

    // A '#' picks one entry of a file: for "props#crate" the file looked up is "props". Without a
    // '#', find gives npos and substr keeps the whole name.
    const ContentNode& file = LoadContent(name.substr(0, name.find('#')));
    if (file["objects"]) return ShootScene(name);
    if (!file["asset"]) return ShootObject(name, Spawn(Require(LoadTemplate(name), name)));

    Asset& asset = detail::Library::Get().NamedAsset(name);
    SceneObject& subject = SceneObject::Create("Subject");
    if (auto* model = dynamic_cast<Model*>(&asset)) {
        if (_options.icons) return ShootIcon(name, *model);
        subject.AddComponent<ModelRenderer>().Show(*model);
        ShootObject(name, subject);
    } else if (auto* effect = dynamic_cast<ParticleEffect*>(&asset)) {
        subject.AddComponent<ParticleSystem>().SetEffect(effect);
        // The last particle can be born when emission ends and then lives its full life. With 1 s
        // of emission and a longest life of 2 s, Moments spreads the pictures over 3 s.
        ShootObject(name, subject, effect->EmissionSeconds() + effect->LongestLife());
    }
}

void Photographer::ShootIcon(const std::string& name, const Model& model) {
    constexpr Color BACKING{1, 0.945f, 0.82f};
    Picture icon = RenderIcon(model);
    // Lays the icon over the backing by its alpha: at 0 the backing shows, at 255 the icon's own
    // colour. Bytes are divided by 255 because the mix works on colours from 0 to 1.
    for (glm::u8vec4& pixel : icon.pixels) {
        pixel = PackColor(glm::mix(BACKING.ToVec4(), Vec4(Vec3(pixel) / 255.f, 1), float(pixel.a) / 255));
    }
    Add(name, {}, std::move(icon), "icon");
}

void Photographer::ShootScene(const std::string& name) {
    const std::vector<Moment> moments = Moments(nullptr, 0);
    SizeScreen(true, moments.size());
    if (!LoadSceneFile(*FindContentFile(name + ".yaml"))) throw std::runtime_error("cannot use " + name);
    if (const Ref<Light> light = FindInScene<Light>(); light && _options.low) light->shadows = false;
    for (const Moment& moment : moments) {
        GoTo(moment, nullptr);
        // Set again after each GoTo, since the frames it runs may have moved the scene's camera.
        // The list must hold six numbers: position, two angles and the field of view; roll stays
        // 0.
        if (const std::vector<float>& fixed = _options.camera; !fixed.empty() && Camera::Main()) {
            Camera::Main()->GetTransform().SetPosition({fixed[0], fixed[1], fixed[2]});
            Camera::Main()->GetTransform().SetRotation(Euler({fixed[3], fixed[4], 0}));
            Camera::Main()->SetFieldOfView(fixed[5]);
        }
        // Taken in a statement of its own: C++ leaves the order in which arguments are evaluated
        // open, and the figures must be read after the capture.
        Picture picture = _display.Capture();
        Add(name, moment, std::move(picture), Cost(_display.Stats()));
    }
}

// Shows one object on a stage that lives until the last capture. Prepare comes before the
// measuring, because switching parts on or off changes the box and the triangle count.
void Photographer::ShootObject(const std::string& name, SceneObject& subject, float naturalSeconds) {
    Stage stage(_options);
    Prepare(subject);
    const std::vector<Moment> moments = Moments(&subject, naturalSeconds);
    std::optional<Bounds> bounds = BoundsOf(subject);
    const bool isScreen = !bounds;
    const std::string measure = bounds ? Measure(subject, *bounds) : "";
    // One frame for all the poses, so that their motion can be compared.
    for (const Moment& moment : moments) {
        // Posing a clip can be repeated, but going to a moment without a clip runs the engine
        // forwards and would use up that time before the pictures are taken.
        if (moment.clip.empty() || !bounds) continue;
        GoTo(moment, &subject);
        bounds->Encapsulate(BoundsOf(subject).value_or(*bounds));
    }

    const bool isPhone = isScreen || !_options.camera.empty();
    // Frame adds 180 degrees to the turn, so this single view looks along FORWARD, tilted by 20
    // degrees.
    const std::vector<Vec2> views = isPhone ? std::vector{Vec2(180, 20)} : _options.views;
    // Views of one moment stand side by side: 3 moments in a row and 4 views make 12 columns.
    // Where Moments left 0, the row is as long as the views alone. This has to precede SizeScreen,
    // which divides the sheet by it.
    if (views.size() > 1) _rowLength = std::max(_rowLength, 1) * int(views.size());
    SizeScreen(isPhone, moments.size() * views.size());
    for (const Moment& moment : moments) {
        GoTo(moment, &subject);
        for (const Vec2& view : views) {
            stage.Frame(bounds.value_or(Bounds{UP, Vec3(3)}), view);
            Picture picture = _display.Capture();
            Add(name, moment, std::move(picture), isPhone ? Cost(_display.Stats(), stage.FloorTriangles()) : measure);
        }
    }
}

// Copies a template into the scene. Unless the options ask for a live subject, components from
// outside the engine namespace are removed while the copy is still inactive, and a frame passes
// before it is switched on.
SceneObject& Photographer::Spawn(const SceneObject& source) {
    SceneObject& copy = *Instantiate(source, {.active = false});
    if (!_options.live) {
        // The copy is inactive at this point, so the search has to include inactive objects.
        for (const Ref<Component>& component : copy.GetComponentsInChildren<Component>(Inactive::INCLUDE)) {
            if (!component->Type().fullName.starts_with("engine::")) Destroy(component);
        }
        _engine.Step(FRAME);
    }
    copy.SetActive(true);
    return copy;
}

void Photographer::Prepare(SceneObject& subject) {
    const auto switchAll = [&](const std::vector<std::string>& paths, bool isOn) {
        for (const std::string& path : paths) {
            for (const Ref<Transform>& each : subject.GetComponentsInChildren<Transform>(Inactive::INCLUDE)) {
                // The added slash makes whole names match: "hand" finds "body/hand" but not
                // "body/lefthand".
                if (each->Owner().Path().ends_with('/' + path)) each->Owner().SetActive(isOn);
            }
        }
    };
    switchAll(_options.shown, true);
    // Comes second, so an object named in both lists ends up hidden.
    switchAll(_options.hidden, false);
    if (!_options.animations.empty()) {
        AnimationSet& set = Require(LoadAsset<AnimationSet>(_options.animations), _options.animations);
        subject.AddComponent<ClipPlayer>().SetAnimations(set);
    }
}

// Plans one row of pictures per clip, or a single row with an empty clip name when there is no
// subject or no clip was asked for. Times given in the options replace the computed ones.
std::vector<Photographer::Moment> Photographer::Moments(SceneObject* subject, float naturalSeconds) {
    std::vector<Moment> moments;
    const auto addRow = [&](const std::string& clip, float length, bool startsAtZero) {
        std::vector<float> times = _options.times;
        const int frames = _options.frames > 0 ? _options.frames : USUAL_FRAMES;
        for (int i = 0; _options.times.empty() && length > 0 && i < frames; ++i) {
            // A clip of 1.2 s in 6 frames is shown at 0, 0.2 and so on to 1.0, leaving out its
            // end. Without a clip, 4 s in 6 frames gives 0.5 to 3.0, leaving out the start and the
            // last quarter.
            times.push_back(startsAtZero ? length * float(i) / float(frames)
                                         : length * float(i + 1) / float(frames + 2));
        }
        if (times.empty()) times = {0};
        for (const float seconds : times) moments.push_back({clip, seconds});
        // Overwritten by each clip, which does no harm: clips share the given times or the frame
        // count, so their rows are equally long.
        _rowLength = times.size() > 1 ? int(times.size()) : 0;
    };
    if (!subject || _options.clips.empty()) addRow("", naturalSeconds, false);
    for (const std::string& clip : subject ? _options.clips : std::vector<std::string>()) {
        float length = 0;
        for (const Ref<Animated>& each : subject->GetComponentsInChildren<Animated>()) {
            // Several animated parts may know the clip under the same name; the longest sets the
            // row. If none does, the length stays 0 and the name is reported as a mistake.
            length = std::max(length, each->ClipLength(clip));
        }
        if (length == 0) throw std::runtime_error(fmt::format("there is no clip '{}'", clip));
        addRow(clip, length, true);
    }
    return moments;
}

void Photographer::GoTo(const Moment& moment, SceneObject* subject) {
    if (moment.clip.empty()) {
        // Steps at least once, even for second 0. Half a frame of tolerance absorbs rounding: 0.05
        // s takes exactly 3 steps, as 2 steps plus half a frame reach only 0.042. Time cannot run
        // backwards, so moments without a clip have to come in ascending order.
        do {
            _engine.Step(FRAME);
            _elapsed += FRAME;
        } while (_elapsed + FRAME / 2 < moment.seconds);
        return;
    }
    for (const Ref<Animated>& each : subject->GetComponentsInChildren<Animated>()) {
        if (each->ClipLength(moment.clip) > 0) each->Pose(moment.clip, moment.seconds);
    }
}

void Photographer::SizeScreen(bool isPhone, size_t shotsOfSubject) const {
    const float columns = _options.columns > 0 ? float(_options.columns)
                          : _rowLength > 0     ? float(_rowLength)
                                               : std::ceil(std::sqrt(float(_subjectCount * shotsOfSubject)));
    // Nine pictures without a fixed row make 3 columns of 500 pixels; 2 columns would give 750,
    // cut to 720, and 10 would give 150, raised to 200. A size from the options overrides this,
    // and phone pictures do not use it.
    const int side = Clamp(ToInt(SHEET_SIDE / columns), 200, 720);
    screen::SetSize(_options.size.value_or(isPhone ? screen::DEFAULT_SIZE : glm::ivec2(side)));
}

void Photographer::Add(const std::string& name, const Moment& moment, Picture picture, std::string details) {
    std::string title = name;
    if (!moment.clip.empty()) title += " " + moment.clip;
    if (!moment.clip.empty() || moment.seconds > 0) title += fmt::format(" {:.2f}s", moment.seconds);
    // Prints only when the name or the details change, so several views of one object with the
    // same measurements give one line. It has to come before the push, which moves both strings
    // away.
    if (_shots.empty() || !_shots.back().title.starts_with(name) || _shots.back().details != details) {
        fmt::print("{}: {}\n", title, details);
    }
    _shots.push_back({std::move(picture), std::move(title), std::move(details)});
}

}  // namespace preview
