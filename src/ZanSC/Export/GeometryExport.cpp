/*
 * Turns the texts of a geometry export request into a filter and options, then writes the model in
 * the chosen format. The choice and text functions use the same notation that `RunGeometryExport`
 * reads back, so `JoinGroupNames` and `SplitNames` must change together, and so must `TypeChoices`
 * and the lookup of types. `RunGeometryExport` resolves names to indexes, fills the shared
 * `ExportOptions`, gathers a surface and hands it to the writer of the format; "SC File" skips the
 * gathering.
 */
#include "ZanSC/Export/GeometryExport.h"

#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Export/ExportDriver.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ObjectFilter.h"
#include "ZanSC/Export/Writers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace ZanLib {

namespace {

constexpr char kQuote = 0x1D;
constexpr const char* kSurface = "Surface";

bool LessWithoutCase(const std::string& a, const std::string& b) {
    return LowerAscii(a) < LowerAscii(b);
}

std::string Quoted(std::string_view name) {
    return name.find(',') != std::string_view::npos ? kQuote + std::string(name) + kQuote : std::string(name);
}

/// Splits at ",", not inside 0x1D quotes, which go; empty items are dropped.
std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> items;
    std::string item;
    bool quoted = false;
    for (char c : text) {
        if (c == kQuote) {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            if (!item.empty())
                items.push_back(item);
            item.clear();
        } else {
            item.push_back(c);
        }
    }
    // No comma follows the last item, so it is stored here. An unclosed quote runs to the end of
    // the text and keeps its commas in that item.
    if (!item.empty())
        items.push_back(item);
    return items;
}

// The block must hold an object, since its first one is asked for the class name; callers test
// `HasGeometryBlock` first.
std::string TypeName(const SCFile& model, int typeId) {
    std::string name = model.blocks[typeId][0]->GetClassName();
    // The search restarts at the front after each cut, so an "SC" that a cut brings together goes
    // too: "SSCC" ends up empty.
    for (size_t at; (at = name.find("SC")) != std::string::npos;)
        name.erase(at, 2);
    return name;
}

bool HasGeometryBlock(const SCFile& model, int typeId) {
    return model.blocks[typeId].Amount() > 0 && !ObjectFilter::IsSupportType(typeId);
}

} // namespace

std::vector<std::string> GeometryExportFormats() {
    return {"Alias Wavefront Object File (OBJ)", "Collada (.dae)", "FBX", "LandXML v1.0", "SC File"};
}

std::string GeometryExportExtension(std::string_view format) {
    if (format == "Collada (.dae)")
        return "dae";
    if (format.find("LandXML") != std::string_view::npos)
        return "xml";
    if (format == "FBX")
        return "fbx";
    if (format == "SC File")
        return "sc";
    // An unknown format falls through to "obj", and `GeometryExportFilter` falls back to the OBJ
    // filter in the same way.
    return "obj";
}

// With "site.sc" as the current text and the format "FBX" the result is "site.fbx" in the same
// folder. It is empty when both names are empty, and a bare file name when there is no folder.
std::string GeometryExportPath(std::string_view current, std::string_view format, std::string_view modelPath) {
    const std::string_view name = current.empty() ? modelPath : current;
    if (name.empty())
        return {};
    const String folder = SplitPath(name).folder;
    const std::string file = std::string(GetFileTitle(name).View()) + "." + GeometryExportExtension(format);
    return folder.IsEmpty() ? file : std::string(JoinPath(folder, file).View());
}

std::string GeometryExportFilter(std::string_view format) {
    const std::string file = LowerAscii(Tr("File"));
    if (format.find("LandXML") != std::string_view::npos)
        return "LandXML " + file + " (*.xml)";
    if (format == "FBX")
        return "FBX " + file + " (*.fbx)";
    if (format == "Collada (.dae)")
        return "Collada (.dae) " + file + " (*.dae)";
    if (format == "SC File")
        return "Scapelor Model (.sc) " + file + " (*.sc)";
    return "Wavefront .obj " + file + " (*.obj)";
}

std::string VisibleGroupsText(const SCFile& model) {
    const auto groups = model.Objects<SCGroup>();
    std::vector<std::string> names;
    for (uint32_t i = 1; i < groups.size(); ++i)
        if (groups[i].IsVisible(model))
            names.emplace_back(groups[i].name.View());
    std::sort(names.begin(), names.end(), LessWithoutCase);
    // Inserted after the sort so that "-" stays in front. A model without group objects counts as
    // showing group 0.
    if (groups.size() == 0 || groups[0].IsVisible(model))
        names.insert(names.begin(), "-");
    return JoinGroupNames(names);
}

std::string JoinGroupNames(const std::vector<std::string>& names) {
    std::string text;
    // The comma depends on the text so far, so an empty name at the front leaves no leading comma.
    // `SplitNames` drops empty items anyway.
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + Quoted(name);
    return text;
}

// The names are given as the model holds them; `JoinGroupNames` adds the quotes. This sort heeds
// case, so "Zone" comes before "area", unlike in `VisibleGroupsText`.
std::vector<std::string> GroupChoices(const SCFile& model) {
    const auto groups = model.Objects<SCGroup>();
    std::vector<std::string> names;
    for (uint32_t i = 1; i < groups.size(); ++i)
        names.emplace_back(groups[i].name.View());
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), "-");
    return names;
}

std::vector<std::string> TypeChoices(const SCFile& model) {
    std::vector<std::string> names;
    // The choices follow the type ids and are not sorted. Names are translated before they are
    // lowered, because `Tr` gets the text in its original case.
    for (int typeId = 0; typeId < kTypeCount; ++typeId)
        if (HasGeometryBlock(model, typeId))
            names.push_back(
                LowerAscii(typeId == TypeId::Triangle ? Tr(kSurface) : Tr(TypeName(model, typeId).c_str())));
    return names;
}

// Any answer of `IsSameFile` other than `Same` counts as a different file.
bool IsOpenModelFile(std::string_view path, const ExportContext& context) {
    return !context.modelPath.IsEmpty() && PathExists(path) &&
           IsSameFile(path, context.modelPath) == FileIdentity::Same;
}

bool RunGeometryExport(const GeometryExportRequest& request, Point3d& origin, const ExportContext& context,
                       String* error) {
    SCFile& model = *context.model;
    // `sscanf` stores just the numbers it can read and stops at the first mismatch, so "5"
    // replaces x and leaves y and z. The merged values go back to the caller through `origin`.
    double values[3] = {origin.x, origin.y, origin.z};
    std::sscanf(request.origin.c_str(), "%lf,%lf,%lf", &values[0], &values[1], &values[2]);
    origin = {values[0], values[1], values[2]};

    Array<uint32_t> groups;
    const auto groupObjects = model.Objects<SCGroup>();
    const std::vector<std::string> groupNames = SplitNames(request.groups);
    for (const std::string& item : groupNames) {
        if (item == "-") {
            if (std::find(groups.begin(), groups.end(), 0u) == groups.end())
                groups.Append(0);
            continue;
        }
        // Group 0 is reachable by "-" alone. One item takes each group of that name: with "Road"
        // at 2 and 5, the text "Road,Road" adds both at the first item and nothing at the second.
        for (uint32_t i = 1; i < groupObjects.size(); ++i)
            if (EqualsAsciiNoCase(item, groupObjects[i].name) &&
                std::find(groups.begin(), groups.end(), i) == groups.end())
                groups.Append(i);
    }
    Array<uint32_t> types;
    const std::vector<std::string> typeNames = SplitNames(request.types);
    for (const std::string& item : typeNames) {
        // Accepted without a look at the model's blocks, so this item fills `types` even when
        // there are no triangles.
        if (EqualsAsciiNoCase(item, Tr(kSurface))) {
            types.Append(TypeId::Triangle);
            continue;
        }
        // Compares with the same translated name that `TypeChoices` offers; if two types share a
        // name, the lower id wins.
        for (int typeId = 0; typeId < kTypeCount; ++typeId)
            if (HasGeometryBlock(model, typeId) && EqualsAsciiNoCase(item, Tr(TypeName(model, typeId).c_str()))) {
                types.Append(uint32_t(typeId));
                break;
            }
    }
    PolyLine area;
    if (request.areaSelect) {
        std::string_view text = request.area;
        // Points are moved from world coordinates to those relative to the header's origin: with
        // an origin of 1000,2000,0 the item "1010,2020,0" becomes 10,20,0. Repeated blanks give
        // empty items, which are skipped.
        while (!text.empty()) {
            const size_t blank = text.find(' ');
            const std::string_view item = text.substr(0, blank);
            if (!item.empty())
                area.Append(PointFromText(item) - model.header.origin);
            text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        }
    }
    ObjectFilter filter(&model, false, groups, types, area);
    filter.visibleOnly = request.visibleOnly;
    // Tells an empty text from one that matched nothing: "" leaves both lists empty and sets no
    // flag, while an unknown name gives one item but no index and sets it.
    filter.selectsNothing = (!groupNames.empty() && groups.IsEmpty()) || (!typeNames.empty() && types.IsEmpty());

    ExportOptions& options = ExportOptions::Global();
    // The options are global and outlive an export, so the values of the previous run must go
    // before new ones are set.
    options.Reset();
    options.origin = origin;
    if (request.includeViewpoints) {
        const std::string extension = LowerAscii(std::string(GetFileExtension(context.modelPath).View()));
        std::error_code failure;
        std::string folder(GetFolderOfPath(context.modelPath).View());
        // A bundle's viewpoints are its own, written out into a folder of their own.
        if (model.fromBundle && !model.ExtractViewpointPalette(folder))
            folder.clear();
        // A cleared folder skips the scan. With the error code, a folder that cannot be opened
        // gives an empty range instead of an exception.
        if ((extension == "sc" || extension == "scz") && !folder.empty() && IsDirectory(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
                if (LowerAscii(entry.path().extension().string()) == ".pth")
                    options.viewpointFiles.Append(String(entry.path().string()));
    }
    Surface surface;
    // This format gets an empty surface and works from the filter, so it must leave before the
    // test for triangles below.
    if (request.format == "SC File")
        return ExportByFormatName(surface, request.format, request.path, 0, &origin, filter, context, error);
    if (filter.visibleOnly && context.useFirstViewport)
        context.useFirstViewport();
    if (!PrepareGeometry(request.format, surface, filter, &origin, error))
        return false;
    // Gathering can succeed and still find nothing, which needs a message of its own; a failed
    // `PrepareGeometry` has been given `error` itself.
    if (surface.triangles.IsEmpty()) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    return ExportByFormatName(surface, request.format, request.path, 0, &origin, filter, context, error);
}

} // namespace ZanLib
