#pragma once

#include "ZanSC/View/ViewFeature.h"

#include <cstdint>
#include <string>

namespace ZanLib {

/// The user's GLSL program, from the files that "rendering.vertex_shader_filename" and
/// "rendering.fragment_shader_filename" name (a bare name lies beside the program). The model pass draws through it
/// while "rendering.enable_shaders" and the viewport's own switch are on; it receives the street lights and the
/// headlight count as uniforms. It owns its GL objects. Main thread only.
class ShaderProgram : public ViewFeature {
public:
    explicit ShaderProgram(View& view);
    ~ShaderProgram() override;

    /// Whether the driver runs shaders at all. Without them every call does nothing.
    [[nodiscard]] static bool Available();

    /// Builds the program anew from the files; a missing file, and the compiler's and linker's messages, are shown
    /// and the program is used whatever they say.
    void Load();
    void Use() const;
    /// Leaves fixed-function drawing; `deleteAll` also deletes the program.
    void Stop(bool deleteAll);
    void SetHeadLightCount(int count) const;
    /// `positions` holds `n` triples, or is null when there are no street lights.
    void SetStreetLights(int count, int n, const float* positions) const;

    [[nodiscard]] bool IsLoaded() const { return m_program != 0; }
    [[nodiscard]] std::uint32_t Program() const { return m_program; }

    // The feature.
    void OnGLReady() override;
    void ApplySettings() override;
    void Draw(FrameSlot slot) override;

private:
    [[nodiscard]] bool InUse() const;
    void Delete();
    static void ShowLog(std::uint32_t object, bool program);
    static std::string ReadSource(const char* key, const char* missingText, const char* missingTitle);

    std::uint32_t m_program = 0;
    std::uint32_t m_vertex = 0;
    std::uint32_t m_fragment = 0;
    int m_streetLightLocations = -1;
    int m_streetLightCount = -1;
    int m_headLightCount = -1;
};

} // namespace ZanLib
