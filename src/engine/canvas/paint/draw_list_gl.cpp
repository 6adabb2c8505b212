/*
 * Draws the batches of a finished DrawList with OpenGL. SubmitDrawList first finds the texture of
 * each batch, which may bring the atlas texture up to date, then uploads vertices and indices once
 * and issues one draw call per batch, in list order. Programs, geometry and the atlas texture are
 * made on first use and kept in function statics, so a GL context must be current by then. Colours
 * stay premultiplied from the vertices to the blend function.
 */
#include "engine/canvas/paint/draw_list_gl.h"

#include <array>

#include <fmt/format.h>

#include "engine/canvas/paint/draw_list.h"
#include "engine/canvas/text/distance_atlas.h"
#include "engine/render/gl/gl.h"

namespace engine::paint {
namespace {

constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aClip;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec4 aLipColor;
out vec4 vClip, vColor;
out vec2 vUv;
flat out vec4 vShape, vOutlineColor, vLipColor;
flat out vec2 vHalfSize;

void main() {
    gl_Position = aPosition;
    vClip = aClip;
    vShape = aShape;
    vHalfSize = aHalfSize;
    vUv = aUv;
    vColor = aColor;
    vOutlineColor = aOutlineColor;
    vLipColor = aLipColor;
}
)";

// Each paint compiles its own Shade(), and main() fades the result by the nearest clip edge. PANEL
// distances are negative inside. The lip shortens the face from below: a half height of 20 and a
// lip of 6 give a face from -14 to 20. The three covers are nested, so their differences share a
// pixel out between outline, lip and face. FIELD turns a sample of 0.75 into 0.5 * 14 = 7 texels
// inside the edge, adds the growth, and converts to screen pixels through the derivatives.
constexpr const char* FRAGMENT_SHADER = R"(
in vec4 vClip, vColor;
in highp vec2 vUv;
flat in vec4 vShape, vOutlineColor, vLipColor;
flat in vec2 vHalfSize;
uniform sampler2D uTexture;
out vec4 oColor;

#if defined(FLAT)
vec4 Shade() { return vColor; }

#elif defined(PANEL)
float BoxDistance(vec2 point, vec2 halfSize, float radius) {
    vec2 corner = abs(point) - halfSize + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

vec4 Shade() {
    vec2 lift = vec2(0.0, 0.5 * vShape.z);
    float edge = BoxDistance(vUv, vHalfSize, vShape.x);
    float faceEdge = max(edge, BoxDistance(vUv - lift, vHalfSize - lift, min(vShape.x, vHalfSize.y - lift.y)));
    float blur = max(length(vec2(dFdx(edge), dFdy(edge))), vShape.w + 0.0001);
    vec3 cover = clamp(0.5 - vec3(edge, edge + vShape.y, faceEdge + vShape.y) / blur, 0.0, 1.0);
    return vOutlineColor * (cover.x - cover.y) + vLipColor * (cover.y - cover.z) + vColor * cover.z;
}

#elif defined(FIELD)
vec4 Shade() {
    float inside = (texture(uTexture, vUv).r - 0.5) * 2.0 * SPREAD + vShape.x;
    highp vec2 texel = vUv * ATLAS_SIZE;
    vec4 change = vec4(dFdx(texel), dFdy(texel));
    return vColor * clamp(0.5 + inside * inversesqrt(0.5 * dot(change, change)), 0.0, 1.0);
}

#else
vec4 Shade() {
    vec4 texel = texture(uTexture, vUv);
    return vColor * vec4(texel.rgb * texel.a, texel.a);
}
#endif

void main() {
    vec2 inside = min(vClip.xy, vClip.zw);
    oColor = Shade() * clamp(min(inside.x, inside.y), 0.0, 1.0);
}
)";

gl::Program MakeProgram(const char* paint) {
    // The paint's name picks the #if branch; PICTURE has none and falls to the #else. The .0 makes
    // SPREAD a float literal, since GLSL ES does not convert integers implicitly.
    const std::string defines = fmt::format("#define {}\n#define SPREAD {}.0\n#define ATLAS_SIZE vec2({}, {})\n", paint,
                                            DistanceAtlas::SPREAD, DistanceAtlas::WIDTH, DistanceAtlas::HEIGHT);
    return gl::Program("canvas", VERTEX_SHADER, FRAGMENT_SHADER, defines);
}

const gl::Program& ProgramFor(Paint paint) {
    // Indexed by the enum's value, so the order must be that of Paint. The first call builds all
    // four programs.
    static const std::array programs = {MakeProgram("FLAT"), MakeProgram("PANEL"), MakeProgram("FIELD"),
                                        MakeProgram("PICTURE")};
    return programs[static_cast<std::size_t>(paint)];
}

gl::Geometry& SharedGeometry() {
    using Vertex = DrawList::Vertex;
    static gl::Geometry& geometry = []() -> gl::Geometry& {
        auto& made = *new gl::Geometry;  // Lives as long as the context.
        made.Bind();
        // The numbers are the layout locations in VERTEX_SHADER, so the two have to change
        // together.
        gl::Attribute(0, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
        gl::Attribute(1, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, clipDistances));
        gl::Attribute(2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, shape));
        gl::Attribute(3, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, halfSize));
        gl::Attribute(4, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
        gl::Attribute(5, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
        gl::Attribute(6, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, outlineColor));
        gl::Attribute(7, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, lipColor));
        return made;
    }();
    return geometry;
}

GLuint MakeAtlasTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, DistanceAtlas::WIDTH, DistanceAtlas::HEIGHT, 0, GL_RED, GL_UNSIGNED_BYTE,
                 DistanceAtlas::Shared().Texels().data());
    // Only level 0 exists, and the default minifying filter needs mipmaps: without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

/// The distance atlas as a texture, brought up to date.
GLuint AtlasTextureId() {
    const DistanceAtlas& atlas = DistanceAtlas::Shared();
    static const GLuint id = MakeAtlasTexture();
    // Starts at the current revision because MakeAtlasTexture has just uploaded the whole sheet.
    static int uploadedRevision = atlas.Revision();
    if (uploadedRevision != atlas.Revision()) {
        uploadedRevision = atlas.Revision();
        glBindTexture(GL_TEXTURE_2D, id);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, DistanceAtlas::WIDTH, atlas.UsedRows(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Texels().data());
    }
    return id;
}

GLuint TextureIdOf(const DrawList::Batch& batch) {
    if (batch.paint == Paint::FIELD) return AtlasTextureId();
    return batch.texture ? gl::TextureId(*batch.texture) : 0;
}

}  // namespace

void SubmitDrawList(const DrawList& list) {
    if (list.Batches().empty()) return;
    // Asking for a texture may draw an icon, so all are asked for before any state is set.
    glActiveTexture(GL_TEXTURE0);
    std::vector<GLuint> textures;
    for (const DrawList::Batch& batch : list.Batches()) textures.push_back(TextureIdOf(batch));

    SharedGeometry().Upload(list.Vertices().data(), list.Vertices().size_bytes(), list.Indices().data(),
                            list.Indices().size_bytes());
    // Set again, as fetching the textures may have drawn something and left another unit active.
    glActiveTexture(GL_TEXTURE0);
    // The source colour already contains its alpha, so it is added in full: half-transparent white
    // arrives as 0.5 in all four channels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const DrawList::Batch& batch = list.Batches()[i];
        ProgramFor(batch.paint).Use();
        // FLAT and PANEL never sample, so whatever is bound may stay.
        if (textures[i] != 0) glBindTexture(GL_TEXTURE_2D, textures[i]);
        gl::DrawTriangles(batch.firstIndex, batch.indexCount);
    }
}

}  // namespace engine::paint
