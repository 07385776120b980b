/*
 * Holds the GLSL for surfaces and sky, for depth alone and for flat overlays. The surface shader's
 * vertex stage works out a sunlit and a shaded colour and the place in the far shadow map; the
 * fragment stage derives the near-map place, looks up one of the tiles and mixes the colours.
 * Lamps, texture, cut-out and gloss follow, then the roll-off of bright faces, so that fog is
 * mixed in at its own brightness, and premultiplying comes last. The `View` block must match
 * `ViewUniforms` in order and types, or values after the first difference are misread. Varyings
 * stand in the shared part, so both stages agree on them.
 */
#include "engine/render/gl/ShaderSources.h"

namespace palisk::gl {

// Low-poly faces are flat, so the sun and the ambient light are worked out at the vertices. A pixel only chooses
// between its shaded and its sunlit colour and adds fog, which keeps a software rasteriser fast.
const ShaderSource kSurfaceShader = {
    R"(
layout(std140) uniform View {  // mirrors ViewUniforms
    mat4 uViewProjection;
    mat4 uWorldToShadow;
    vec4 uEye;           // w: seconds
    vec4 uToSun;
    vec4 uSunLight;      // linear; w: shadow strength
    vec4 uAmbientUp;     // linear
    vec4 uAmbientDown;   // linear
    vec4 uFogColor;
    vec4 uFogTerms;      // exponent per metre, per square metre; slope and offset of the linear form
    vec4 uNearShadow;    // scale and offset from far-map to near-map coordinates
    vec4 uNearTile;      // where the two maps lie in the atlas: scale, offset
    vec4 uFarTile;
    vec4 uShadowTexel;
    vec4 uSkyZenith;     // w: reflection intensity
    vec4 uSkyHorizon;
    vec4 uLampPlace[4];  // w: 1 / range squared
    vec4 uLampColor[4];
};
#if defined(GLOSSY) || defined(LAMPS)
#define PER_PIXEL
#endif

VARYING vec4 vColor;
#ifdef SHADOWS
VARYING vec3 vShadeColor;
VARYING vec3 vShadowPlace;
#endif
#ifdef TEXTURE
VARYING vec2 vUv;
#endif
#ifdef PER_PIXEL
VARYING vec3 vWorld;
VARYING vec3 vNormal;
#endif
#ifdef LAMPS
VARYING vec3 vAlbedo;
#endif
#ifdef DAMAGE
VARYING vec2 vDamageUv;
#endif
#ifdef SKY_CUBE
VARYING vec3 vDirection;
#endif
)",
    R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform vec4 uGlow;  // rgb: emission; a: boost

void main() {
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
#ifdef SKY
    gl_Position = (uViewProjection * vec4(aPosition, 0.0)).xyww;
    gl_Position.z *= 0.999999;
#else
    gl_Position = uViewProjection * vec4(world, 1.0);
#endif
    vec4 albedo = aColor * uColor;

#ifdef LIT
    // The cofactor matrix keeps normals true under uneven scale.
    mat3 m = mat3(uModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = cofactors * aNormal * sign(dot(m[0], cofactors[0]));
    normal *= inversesqrt(max(dot(normal, normal), 1e-30));

    // Light adds up in linear terms and the square root returns it to display terms. The sky opposite the sun is
    // the darkest, which keeps the faces of a shaded shape apart, and upright faces catch the bright horizon.
    float facing = dot(normal, uToSun.xyz);
    vec3 ambient = mix(uAmbientDown.rgb, uAmbientUp.rgb, min(normal.y * 0.75 + 0.75, 1.0));
    ambient *= (1.0 + 0.2 * facing + 0.25 * (1.0 - abs(normal.y))) * uGlow.a;
    vec3 sun = uSunLight.rgb * max(facing, 0.0);
    vColor = vec4(albedo.rgb * sqrt(ambient + sun) + uGlow.rgb, albedo.a);
#ifdef SHADOWS
    vShadeColor = albedo.rgb * sqrt(ambient + sun * (1.0 - uSunLight.w)) + uGlow.rgb;
    vShadowPlace = (uWorldToShadow * vec4(world, 1.0)).xyz;
#endif
#ifdef PER_PIXEL
    vWorld = world;
    vNormal = normal;
#endif
#ifdef LAMPS
    vAlbedo = albedo.rgb;
#endif
#else
    vColor = vec4(albedo.rgb * uGlow.a + uGlow.rgb, albedo.a);
#endif

#ifdef TEXTURE
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
#ifdef DAMAGE
    // Models carry no unwrapping, so scratches are projected along the face's main axis.
    vec3 axis = abs(aNormal);
    vDamageUv = 0.5 * (axis.y > max(axis.x, axis.z) ? aPosition.xz : axis.x > axis.z ? aPosition.zy : aPosition.xy);
#endif
#ifdef SKY_CUBE
    vDirection = aPosition;
#endif
}
)",
    R"(
uniform sampler2D uMainTex;
uniform highp sampler2DShadow uShadowMap;
uniform samplerCube uCube;
uniform sampler2D uDamageTex;
uniform sampler2D uDamageBump;
uniform vec4 uSurface;  // alpha cut-off, fog amount, share of the fog's colour, wave height
uniform vec4 uSpecular; // a: exponent
uniform vec4 uReflect;
uniform vec4 uDamageColor;
out vec4 fragment;

#ifdef SHADOWS
float Sunlight() {
    vec2 near = vShadowPlace.xy * uNearShadow.xy + uNearShadow.zw;
    vec2 nearEdge = abs(near - 0.5), farEdge = abs(vShadowPlace.xy - 0.5);
    bool inNear = max(nearEdge.x, nearEdge.y) < 0.495;
    vec3 place = vec3(inNear ? near * uNearTile.xy + uNearTile.zw : vShadowPlace.xy * uFarTile.xy + uFarTile.zw,
                      vShadowPlace.z);
#ifdef SOFT_SHADOWS
    vec3 a = vec3(uShadowTexel.xy * vec2(0.7, 0.3), 0.0), b = vec3(uShadowTexel.xy * vec2(-0.3, 0.7), 0.0);
    float light = 0.25 * (texture(uShadowMap, place + a) + texture(uShadowMap, place - a) +
                          texture(uShadowMap, place + b) + texture(uShadowMap, place - b));
#else
    float light = texture(uShadowMap, place);
#endif
    return inNear || max(farEdge.x, farEdge.y) < 0.498 ? light : 1.0;
}
#endif

#ifdef WAVES
// A triangle wave rounded off: close enough to a sine, at a fraction of its cost.
vec4 Swell(vec4 phase) {
    vec4 t = abs(fract(phase) * 2.0 - 1.0);
    return t * t * (6.0 - 4.0 * t) - 1.0;
}

vec3 Ripple(float depth) {
    vec4 phase = vWorld.x * vec4(0.11, -0.07, 0.23, 0.05) + vWorld.z * vec4(0.04, 0.15, -0.19, 0.41);
    vec4 slope = Swell(phase + 0.22 * Swell(phase.yxwz * 0.37) + uEye.w * vec4(0.21, 0.17, 0.33, 0.41));
    float height = uSurface.w / (1.0 + depth * 0.015);  // far ripples would only flicker
    return vec3(dot(slope, vec4(0.5, -0.3, 0.4, 0.1)), 0.0, dot(slope, vec4(0.2, 0.5, -0.3, 0.4))) * height;
}
#endif

void main() {
    vec4 color = vColor;
    float depth = 1.0 / gl_FragCoord.w;
    float sunlight = 1.0;
#ifdef SHADOWS
    sunlight = Sunlight();
    color.rgb = mix(vShadeColor, color.rgb, sunlight);
#endif
#ifdef PER_PIXEL
    vec3 normal = vNormal;
#endif
#ifdef LAMPS
    for (int i = 0; i < 4; ++i) {
        vec3 toLamp = uLampPlace[i].xyz - vWorld;
        float squared = dot(toLamp, toLamp) + 1e-4;
        float reach = max(1.0 - squared * uLampPlace[i].w, 0.0);
        float facing = max(dot(normal, toLamp) * inversesqrt(squared) * 0.8 + 0.2, 0.0);
        color.rgb += vAlbedo * uLampColor[i].rgb * (reach * reach * facing);
    }
#endif
#ifdef TEXTURE
    color *= texture(uMainTex, vUv);
#endif
#ifdef CUTOUT
    if (color.a < uSurface.x) discard;
#endif
#ifdef SKY_CUBE
    color.rgb *= texture(uCube, vDirection).rgb;
#endif

#ifdef GLOSSY
    float polish = 1.0;
#ifdef DAMAGE
    vec4 damage = texture(uDamageTex, vDamageUv) * uDamageColor;
    color.rgb = mix(color.rgb, damage.rgb * (0.4 + 0.3 * sunlight), damage.a);
    normal += (texture(uDamageBump, vDamageUv).xyx - 0.5) * uDamageColor.a;
    polish -= damage.a;
#endif
#ifdef WAVES
    vec3 ripple = Ripple(depth);
    normal += ripple;
    color.rgb *= 1.0 + dot(ripple, uToSun.xyz);
#endif
    normal = normalize(normal);
    vec3 sight = normalize(vWorld - uEye.xyz);
    vec3 mirrored = reflect(sight, normal);
#ifdef CUBE
    vec3 surroundings = texture(uCube, mirrored).rgb;
#else
    vec3 surroundings = mix(uSkyHorizon.rgb, uSkyZenith.rgb, clamp(mirrored.y * 2.0, 0.0, 1.0)) *
                        clamp(1.0 + mirrored.y * 4.0, 0.35, 1.0);
#endif
    float grazing = 1.0 - abs(dot(sight, normal));
    vec3 mirror = uReflect.rgb * (uSkyZenith.w * polish * (0.5 + 2.5 * grazing * grazing * grazing));
    color.rgb = mix(color.rgb, surroundings, min(mirror, 0.85));
    float glint = max(dot(mirrored, uToSun.xyz), 0.0);
    glint /= uSpecular.a - uSpecular.a * glint + glint;  // a rational stand-in for the power
    color.rgb += uSpecular.rgb * uSunLight.rgb * (glint * glint * sunlight * polish);
#endif

#ifdef LIT
    // Bright faces roll off between 0.75 and 1.25 instead of clipping.
    vec3 over = clamp(color.rgb - 0.75, 0.0, 0.5);
    color.rgb = min(color.rgb, 0.75) + over - over * over;
#endif
#ifndef SKY
    float clear = exp2(-depth * (uFogTerms.x + depth * uFogTerms.y)) * clamp(depth * uFogTerms.z + uFogTerms.w, 0.0, 1.0);
    color.rgb = mix(color.rgb, uFogColor.rgb * uSurface.z, (1.0 - clear) * uSurface.y);
#endif
#ifdef PREMULTIPLY
    color.rgb *= color.a;
#endif
#ifndef BLENDED
    color.a = 1.0;
#endif
    fragment = color;
}
)"};

// Lays down depth and nothing else: the fragment stage is empty because the rasteriser writes the
// depth itself, and a target without colour needs no output. `ShadowMaps` multiplies the sun's
// matrix into `uModel` for each item, so the `View` block is not needed here. The position keeps
// location 0 as in the surface shader, which lets the same vertex layout serve both. No texture is
// read and nothing is discarded, so a triangle marks its whole area.
const ShaderSource kDepthShader = {"",
                                   R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;  // straight to clip space

void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)",
                                   "void main() {}"};

// Draws flat, coloured and optionally textured triangles given in pixels. `uUvTransform` moves
// positions here and leaves the texture coordinates alone: for a picture of 800x600 counted from
// the top left, a scale of (2/800, -2/600) and an offset of (-1, 1) would put pixel (400, 300) at
// the centre of clip space. Depth is 0 throughout, so with no depth test the order of drawing
// decides what lies on top. Locations 2 and 3 mean the same as in the surface shader, and the
// normal's location 1 is left out. The bias picks a finer mip level, for example 1.0 where 1.4 was
// due.
const ShaderSource kOverlayShader = {R"(
VARYING vec4 vColor;
#ifdef TEXTURE
VARYING vec2 vUv;
#endif
)",
                                     R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec4 uUvTransform;  // pixels to clip space

void main() {
    gl_Position = vec4(aPosition * uUvTransform.xy + uUvTransform.zw, 0.0, 1.0);
    vColor = aColor;
#ifdef TEXTURE
    vUv = aUv;
#endif
}
)",
                                     R"(
uniform sampler2D uMainTex;
out vec4 fragment;

void main() {
#ifdef TEXTURE
    fragment = vColor * texture(uMainTex, vUv, -0.4);  // the bias keeps shrunken icons crisp
#else
    fragment = vColor;
#endif
}
)"};

}  // namespace palisk::gl
