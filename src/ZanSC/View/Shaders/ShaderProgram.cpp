/*
 * Compiles the user's vertex and fragment shader into one GL program and binds it for the part of
 * the frame that draws the model. OnGLReady makes the first Load and ApplySettings follows the
 * switch later; Draw binds the program in the Shaders slot and unbinds it at ModelPassEnd. A
 * program name of 0 means that nothing is loaded, which the drawing and uniform methods test
 * before they touch GL. The uniform locations belong to the current program and are renewed with
 * it.
 */
#include "ZanSC/View/Shaders/ShaderProgram.h"

#include "Config/Settings.h"
#include "General/Locations.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GL.h"
#include "ZanSC/View/Window/GLExtensions.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace ZanLib {

ShaderProgram::ShaderProgram(View& view) : ViewFeature(view) {}

ShaderProgram::~ShaderProgram() {
    // GL objects can be deleted only while the window's context exists.
    if (m_view.windowCreated)
        Delete();
}

bool ShaderProgram::Available() {
    return GetGLExtensions().shaders;
}

// Needs the driver, the view's switch and the current viewport's switch together; without a
// current viewport the answer is no.
bool ShaderProgram::InUse() const {
    return Available() && m_view.enableShaders && m_view.currentViewport && m_view.currentViewport->shaders;
}

void ShaderProgram::Delete() {
    if (!Available() || m_program == 0)
        return;
    // Unbound first, since GL puts off deleting a program that is in use. For the same reason each
    // shader is detached before it is deleted.
    glUseProgram(0);
    for (const GLuint shader : {m_vertex, m_fragment}) {
        glDetachShader(m_program, shader);
        glDeleteShader(shader);
    }
    glDeleteProgram(m_program);
    m_program = m_vertex = m_fragment = 0;
    // GL ignores a uniform written to location -1, so no stale location can reach a later program.
    m_streetLightLocations = m_streetLightCount = m_headLightCount = -1;
}

std::string ShaderProgram::ReadSource(const char* key, const char* missingText, const char* missingTitle) {
    std::string name(Settings().GetText(key));
    // Either kind of slash makes the name a path: "a.vert" is looked for beside the executable,
    // "shaders/a.vert" is passed on as it is.
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos)
        name = GetExecutableFolder() + "/" + name;
    const std::string path = ResolvePath(name);
    // A folder, as an empty name gives, opens like a file here but holds no source.
    std::error_code error;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, error))
        file.open(path, std::ios::binary);
    std::ostringstream text;
    if (file.is_open())
        text << file.rdbuf();
    // A file that does not open and one that fails while being read both show the message and give
    // empty text. An empty file counts as read and gives empty text without a message.
    if (!file.is_open() || file.bad()) {
        MessageBoxF(BoxStyle::IconError, Tr(missingTitle), "%s%s", Tr(missingText), name.c_str());
        return {};
    }
    return text.str();
}

void ShaderProgram::ShowLog(std::uint32_t object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length includes the closing zero, so 1 is an empty log and 0 is none.
    if (length <= 1)
        return;
    std::vector<char> log(std::size_t(length) + 1, 0);
    if (program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    MessageBoxF(BoxStyle::IconError, Tr("Shader errors"), "%s", log.data());
}

void ShaderProgram::Load() {
    if (!Available())
        return;
    // Comes before the test of the switch, so loading with shaders switched off still removes the
    // old program.
    Delete();
    if (!m_view.enableShaders)
        return;
    m_vertex = glCreateShader(GL_VERTEX_SHADER);
    m_fragment = glCreateShader(GL_FRAGMENT_SHADER);
    const std::string vertex = ReadSource("rendering.vertex_shader_filename", "Unable to find vertex shader file ",
                                          "Unable to find vertex shader file.");
    const std::string fragment =
        ReadSource("rendering.fragment_shader_filename", "Unable to find fragment shader file ",
                   "Unable to find fragment shader file.");
    for (const auto& [shader, source] : {std::pair{m_vertex, &vertex}, std::pair{m_fragment, &fragment}}) {
        const char* text = source->c_str();
        // The null length makes GL read up to the closing zero. GL copies the source here, so the
        // string need not outlive the call.
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
    }
    ShowLog(m_vertex, false);
    ShowLog(m_fragment, false);
    m_program = glCreateProgram();
    glAttachShader(m_program, m_vertex);
    glAttachShader(m_program, m_fragment);
    glLinkProgram(m_program);
    ShowLog(m_program, true);
    glUseProgram(m_program);
    // Locations hold for this link only. A name that the linked program does not use gives -1.
    m_streetLightLocations = glGetUniformLocation(m_program, "streetLightLocations");
    m_streetLightCount = glGetUniformLocation(m_program, "streetLightCount");
    m_headLightCount = glGetUniformLocation(m_program, "headLightCount");
    glUseProgram(0);
    m_view.Update(UpdateFlag::Geometry);
}

void ShaderProgram::Use() const {
    if (Available() && m_program != 0)
        glUseProgram(m_program);
}

void ShaderProgram::Stop(bool deleteAll) {
    if (!Available())
        return;
    if (deleteAll)
        Delete();
    // Runs also when there was nothing to delete, so fixed-function drawing is restored either
    // way.
    glUseProgram(0);
}

void ShaderProgram::SetHeadLightCount(int count) const {
    // Writes into the program bound at this moment; this method does not bind it.
    if (InUse() && m_program != 0)
        glUniform1i(m_headLightCount, count);
}

void ShaderProgram::SetStreetLights(int count, int n, const float* positions) const {
    if (!InUse() || m_program == 0)
        return;
    // `n` counts triples, so 2 reads six floats. The program is bound for the upload and stays
    // bound afterwards.
    if (positions && count != 0) {
        glUseProgram(m_program);
        glUniform3fv(m_streetLightLocations, n, positions);
    }
    glUniform1i(m_streetLightCount, count);
}

void ShaderProgram::OnGLReady() {
    if (m_view.enableShaders)
        Load();
}

void ShaderProgram::ApplySettings() {
    if (!m_view.windowCreated)
        return;
    // Acts only when switch and program disagree. While a program is loaded, new file names alone
    // do not rebuild it; that takes a call of Load.
    if (m_view.enableShaders && !IsLoaded())
        Load();
    else if (!m_view.enableShaders && IsLoaded())
        Stop(true);
}

void ShaderProgram::Draw(FrameSlot slot) {
    if (slot == FrameSlot::Shaders && InUse())
        Use();
    else if (slot == FrameSlot::ModelPassEnd && Available() && m_program != 0)
        Stop(false);
}

} // namespace ZanLib
