#pragma once

#include <memory>
#include <string>

#include "engine/render/display/picture.h"

struct SDL_Window;

namespace engine {

class Engine;
class FrameDrawer;

/// What the last frame cost, shadows and interface included.
struct FrameStats {
    int drawCalls = 0;
    /// Those of the scene in the camera's view, each counted once.
    int sceneTriangles = 0;
    /// All that were sent, in every pass.
    int triangles = 0;
};

/// Where frames are drawn: a phone-shaped window, or memory. Make one before the engine starts, so that the screen's
/// size and the graphics device are known to the first scene. A process has one in its life.
///
/// Both constructors throw std::runtime_error, with one line for the player, when there is no display or no OpenGL
/// ES 3.
class Display {
public:
    /// Opens a window.
    explicit Display(const std::string& title);
    /// Draws into memory at `screen::Size()`, and needs no display.
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Steps the engine in real time, with picture and sound, until the window is closed or taken away, or a quit is
    /// requested.
    void Run(Engine& engine);

    /// Draws the scene as the window would: while this frame is drawn, the one before is finished into memory.
    void Draw();
    /// Draws the scene as it stands and returns the picture.
    Picture Capture();
    const FrameStats& Stats() const;

private:
    void Open(const std::string& title, bool isOffscreen);
    void FollowWindowSize();
    void Present();
    /// Returns whether the window has lost its picture.
    bool PollEvents(Engine& engine);

    SDL_Window* _window = nullptr;
    std::unique_ptr<FrameDrawer> _drawer;
    int _swapInterval = -1;
};

}  // namespace engine
