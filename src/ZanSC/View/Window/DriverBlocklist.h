#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ZanLib {

/// Rendering features switched off for named graphics drivers by "sc-opengl-blacklist.ini" beside the program. Each
/// line that is no "#" comment reads "renderer pattern;version pattern;feature": the renderer is the driver's vendor
/// and renderer texts, matched with "*", "?", "#" and "@" in any letter case; the version pattern is numbers or
/// ranges "low-high" between dots. The file is read at the first question once there is a window. Main thread only.
class Blacklist {
public:
    [[nodiscard]] static Blacklist& Instance();

    /// False unless a valid file lists the feature for this driver.
    [[nodiscard]] bool IsBlacklisted(std::string_view feature);
    /// Loads on first use; false in a batch run, without a window or without a readable file.
    [[nodiscard]] bool IsValid();
    /// Takes the driver's texts from the current context.
    bool GetOpenGLVersion();
    /// Reads the file once.
    bool Load();
    /// Takes the rules from text, for this driver.
    void LoadRules(std::string_view text);

    /// Whether each dotted component of `version` meets that of `pattern`, as far as both go.
    [[nodiscard]] static bool VersionMatches(std::string_view pattern, std::string_view version);

    bool loaded = false;
    bool valid = false;
    std::string renderer; ///< Vendor, a blank and renderer.
    std::string version;  ///< Four numbers between dots.
    std::map<std::string, bool, std::less<>> features;
};

/// The driver's version from the text of `GL_VERSION`: its last dotted number, padded to four parts, as
/// "4.5 (Compatibility Profile) Mesa 22.3.6" gives "22.3.6.0". Empty without one.
[[nodiscard]] std::string DriverVersionFromGL(std::string_view glVersion);

} // namespace ZanLib
