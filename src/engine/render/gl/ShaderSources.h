#pragma once

namespace palisk::gl {

/// GLSL ES 3.00 without the version line. Features are switched on by `#define`s that `ProgramFamily` puts in front.
struct ShaderSource {
    const char* shared;  // goes before both stages
    const char* vertex;
    const char* fragment;
};

extern const ShaderSource kSurfaceShader;
extern const ShaderSource kDepthShader;
extern const ShaderSource kOverlayShader;
extern const ShaderSource kPostShader;

}  // namespace palisk::gl
