#include "App/CommandLine.h"

#include "Config/ZanSCConfiguration.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Remote/RemoteServer.h"

#include <algorithm>

namespace ZanLib {

namespace {

/// Takes the value of `argument` if it starts with `name`, in any letter case.
bool TakeValue(std::string_view argument, std::string_view name, std::string& value) {
    if (argument.size() < name.size() || !EqualsAsciiNoCase(argument.substr(0, name.size()), name))
        return false;
    value = std::string(argument.substr(name.size()));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return true;
}

/// Switches that others read, or that are accepted and do nothing. The settings take "configfile=" with or without
/// its "/" or "-".
constexpr std::string_view kIgnored[] = {"/benchmark:",  "/whole_model_visible", "/test.",    "/configfile=",
                                         "-configfile=", "configfile=",          "/instance", "/nostart",
                                         "/testcrash"};

/// Whether `argument` has the form "/section.key=value" (or "-section.key=value") of a settings override. Such an
/// argument is never a model, also when no section of the settings known at start has that key: a section that an
/// extension file brings may take it once that file is read, and what no section takes is no file to open either. A
/// path that starts with "/" has a "/" before its "=", if it has one at all, so it keeps being a model.
bool IsSettingsOverride(std::string_view argument) {
    if (argument.size() < 2 || (argument.front() != '/' && argument.front() != '-'))
        return false;
    const size_t equals = argument.find('=');
    if (equals == std::string_view::npos || equals + 1 == argument.size())
        return false;
    const std::string_view key = argument.substr(1, equals - 1);
    const size_t dot = key.find('.');
    return dot != std::string_view::npos && dot > 0 && !key.ends_with('.') &&
           key.find_first_of("/\\") == std::string_view::npos;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (const std::string& argument : arguments) {
        std::string value;
        if (EqualsAsciiNoCase(argument, "/quiet")) {
            line.quiet = true;
        } else if (EqualsAsciiNoCase(argument, "/activex")) {
            line.embedded = true;
        } else if (TakeValue(argument, "/errorLogFile=", line.errorLogFile) ||
                   TakeValue(argument, "/logFile=", line.logFile) ||
                   TakeValue(argument, "/silentCrashMailTitle=", line.silentCrashMailTitle) ||
                   TakeValue(argument, "/onlyExportArea=", line.onlyExportArea) ||
                   TakeValue(argument, "/onlyExportTypes=", line.onlyExportTypes) ||
                   TakeValue(argument, "/onlyExportGroups=", line.onlyExportGroups) ||
                   TakeValue(argument, "/onlyExportOrigin=", line.onlyExportOrigin) ||
                   TakeValue(argument, "/onlyExport=", line.onlyExport) ||
                   TakeValue(argument, "/importConfig=", line.importConfig)) {
        } else if (TakeValue(argument, "/viewpoint:", value) || TakeValue(argument, "/viewp:", value)) {
            line.relativeViewpoint = TakeValue(value, "rel:", value);
            line.viewpoint = value;
        } else if (TakeValue(argument, "/remoteapiserver", value)) {
            line.remoteApiPort = ParseRemoteServerSwitch(argument);
            if (!line.remoteApiPort)
                line.badRemoteApiPort = true;
        } else if (TakeValue(argument, "/benchmark:", value)) {
            line.benchmark = value;
        } else if (TakeValue(argument, "/lookat:", value)) {
            line.lookAt = value;
        } else if (std::ranges::any_of(kIgnored,
                                       [&](std::string_view name) { return TakeValue(argument, name, value); })) {
        } else if (!argument.empty() && !IsSettingsOverride(argument)) {
            line.models.push_back(argument);
        }
    }
    return line;
}

std::vector<std::string> TakeProgramArguments(ZanSCConfiguration& settings, const Array<String>& words) {
    settings.programArguments = words;
    // What is no setting is a switch of ours or a model.
    Array<String> rest;
    settings.GrokCommandLine(words, &rest);
    std::vector<std::string> others;
    for (const String& word : rest)
        others.emplace_back(word.View());
    return CommandLine::Parse(others).models;
}

} // namespace ZanLib
