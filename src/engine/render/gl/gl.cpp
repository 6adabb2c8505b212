/*
 * Builds shader programs, holds vertex and index buffers, and issues and counts indexed draws. A
 * Program is compiled, linked and has its uniform locations listed in its constructor, so that
 * setting a uniform later searches that list and does not ask the driver. Geometry must be bound
 * before Attribute or DrawTriangles, since both act on whatever GL has bound. Draws add to the
 * shared Tally, which FrameDrawer resets at the start of a frame.
 */
#include "engine/render/gl/gl.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/targets.h"

namespace engine::gl {
namespace {

// GLSL ES needs "#version" ahead of all else, so this precedes even the defines. Shadow samplers
// have no default precision of their own.
constexpr const char* PRELUDE = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";

GLuint Compile(std::string_view name, GLenum stage, std::string_view defines, std::string_view body) {
    const std::string source = fmt::format("{}{}\n{}", PRELUDE, defines, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        LogError("The shader '{}' does not compile: {}", name, message);
    }
    return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines)
    : _id(glCreateProgram()) {
    for (const GLuint shader :
         {Compile(name, GL_VERTEX_SHADER, defines, vertex), Compile(name, GL_FRAGMENT_SHADER, defines, fragment)}) {
        glAttachShader(_id, shader);
        // Only marks the shader: GL keeps it for as long as it is attached to the program.
        glDeleteShader(shader);
    }
    glLinkProgram(_id);
    GLint isLinked = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char message[1024] = "";
        glGetProgramInfoLog(_id, sizeof message, nullptr, message);
        LogError("The shader '{}' does not link: {}", name, message);
        // Leaves `_uniforms` empty, so every later look-up gives -1.
        return;
    }
    GLint count = 0;
    glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniform[256] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_id, GLuint(i), sizeof uniform, nullptr, &size, &type, uniform);
        _uniforms.emplace_back(uniform, glGetUniformLocation(_id, uniform));
    }
}

GLint Program::Uniform(std::string_view name) const {
    const auto found = std::ranges::find(_uniforms, name, &std::pair<std::string, GLint>::first);
    return found == _uniforms.end() ? -1 : found->second;
}

Geometry::Geometry() {
    glGenVertexArrays(1, &_array);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    Bind();
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, which is
    // why Bind sets only the latter again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
}

Geometry::~Geometry() {
    glDeleteVertexArrays(1, &_array);
    glDeleteBuffers(1, &_vertices);
    glDeleteBuffers(1, &_indices);
}

void Geometry::Bind() const {
    glBindVertexArray(_array);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
}

void Geometry::Upload(const void* vertices, size_t vertexBytes, const void* indices, size_t indexBytes, GLenum usage) {
    // Must come first: with another vertex array bound, the indices would go into that one's
    // buffer.
    Bind();
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), vertices, usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), indices, usage);
}

void Attribute(GLuint location, int components, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // The offset is in bytes, and the attribute keeps the vertex buffer bound now. An unsigned
    // byte of 255 reaches the shader as 1.
    glVertexAttribPointer(location, components, type, type != GL_FLOAT, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

void DrawTriangles(size_t firstIndex, size_t indexCount, size_t instances) {
    if (indexCount == 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)), GLsizei(instances));
    // 36 indices drawn for 10 instances count as one call and 120 triangles.
    CountDrawCalls(1, int(indexCount / 3 * instances));
}

void CountDrawCalls(int calls, int triangles) {
    Tally().drawCalls += calls;
    Tally().triangles += triangles;
}

}  // namespace engine::gl
