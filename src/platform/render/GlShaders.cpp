// The renderer's shader sources. GlProgram puts the version line (desktop or ES) in front.
#include "platform/render/GlProgram.h"

namespace render {

// A matrix attribute takes one location per column, so aModel fills 4 to 7 and aNormalMatrix 8 to
// 10. The separate normal matrix keeps normals perpendicular under uneven scaling. vNormal has
// unit length before the shadow offset is applied, so uShadowNormalOffset is a distance in world
// units.
const char* const GlShaderSources::kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
// Per instance: where this copy of the mesh stands, and how its normals turn.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = normalize(aNormalMatrix * aNormal);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  // Looking the shadow up a little off the surface keeps it from shadowing itself.
  vShadow = uLightViewProj * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
  gl_Position = uViewProj * world;
}
)";

// SunVisible moves the light's clip coordinates to 0..1 and treats points outside the map as lit.
// With a lookup result of 0.25 and a strength of 0.65, mix gives 1 - 0.65 * 0.75 = 0.5125 of the
// sun. Surfaces turned away from the sun have no diffuse light, so their lookup is not needed. The
// flash fades with the square of the remaining range: halfway out, near is 0.5 and the factor
// 0.25. Fog also covers unlit surfaces and leaves alpha alone.
const char* const GlShaderSources::kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec2 uTexScale;
uniform int uLit;
uniform float uEmission;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uFlash;  // a brief point light: position, range (with POINT_LIGHT)
uniform vec3 uFlashColor;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;

// SHADOW_TAPS (0, 1 or 4) and POINT_LIGHT (0 or 1) are fixed when the program is built, not
// uniforms: a software renderer runs both sides of a branch on a uniform, so every pixel would
// pay for the taps and the light it does not use.
float SunVisible() {
#if SHADOW_TAPS == 0
  return 1.0;
#else
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
#if SHADOW_TAPS == 1
  float lit = texture(uShadowMap, p);
#else
  float lit = 0.25 * (texture(uShadowMap, p + vec3(-0.7, -0.7, 0.0) * vec3(uShadowTexel, 0.0)) +
                      texture(uShadowMap, p + vec3(0.7, -0.7, 0.0) * vec3(uShadowTexel, 0.0)) +
                      texture(uShadowMap, p + vec3(-0.7, 0.7, 0.0) * vec3(uShadowTexel, 0.0)) +
                      texture(uShadowMap, p + vec3(0.7, 0.7, 0.0) * vec3(uShadowTexel, 0.0)));
#endif
  return mix(1.0, lit, uShadowStrength);
#endif
}

void main() {
  vec4 albedo = texture(uMainTex, vUv * uTexScale) * uColor * vColor;
  vec3 c = albedo.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uSunDir), 0.0);
    vec3 ambient = uAmbient + mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    c = albedo.rgb * (ambient + uSunColor * (diffuse * (diffuse > 0.0 ? SunVisible() : 1.0)));
#if POINT_LIGHT
    vec3 toFlash = uFlash.xyz - vWorld;
    float dist = length(toFlash);
    float near = clamp(1.0 - dist / uFlash.w, 0.0, 1.0);
    c += albedo.rgb * uFlashColor * (near * near * max(dot(n, toFlash / max(dist, 0.001)), 0.0));
#endif
  }
  c += albedo.rgb * uEmission;
  float d = length(vWorld - uCameraPos) * uFogDensity;
  c = mix(uFogColor, c, exp(-d * d));
  fragColor = vec4(c, albedo.a);
}
)";

// Uses the same attribute locations as the lit shader, so both passes can read one instance
// layout.
const char* const GlShaderSources::kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// Empty because depth is written without any fragment output.
const char* const GlShaderSources::kDepthFragment = R"(
void main() {}
)";

// Needs no vertex buffer: IDs 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), whose
// triangle contains the whole screen. Depth comes out as exactly 1, so over a buffer cleared to 1
// the depth test must accept equal values.
const char* const GlShaderSources::kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 world = uInvViewProj * vec4(p, 1.0, 1.0);
  vDir = world.xyz / world.w - uCameraPos;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The three noise weights add up to 1, so n stays within 0..1. With uCloudCover 0.4, clouds begin
// at n = 0.6 and are full at 0.85. Adding 0.12 to h keeps the division finite at the horizon.
// Cosines grow toward the sun, so uSunDisc.x must be the smaller one; smoothstep is undefined
// otherwise.
const char* const GlShaderSources::kSkyFragment = R"(
in vec3 vDir;
out vec4 fragColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;  // unit length
uniform vec3 uSunColor;
uniform vec3 uCloudColor;
uniform vec2 uSunDisc;  // cosines of the angles where the sun's disc begins and is full
uniform float uCloudCover;
uniform float uTime;

// Arithmetic hash without sin(): much cheaper on software renderers.
float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}

void main() {
  vec3 d = normalize(vDir);
  float h = d.y;
  vec3 sky = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.45))
                      : mix(uHorizon, uGround, clamp(sqrt(-h) * 1.5, 0.0, 1.0));
  if (h > 0.0 && uCloudCover > 0.0) {
    // Clouds on a flat layer overhead, drifting with time and thinning toward the horizon.
    vec2 uv = d.xz / (h + 0.12) * 1.2 + vec2(uTime * 0.010, uTime * 0.004);
    float n = Noise(uv) * 0.5 + Noise(uv * 2.1) * 0.3 + Noise(uv * 4.3) * 0.2;
    float cover = smoothstep(1.0 - uCloudCover, 1.25 - uCloudCover, n) * smoothstep(0.0, 0.2, h);
    sky = mix(sky, uCloudColor * (0.8 + 0.25 * n), cover * 0.92);
  }
  float s = max(dot(d, uSunDir), 0.0);
  float disc = smoothstep(uSunDisc.x, uSunDisc.y, s);
  sky += uSunColor * (disc * 0.9 + pow(s, 300.0) * 0.4 + pow(s, 10.0) * 0.12);
  fragColor = vec4(sky, 1.0);
}
)";

// Positions are already in world space, so any placing or turning of particles has to happen
// before upload.
const char* const GlShaderSources::kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// No lighting or fog is applied; the vertex colour scales the texture's alpha too.
const char* const GlShaderSources::kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
void main() { fragColor = texture(uMainTex, vUv) * vColor; }
)";

// Maps pixels to clip space and flips y: on an 800 x 600 screen, (0,0) becomes (-1,1), (400,300)
// the centre and (800,600) becomes (1,-1). Depth is constant, so overlap depends on draw order.
const char* const GlShaderSources::kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shares the particle text, so an edit there changes the interface as well. This works because
// both vertex shaders output vUv and vColor with the same types.
const char* const GlShaderSources::kUiFragment = kParticleFragment;

}  // namespace render
