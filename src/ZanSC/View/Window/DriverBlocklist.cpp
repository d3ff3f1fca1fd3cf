/*
 * Tells whether a rendering feature is switched off for the running graphics driver. The first
 * question takes the driver's texts from the context, then reads the rule file and keeps only the
 * features of rules that match, so later questions are a map lookup. The texts have to be there
 * before the rules are read, since a rule is matched as it is parsed and then forgotten. A
 * question asked too early can be asked again, whereas a missing or unreadable file settles the
 * answer.
 */
#include "ZanSC/View/Window/DriverBlocklist.h"
#include "Zan/CaseFolding.h"

#include "DataStruct/StringBase.h"
#include "General/Locations.h"
#include "General/RunMode.h"
#include "Zan/Assert.h"
#include "ZanSC/View/Window/GL.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace ZanLib {

namespace {

constexpr const char* kFileName = "/sc-opengl-blacklist.ini";

// Empty pieces keep the later fields in their places: "a;;b" gives "a", "" and "b", and an empty
// text gives one empty piece. There is thus at least one piece, and VersionMatches reads bounds[0]
// unchecked. The pieces point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

/// Base 10; what is no number reads as 0.
int ReadInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

const char* DriverString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

} // namespace

Blacklist& Blacklist::Instance() {
    static Blacklist instance;
    return instance;
}

bool Blacklist::IsBlacklisted(std::string_view feature) {
    if (!IsValid())
        return false;
    const auto found = features.find(feature);
    return found != features.end() && found->second;
}

bool Blacklist::IsValid() {
    if (loaded)
        return valid;
    if (IsBatchMode() || !GetOpenGLVersion())
        return false;
    return Load();
}

bool Blacklist::GetOpenGLVersion() {
    const std::string vendor = DriverString(GL_VENDOR);
    if (vendor.empty()) {
        ZAN_ASSERT_F(false, "%s", "Blacklist::GetOpenGLVersion() called before OpenGL context initialized");
        return false;
    }
    version = DriverVersionFromGL(DriverString(GL_VERSION));
    renderer = vendor + " " + DriverString(GL_RENDERER);
    return true;
}

bool Blacklist::Load() {
    if (loaded)
        return valid;
    // Set before the file is opened, so that a failure is remembered too and the disk is not tried
    // at every question.
    loaded = true;
    std::ifstream file(GetExecutableFolder() + kFileName, std::ios::binary);
    if (!file) {
        valid = false;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        valid = false;
        return false;
    }
    LoadRules(text.str());
    valid = true;
    return true;
}

void Blacklist::LoadRules(std::string_view text) {
    for (std::string_view line : SplitKeepingEmpty(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('#'))
            continue;
        const std::vector<std::string_view> fields = SplitKeepingEmpty(line, ';');
        if (fields.size() < 3)
            continue;
        // Matching rules only ever add a feature, so their order does not matter and no line can
        // take back another.
        if (StringBase<char>(renderer).Match(fields[0], Case::Ignore) && VersionMatches(fields[1], version))
            features[std::string(Trimmed(fields[2]))] = true;
    }
}

bool Blacklist::VersionMatches(std::string_view pattern, std::string_view version) {
    const std::vector<std::string_view> patterns = SplitKeepingEmpty(pattern, '.');
    const std::vector<std::string_view> components = SplitKeepingEmpty(version, '.');
    for (std::size_t i = 0; i < patterns.size() && i < components.size(); ++i) {
        const int component = ReadInteger(components[i]);
        const std::vector<std::string_view> bounds = SplitKeepingEmpty(patterns[i], '-');
        if (bounds.size() == 1 ? component != ReadInteger(bounds[0])
                               : component < ReadInteger(bounds[0]) || component > ReadInteger(bounds[1]))
            return false;
    }
    return true;
}

std::string DriverVersionFromGL(std::string_view glVersion) {
    std::string_view number;
    for (std::size_t i = 0; i < glVersion.size();) {
        if (!std::isdigit(static_cast<unsigned char>(glVersion[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < glVersion.size() && (std::isdigit(static_cast<unsigned char>(glVersion[i])) || glVersion[i] == '.'))
            ++i;
        std::string_view candidate = glVersion.substr(start, i - start);
        while (candidate.ends_with('.'))
            candidate.remove_suffix(1);
        // A later dotted number replaces an earlier one, while a plain one is passed over: "4.6
        // build 31" keeps 4.6.
        if (candidate.find('.') != std::string_view::npos)
            number = candidate;
    }
    if (number.empty())
        return {};
    std::vector<std::string_view> parts = SplitKeepingEmpty(number, '.');
    std::string result;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0)
            result += '.';
        result += i < parts.size() ? std::string(parts[i]) : "0";
    }
    return result;
}

} // namespace ZanLib
