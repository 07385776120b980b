/*
 * Compiles shader variants from shared sources and feature defines, and keeps texture units and
 * uniforms in one fixed scheme for all of them. ProgramFamily::Use builds a Program on first
 * demand; after that, callers bind textures by Slot and set values by Uniform, without asking
 * which of them a variant has.
 */
#include "engine/render/gl/Program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <stdexcept>

namespace palisk::gl {
namespace {

// Both lists follow the order of their enums in Program.h. The assertions below catch a wrong
// length, but not a wrong order.
constexpr const char* kSamplerNames[] = {"uMainTex",  "uShadowMap", "uCube",       "uDamageTex",   "uDamageBump",
                                         "uDepthTex", "uBloomTex",  "uBlurredTex", "uOcclusionTex"};
constexpr const char* kUniformNames[] = {"uModel",   "uColor",       "uUvTransform", "uGlow", "uSurface", "uSpecular",
                                         "uReflect", "uDamageColor", "uStep",        "uLens", "uEffect",  "uFocus"};
static_assert(std::size(kSamplerNames) == std::size_t(Slot::Upload));
static_assert(std::size(kUniformNames) == std::size_t(Uniform::Count));

void AttachStage(GLuint program, GLenum stage, std::string_view defines, const char* shared, const char* body) {
    // The version has to be the first line. The defines precede the shared part and the body, so
    // both can test them; VARYING lets one shared declaration be an output of the vertex stage and
    // an input of the fragment stage.
    const std::string text = fmt::format("#version 300 es\nprecision highp float;\n#define VARYING {}\n{}{}{}",
                                         stage == GL_VERTEX_SHADER ? "out" : "in", defines, shared, body);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char message[1024] = "";
    if (!compiled) glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glAttachShader(program, shader);
    // Merely marks the shader: it lives on while attached, until the constructor detaches it after
    // linking.
    glDeleteShader(shader);
    if (!compiled) throw std::runtime_error(fmt::format("a shader does not compile: {}", message));
}

}  // namespace

void BindTexture(Slot slot, unsigned texture, bool isCube) {
    glActiveTexture(GL_TEXTURE0 + int(slot));
    glBindTexture(isCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texture);
}

Program::Program(const ShaderSource& source, std::string_view defines) : name(glCreateProgram()) {
    AttachStage(name, GL_VERTEX_SHADER, defines, source.shared, source.vertex);
    AttachStage(name, GL_FRAGMENT_SHADER, defines, source.shared, source.fragment);
    glLinkProgram(name);
    GLuint stages[2] = {};
    glGetAttachedShaders(name, 2, nullptr, stages);
    for (GLuint stage : stages) glDetachShader(name, stage);  // frees them
    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[1024] = "";
        glGetProgramInfoLog(name, sizeof message, nullptr, message);
        throw std::runtime_error(fmt::format("a shader does not link: {}", message));
    }
    // Uniforms go to the program in use. Sampler units are part of its state, so setting them once
    // is enough.
    Use();
    for (int slot = 0; slot < int(Slot::Upload); ++slot)
        glUniform1i(glGetUniformLocation(name, kSamplerNames[slot]), slot);
    for (std::size_t i = 0; i < locations.size(); ++i) locations[i] = glGetUniformLocation(name, kUniformNames[i]);
}

void Program::Use() const { glUseProgram(name); }
// The program must be in use. A uniform that the variant lacks has location -1, which OpenGL
// ignores, so callers may set values without checking.
void Program::Set(Uniform uniform, Vec4 value) const { glUniform4fv(locations[int(uniform)], 1, &value.x); }

void Program::Set(Uniform uniform, const Mat4& value) const {
    glUniformMatrix4fv(locations[int(uniform)], 1, GL_FALSE, &value[0].x);
}

const Program& ProgramFamily::Use(unsigned features) {
    auto found = variants.find(features);
    if (found == variants.end()) {
        std::string defines;
        for (std::size_t bit = 0; bit < names.size(); ++bit) {
            if (features >> bit & 1) defines += fmt::format("#define {}\n", names[bit]);
        }
        // In the post family, features 40 is bits 3 and 5 and defines BLOOM and ANTIALIAS. Map
        // entries stay in place, so references handed out earlier hold. If compiling throws,
        // nothing is stored and the next use tries again.
        found = variants.try_emplace(features, source, defines).first;
    }
    found->second.Use();
    return found->second;
}

}  // namespace palisk::gl
