/*
 * Holds the GLSL text for the scene's passes as string constants, to be joined into whole
 * programs. The vertex sources call `WorldPosition`, and most of them `WorldNormal`, so `INPUTS`
 * must stand ahead of each. No string has a `#version` line or defines a switch, so both must come
 * before the rest, and a surface's two stages need the same switches or their `in` and `out`
 * variables no longer match. `OUTLINE_VERTEX` writes only `vBase`, which is all that
 * `SURFACE_FRAGMENT` reads when no switch is set. The fog ramp is linear in clip-space w in each
 * source that uses it.
 */
#pragma once

/// The sources of the scene's shaders. Light is worked out at the vertices, which suits small flat-coloured faces and
/// leaves each pixel only its shadow and fog.
namespace engine::gl::shaders {

/// The attributes of `Vertex`, and those of the instance that places it.
inline constexpr const char* INPUTS = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aFinish;  // glow, shine, tinted, additive
layout(location = 5) in vec4 aRowX;
layout(location = 6) in vec4 aRowY;
layout(location = 7) in vec4 aRowZ;
layout(location = 8) in vec4 aInstanceColor;
uniform mat4 uViewProjection;

vec4 WorldPosition() {
    vec4 local = vec4(aPosition, 1.0);
    return vec4(dot(aRowX, local), dot(aRowY, local), dot(aRowZ, local), 1.0);
}

vec3 WorldNormal() {
    vec3 x = aRowX.xyz, y = aRowY.xyz, z = aRowZ.xyz;
    return normalize(vec3(dot(cross(y, z), aNormal), dot(cross(z, x), aNormal), dot(cross(x, y), aNormal)));
}
)";

/// Switches: LIT, PIXEL_SHADOWS or VERTEX_SHADOWS, TEXTURED, BLENDED.
inline constexpr const char* SURFACE_VERTEX = R"(
uniform vec4 uColor;
uniform vec3 uShadeColor;
uniform vec2 uFlags;  // colours every part, additive
uniform vec4 uUvTransform;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSky;
uniform vec3 uGround;
uniform mat4 uToShadowMap;
uniform float uShadowOffset;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;
uniform vec2 uFogRamp;
out vec4 vBase;  // the colour in shadow, and the amount of fog
#ifdef PIXEL_SHADOWS
out vec3 vSun;
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef BLENDED
out vec2 vAlpha;  // opacity, and how much of it covers what is behind
#endif

void main() {
    vec4 world = WorldPosition();
    gl_Position = uViewProjection * world;
    vec4 own = aColor * aInstanceColor;
    float tinted = max(aFinish.z, uFlags.x);
    vec3 color = own.rgb * mix(vec3(1.0), uColor.rgb, tinted);
    vBase = vec4(color, gl_Position.w * uFogRamp.x + uFogRamp.y);
#ifdef LIT
    vec3 normal = WorldNormal();
    vec3 toEye = normalize(uEye - world.xyz);
    float facing = dot(normal, uToSun);
    float towardEye = max(dot(normal, toEye), 0.0);
    // The sky lights from above and the ground from below. A little light from the eye keeps shaded sides shapely.
    vec3 ambient = mix(uGround, uSky, normal.y * 0.5 + 0.5) * (0.9 + 0.12 * towardEye + 0.05 * facing);
    float rim = 1.0 - towardEye;
    ambient += uSky * (0.12 * rim * rim * rim);
    float highlight = max(dot(normal, normalize(toEye + uToSun)), 0.0);
    highlight *= highlight;
    highlight *= highlight;
    highlight *= highlight;
    float direct = clamp(facing * 1.15 + 0.1, 0.0, 1.0);
    // Shade deepens a colour instead of greying it, as light bouncing off that colour would.
    vec3 depth = 0.72 + 0.34 * color / max(max(color.r, color.g), max(color.b, 0.01));
    vec3 shaded = own.rgb * mix(vec3(1.0), uShadeColor, tinted) * ambient * depth;
    vec3 sunlit = color * (ambient + uSun) + uSun * (aFinish.y * highlight * highlight);
    vec3 sun = (sunlit - shaded) * direct * (1.0 - aFinish.x);
    vBase.rgb = mix(shaded, color, aFinish.x);
#if defined(PIXEL_SHADOWS)
    vSun = sun;
    vShadow = (uToShadowMap * vec4(world.xyz + normal * uShadowOffset, 1.0)).xyz;
#elif defined(VERTEX_SHADOWS)
    // Looked up from well toward the sun, or a corner tucked under its neighbour would darken its whole face.
    vec3 probe = world.xyz + normal * uShadowOffset + uToSun * 0.5;
    float lit = textureLod(uShadowMap, (uToShadowMap * vec4(probe, 1.0)).xyz, 0.0);
    vBase.rgb += sun * clamp(gl_Position.w * uShadowFade.x + uShadowFade.y, lit, 1.0);
#else
    vBase.rgb += sun;
#endif
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef BLENDED
    vAlpha = vec2(own.a * uColor.a, 1.0 - max(aFinish.w, uFlags.y));
#endif
}
)";

// Finishes what `SURFACE_VERTEX` began. Fog arrives unclamped because the ramp is straight only
// before clamping: corners at -1 and 1 give 0 halfway, where corners clamped first would give 0.5.
// `gl_FragCoord.w` is 1 / w, so dividing by it gives the same shadow fade as the vertex version;
// with `lit` 0.25 and `fade` 0.4, 0.4 of the sun is added. BLENDED output is already multiplied by
// alpha, so blending must add it unscaled. Where `vAlpha.y` is 0 the thing is purely additive: it
// writes alpha 0, and full fog turns it to black, which adds nothing.
inline constexpr const char* SURFACE_FRAGMENT = R"(
uniform vec3 uFogColor;
in vec4 vBase;
#ifdef PIXEL_SHADOWS
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowFade;
in vec3 vSun;
in vec3 vShadow;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
in vec2 vUv;
#endif
#ifdef BLENDED
in vec2 vAlpha;
#endif
out vec4 oColor;

void main() {
    vec4 color = vec4(vBase.rgb, 1.0);
#ifdef PIXEL_SHADOWS
    // One filtered tap, which blends the four nearest texels. The map keeps to whole texels as the view moves, so
    // its edges stay still; a second tap would cost a software rasteriser several percent of its whole frame.
    float lit = texture(uShadowMap, vShadow);
    float fade = clamp(uShadowFade.x / gl_FragCoord.w + uShadowFade.y, 0.0, 1.0);
    color.rgb += vSun * max(lit, fade);
#endif
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    float fog = clamp(vBase.a, 0.0, 1.0);
#ifdef BLENDED
    float alpha = color.a * vAlpha.x;
    oColor = vec4(mix(color.rgb, uFogColor * vAlpha.y, fog) * alpha, alpha * vAlpha.y);
#else
    oColor = vec4(mix(color.rgb, uFogColor, fog), 1.0);
#endif
}
)";

// Run with the shadow map's matrix as `uViewProjection`. That projection is orthographic, so w is
// 1 and clip z is already the final depth, with the near plane at -1; under a perspective matrix
// the fixed -0.999 would not mean the same. A vertex at z = -3 moves to -0.999, stored as depth
// 0.0005, instead of being clipped away. Its x and y stay as they were, so its shadow still falls
// in the same place.
inline constexpr const char* DEPTH_VERTEX = R"(
void main() {
    gl_Position = uViewProjection * WorldPosition();
    // A caster between the sun and the map's near plane still casts.
    gl_Position.z = max(gl_Position.z, -0.999);
}
)";

// Nothing needs writing here: the rasteriser stores depth by itself, and the shadow map's
// framebuffer has no colour attachment. Since no texture or opacity is read and nothing is
// discarded, whatever is drawn with this casts the shadow of its whole triangles, however
// transparent its colours are.
inline constexpr const char* DEPTH_FRAGMENT = "void main() {}";

/// Swells a mesh by aUv.x on the screen; its back faces then show as an outline.
inline constexpr const char* OUTLINE_VERTEX = R"(
uniform vec2 uOutlineUnit;
uniform vec2 uFogRamp;
uniform vec3 uEye;
out vec4 vBase;

void main() {
    // Set a little back, so that it shows round the silhouette and not round every small part.
    vec3 world = WorldPosition().xyz;
    gl_Position = uViewProjection * vec4(world + normalize(world - uEye) * 0.3, 1.0);
    vec2 outward = (uViewProjection * vec4(WorldNormal(), 0.0)).xy / uOutlineUnit;
    gl_Position.xy += outward / max(length(outward), 1e-5) * uOutlineUnit * aUv.x * gl_Position.w;
    vBase = vec4(aColor.rgb, gl_Position.w * uFogRamp.x + uFogRamp.y);
}
)";

/// The shape of a thing where something stands in front of it: its colour, paler toward its rim so that its limbs
/// still read, and fading into the fog.
inline constexpr const char* SILHOUETTE_VERTEX = R"(
uniform vec3 uEye;
uniform vec2 uFogRamp;
uniform float uStandOff;
out vec4 vColor;

void main() {
    vec3 world = WorldPosition().xyz;
    vec3 toEye = normalize(uEye - world);
    // Brought forward a little, so that what only dips into a floor or brushes a wall shows no silhouette there.
    gl_Position = uViewProjection * vec4(world + toEye * uStandOff, 1.0);
    float rim = 1.0 - abs(dot(WorldNormal(), toEye));
    vec4 color = aColor * aInstanceColor;
    color.rgb = mix(color.rgb, vec3(1.0), 0.55 * rim * rim);
    float alpha = color.a * (0.8 + 0.2 * rim) * (1.0 - clamp(gl_Position.w * uFogRamp.x + uFogRamp.y, 0.0, 1.0));
    vColor = vec4(color.rgb * alpha, alpha);
}
)";

// The colour comes in already multiplied by its alpha, so it must be blended by adding it unscaled
// over a target scaled by one minus alpha. An opaque colour without fog has alpha 0.8 where the
// surface faces the eye and 1 at the rim. In full fog all four channels are 0 and the target is
// left as it was.
inline constexpr const char* SILHOUETTE_FRAGMENT = R"(
in vec4 vColor;
out vec4 oColor;

void main() {
    oColor = vColor;
}
)";

}  // namespace engine::gl::shaders
