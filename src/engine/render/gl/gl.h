#pragma once

// Private to the engine: include this from source files only.
#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Texture;
}

/// Small helpers over OpenGL ES 3.0. The process has one context, made by the first `Display` and kept to the end, so
/// programs and buffers may be made on first use while drawing and need never be freed.
namespace engine::gl {

/// A linked pair of shaders. One that fails to build logs the compiler's message and draws nothing.
class Program {
public:
    /// The sources leave out "#version" and the default precisions. `defines` goes in front of both.
    Program(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {});

    void Use() const { glUseProgram(_id); }
    /// -1 for a name that the program does not use, which the setters then ignore.
    GLint Uniform(std::string_view name) const;

    /// These set a uniform of the program in use.
    void Set(const char* name, int value) const { glUniform1i(Uniform(name), value); }
    void Set(const char* name, float value) const { glUniform1f(Uniform(name), value); }
    void Set(const char* name, glm::vec2 value) const { glUniform2fv(Uniform(name), 1, &value.x); }
    void Set(const char* name, glm::vec3 value) const { glUniform3fv(Uniform(name), 1, &value.x); }
    void Set(const char* name, glm::vec4 value) const { glUniform4fv(Uniform(name), 1, &value.x); }
    void Set(const char* name, const glm::mat4& value) const {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, &value[0].x);
    }

private:
    GLuint _id = 0;
    /// Looked up once when linked, which spares the driver a call for each uniform set, and a threaded driver a wait.
    std::vector<std::pair<std::string, GLint>> _uniforms;
};

/// A vertex array with one vertex buffer and one index buffer.
class Geometry {
public:
    Geometry();
    ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    /// Binds the array and its vertex buffer, for `Attribute` or for drawing.
    void Bind() const;
    /// Binds, and replaces the contents of both buffers.
    void Upload(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes,
                GLenum usage = GL_STREAM_DRAW);

private:
    GLuint _array = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
};

/// Describes one attribute of the bound vertex buffer. Integer types are normalised.
void Attribute(GLuint location, int components, GLenum type, size_t stride, size_t offset);

/// Draws from the bound 32-bit index buffer, and counts the call in the frame's statistics.
void DrawTriangles(size_t firstIndex, size_t indexCount, size_t instances = 1);
/// Counts draw calls that a library made by itself.
void CountDrawCalls(int calls, int triangles);

/// The texture's GL name; it is uploaded, or rendered if it is an icon, on first use. Alpha is straight and v = 0 is
/// the bottom row. May change the bound texture, program, vertex array and buffer, so ask before setting those.
GLuint TextureId(const Texture& texture);

}  // namespace engine::gl
