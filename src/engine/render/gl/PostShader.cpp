#include "engine/render/gl/ShaderSources.h"

namespace palisk::gl {

// Every pass of `PostChain`: one triangle over the viewport, the pass chosen by a define.
const ShaderSource kPostShader = {"VARYING vec2 vUv;\n",
                                  R"(
void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)",
                                  R"(
uniform sampler2D uMainTex;
uniform highp sampler2D uDepthTex;
uniform sampler2D uBloomTex;
uniform sampler2D uBlurredTex;
uniform sampler2D uOcclusionTex;
uniform vec4 uStep;     // xy: the distance between taps
uniform vec4 uLens;     // near plane, far plane, tangents of half the field of view
uniform vec4 uEffect;   // per pass
uniform vec4 uFocus;    // focus distance, blur at infinity
uniform mat4 uModel;    // this frame's clip space to the last frame's
out vec4 fragment;

vec4 Tap(vec2 offset) { return texture(uMainTex, vUv + offset * uStep.xy); }
float Luma(vec4 color) { return dot(color.rgb, vec3(0.3, 0.59, 0.11)); }
float Metres(float depth) { return uLens.x * uLens.y / (uLens.y - depth * (uLens.y - uLens.x)); }
float MetresAt(vec2 uv) { return Metres(texture(uDepthTex, uv).r); }

#if defined(SHRINK)
void main() {
    vec4 color = 0.25 * (Tap(vec2(-1, -1)) + Tap(vec2(1, -1)) + Tap(vec2(-1, 1)) + Tap(vec2(1, 1)));
#ifdef BLOOM
    // uEffect: threshold, knee. A parabola joins "nothing" to "all above the threshold".
    float bright = max(color.r, max(color.g, color.b));
    float soft = clamp(bright - uEffect.x + uEffect.y, 0.0, 2.0 * uEffect.y);
    float excess = max(soft * soft / (4.0 * uEffect.y + 1e-4), bright - uEffect.x);
    color *= min(excess / max(1.0 - uEffect.x, 0.1), 1.0);
#endif
    fragment = color;
}

#elif defined(BLUR)
void main() {
    fragment = 0.33 * (Tap(vec2(-0.8)) + Tap(vec2(0.8))) + 0.17 * (Tap(vec2(-2.5)) + Tap(vec2(2.5)));
}

#elif defined(FIND_OCCLUSION)
// uEffect: radius in metres, intensity. Inverse depth is linear across a plane, so a pixel lies in a crease exactly
// when two opposite neighbours are on average nearer than it is; no normals are needed. The pair must be exactly opposite,
// so offsets are whole texels and never leave the picture.
void main() {
    vec2 centre = (floor(vUv * uStep.zw - 0.25) + 0.5) * uStep.xy, room = min(centre, 1.0 - centre);
    float metres = MetresAt(centre);
    vec2 reach = min(uEffect.x * 0.5 / (uLens.zw * metres), 0.06 * uLens.w / uLens.zw);
    float turn = dot(mod(floor(gl_FragCoord.xy), 2.0), vec2(0.26, 0.52));
    float occlusion = 0.0;
    for (int i = 0; i < 3; ++i) {
        float angle = turn + float(i) * 1.047;
        vec2 offset = vec2(cos(angle), sin(angle)) * reach * (0.4 + 0.3 * float(i));
        offset = trunc(clamp(offset, -room, room) * uStep.zw) * uStep.xy;
        float a = MetresAt(centre + offset), b = MetresAt(centre - offset);
        float crease = (metres - 2.0 * a * b / (a + b)) / uEffect.x;
        occlusion += clamp(crease * 3.0 - 0.1, 0.0, 1.0) * clamp(2.0 - crease * 2.0, 0.0, 1.0);
    }
    fragment = vec4(1.0 - occlusion * uEffect.y * 0.2);
}

#else
#ifdef ANTIALIAS
// Blends along the edge that the brightness of the four corners reveals.
vec4 Smoothed(vec4 centre) {
    float sw = Luma(Tap(vec2(-0.5, -0.5))), se = Luma(Tap(vec2(0.5, -0.5)));
    float nw = Luma(Tap(vec2(-0.5, 0.5))), ne = Luma(Tap(vec2(0.5, 0.5)));
    vec2 along = vec2(sw + se - nw - ne, se + ne - sw - nw);
    float contrast = length(along);
    along *= 0.7 / max(contrast, 1e-4);
    return mix(centre, 0.5 * (Tap(along) + Tap(-along)), smoothstep(0.02, 0.08, contrast));
}
#endif

// uEffect: bloom intensity, share of the frame that the shutter is open.
void main() {
    vec4 color = texelFetch(uMainTex, ivec2(vUv * uStep.zw), 0);
#ifdef ANTIALIAS
    color = Smoothed(color);
#endif
#if defined(MOTION_BLUR) || defined(DEPTH_OF_FIELD)
    float depth = texture(uDepthTex, vUv).r;
    float metres = Metres(depth);
#endif
#ifdef MOTION_BLUR
    // Only the camera's motion is known. What is close (the player's kart or gun) travels with it and stays sharp.
    vec4 before = uModel * vec4(vec3(vUv, depth) * 2.0 - 1.0, 1.0);
    vec2 travel = (vUv - (before.xy / before.w * 0.5 + 0.5)) * uEffect.y * smoothstep(10.0, 18.0, metres);
    travel = clamp(travel, -0.012, 0.012);
    vec4 smear = 0.25 * (texture(uMainTex, vUv - 0.5 * travel) + texture(uMainTex, vUv - 0.17 * travel) +
                         texture(uMainTex, vUv + 0.17 * travel) + texture(uMainTex, vUv + 0.5 * travel));
    color = mix(color, smear, smoothstep(1.0, 3.0, length(travel * uStep.zw)));
#endif
#ifdef DEPTH_OF_FIELD
    color = mix(color, texture(uBlurredTex, vUv), min(abs(metres - uFocus.x) / metres * uFocus.y, 1.0));
#endif
#ifdef OCCLUSION
    color.rgb *= texture(uOcclusionTex, vUv).r;
#endif
#ifdef BLOOM
    color.rgb += texture(uBloomTex, vUv).rgb * uEffect.x * (1.0 - 0.6 * color.rgb);
#endif
    fragment = color;
}
#endif
)"};

}  // namespace palisk::gl
