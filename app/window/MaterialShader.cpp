// GLSL 1.20 against the fixed pipeline's matrices, which the renderers already load.
#include "app/window/MaterialShader.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace jr {

namespace {

// The fixed pipeline's matrices place the vertex, and view-space position and normal go on for
// lighting. When normal components tie, y wins over x and x over z. With a tile of 8 metres, a
// point 4 metres along the u axis gets 4 / 8 + 0.5 = 1.0, and the shape's origin gets 0.5, the
// middle of the texture.
const char* kMaterialVertex = R"(
#version 120
uniform vec3 uSize;
uniform float uTile;
uniform vec2 uOffset;
varying vec3 vNormal;
varying vec3 vViewPos;
varying vec2 vUv;
void main() {
  vec4 viewPos = gl_ModelViewMatrix * gl_Vertex;
  vViewPos = viewPos.xyz;
  vNormal = gl_NormalMatrix * gl_Normal;
  // Texture coordinates from the shape's own surface in metres, on the two axes across the
  // face the normal points out of: textures keep their size whatever the shape's scale.
  vec3 p = gl_Vertex.xyz * uSize;
  vec3 n = abs(gl_Normal);
  vec2 uv = n.y >= n.x && n.y >= n.z ? p.xz : (n.x >= n.z ? p.zy : p.xy);
  vUv = uv / uTile + vec2(0.5) + uOffset;
  gl_Position = gl_ProjectionMatrix * viewPos;
}
)";

// Lighting happens in view space, where the eye is the origin, so uSun must be a unit vector in
// view space too. Fog replaces the lit colour but leaves alpha alone: at a density of 1/900, a
// point 900 metres away keeps exp(-1), about 37%, of its own colour.
const char* kMaterialFragment = R"(
#version 120
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uHasTexture;
uniform vec3 uSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
varying vec3 vNormal;
varying vec3 vViewPos;
varying vec2 vUv;
void main() {
  vec4 base = uColor;
  if (uHasTexture > 0.5) base *= texture2D(uTexture, vUv);
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(-vViewPos);
  if (dot(n, toEye) < 0.0) n = -n;  // both faces of thin shapes are lit
  float diffuse = max(dot(n, uSun), 0.0);
  float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(uSun + toEye)), 0.0), 32.0) : 0.0;
  vec3 lit = base.rgb * (uAmbient + uSunColor * diffuse) + uSunColor * specular * 0.25;
  float d = length(vViewPos) * uFogDensity;
  float clearAir = exp(-d * d);
  gl_FragColor = vec4(mix(uFogColor, lit, clearAir), base.a);
}
)";

// The position skips the matrices, so the vertices must already be in clip space. The direction is
// interpolated across the quad, and the fragment shader normalizes it again.
const char* kSkyVertex = R"(
#version 120
attribute vec3 aDirection;
varying vec3 vDirection;
void main() {
  vDirection = aDirection;
  gl_Position = gl_Vertex;
}
)";

// Both branches give uHorizon at up = 0, so no seam shows there. Upwards, 0.34 is about the sine
// of 20 degrees; downwards, uBelow takes over completely at up = -0.25, about 14 degrees under the
// horizon.
const char* kSkyFragment = R"(
#version 120
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uBelow;
varying vec3 vDirection;
void main() {
  float up = normalize(vDirection).y;
  // The haze thins into the zenith's colour by 20 degrees up.
  vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, smoothstep(0.0, 0.34, up))
                       : mix(uHorizon, uBelow, min(-up * 4.0, 1.0));
  gl_FragColor = vec4(sky, 1.0);
}
)";

#ifdef __EMSCRIPTEN__
/// The browser runs these shaders through emscripten's fixed-function layer on WebGL: it puts
/// its own declarations (the matrices and vertex attributes) ahead of the source, so the
/// source must not start with a version line, and it has no normal matrix. The normal matrix
/// here is the model-view's cofactor matrix, the inverse transpose up to a factor, which the
/// shader's normalize() takes out.
std::string forTheBrowser(const char* source) {
  std::string text = source;
  const std::string version = "#version 120\n";
  // Both edits look for exact text, so a changed version line or main signature in the sources has
  // to be changed here as well.
  if (auto at = text.find(version); at != std::string::npos) text.erase(at, version.size());
  const std::string normalMatrix = "gl_NormalMatrix";
  if (auto at = text.find(normalMatrix); at != std::string::npos) {
    text.replace(at, normalMatrix.size(), "cofactorNormalMatrix()");
    // GLSL needs a function declared before its use, hence the insertion ahead of main. The
    // position is searched for after the replacement, which has shifted the text.
    text.insert(text.find("void main()"),
                "mat3 cofactorNormalMatrix() {\n"
                "  vec3 a = gl_ModelViewMatrix[0].xyz, b = gl_ModelViewMatrix[1].xyz;\n"
                "  vec3 c = gl_ModelViewMatrix[2].xyz;\n"
                "  return mat3(cross(b, c), cross(c, a), cross(a, b));\n"
                "}\n");
  }
  return text;
}
#endif

// Returns 0 on failure with the shader already deleted; otherwise the caller owns the shader.
unsigned compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
#ifdef __EMSCRIPTEN__
  const std::string browserSource = forTheBrowser(source);
  // The pointer now leads into browserSource, which must live until glShaderSource has copied the
  // text.
  source = browserSource.c_str();
#endif
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Both stages are compiled before either is checked, so the one that succeeded must be deleted
// when the other failed. Returns 0 on failure; otherwise the caller owns the program.
unsigned link(const char* vertex, const char* fragment, const char* attribute) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // A binding takes effect at the next link, so it must precede glLinkProgram. Location 1 is the
  // one paintSky feeds through glVertexAttrib3f.
  if (attribute) glBindAttribLocation(program, 1, attribute);
  glLinkProgram(program);
  // Attached shaders are merely marked here and go away together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void setRgb(int location, Rgba c) { glUniform3f(location, c.r, c.g, c.b); }

}  // namespace

SkyColors SkyColors::around(Rgba background) {
  auto towards = [](Rgba a, Rgba b, float t) {
    return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
  };
  SkyColors sky;
  sky.zenith = {background.r, background.g, background.b, 1};
  // Each colour builds on the one before, so the order matters. A black background gives a horizon
  // of 0.55 grey and, halfway from there to 0.45, a 0.5 grey below.
  sky.horizon = towards(sky.zenith, Rgba::white(), 0.55f);
  sky.below = towards(sky.horizon, Rgba{0.45f, 0.45f, 0.45f, 1}, 0.5f);
  return sky;
}

// Deleting programs needs the GL context they were made in to be current.
MaterialShader::~MaterialShader() {
  if (material_) glDeleteProgram(material_);
  if (sky_) glDeleteProgram(sky_);
}

// Needs a current context and a finished glewInit, which sets the version flag tested here. It is
// both programs or neither: if one fails the other is deleted and both ids return to 0, so ready()
// stays false and the destructor has nothing to delete.
bool MaterialShader::build() {
  if (!GLEW_VERSION_2_0) return false;
  material_ = link(kMaterialVertex, kMaterialFragment, nullptr);
  sky_ = link(kSkyVertex, kSkyFragment, "aDirection");
  if (!material_ || !sky_) {
    if (material_) glDeleteProgram(material_);
    if (sky_) glDeleteProgram(sky_);
    material_ = sky_ = 0;
    return false;
  }
  // A uniform the driver dropped or does not know yields -1, which the glUniform calls silently
  // ignore.
  auto at = [](unsigned program, const char* name) { return glGetUniformLocation(program, name); };
  uColor_ = at(material_, "uColor");
  uTexture_ = at(material_, "uTexture");
  uHasTexture_ = at(material_, "uHasTexture");
  uSize_ = at(material_, "uSize");
  uTile_ = at(material_, "uTile");
  uOffset_ = at(material_, "uOffset");
  uSun_ = at(material_, "uSun");
  uSunColor_ = at(material_, "uSunColor");
  uAmbient_ = at(material_, "uAmbient");
  uFogColor_ = at(material_, "uFogColor");
  uFogDensity_ = at(material_, "uFogDensity");
  uZenith_ = at(sky_, "uZenith");
  uHorizon_ = at(sky_, "uHorizon");
  uBelow_ = at(sky_, "uBelow");
  return true;
}

// Sizes may be negative through mirrored scales, hence the absolute values. A road of 8 x 0.1 x
// 200 is widest in x-z and gives 8; a wall of 10 x 3 x 0.2 is widest in x-y and gives 3; a 1 metre
// cube gives 1, raised to 2.
float MaterialShader::tileOf(Vec3 size) {
  const float x = std::fabs(size.x), y = std::fabs(size.y), z = std::fabs(size.z);
  // The widest of the faces x-z, x-y and z-y, and the shorter of its sides.
  float shorter = std::min(x, z);
  if (x * y > x * z && x * y >= z * y)
    shorter = std::min(x, y);
  else if (z * y > x * z)
    shorter = std::min(z, y);
  return std::clamp(shorter, 2.0f, 16.0f);
}

// Uniforms go to the program in use, so this must run before setMaterial, and again when the
// lighting changes.
void MaterialShader::beginMaterials(const SceneLighting& lighting) {
  glUseProgram(material_);
  glUniform3f(uSun_, lighting.towardsSun.x, lighting.towardsSun.y, lighting.towardsSun.z);
  setRgb(uSunColor_, lighting.sunColor);
  setRgb(uAmbient_, lighting.ambient);
  setRgb(uFogColor_, lighting.fogColor);
  glUniform1f(uFogDensity_, lighting.fogDensity);
  // The sampler reads texture unit 0, the unit setMaterial binds to.
  glUniform1i(uTexture_, 0);
}

void MaterialShader::setMaterial(Rgba color, unsigned texture, Vec3 size, Vec2 textureOffset) {
  glUniform4f(uColor_, color.r, color.g, color.b, color.a);
  glUniform1f(uHasTexture_, texture ? 1.0f : 0.0f);
  glUniform3f(uSize_, size.x, size.y, size.z);
  glUniform1f(uTile_, tileOf(size));
  glUniform2f(uOffset_, textureOffset.x, textureOffset.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
}

void MaterialShader::end() {
  glUseProgram(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// Covers the viewport without a depth test, so it belongs before the scene's shapes. Depth testing
// is still off on return, and the caller turns it on again; depth writes are restored here.
void MaterialShader::paintSky(const SkyColors& colors, const Vec3 (&corners)[4]) {
  glUseProgram(sky_);
  setRgb(uZenith_, colors.zenith);
  setRgb(uHorizon_, colors.horizon);
  setRgb(uBelow_, colors.below);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  glBegin(GL_QUADS);
  for (int i = 0; i < 4; ++i) {
    // The attribute must be set first, because glVertex2f emits the vertex with the values current
    // at that moment.
    glVertexAttrib3f(1, corners[i].x, corners[i].y, corners[i].z);
    glVertex2f(kCorners[i][0], kCorners[i][1]);
  }
  glEnd();
  glDepthMask(GL_TRUE);
  glUseProgram(0);
}

}  // namespace jr
