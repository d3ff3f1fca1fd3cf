/*
 * Turns a batch text or a dialog's format name into one call of a writer. On the batch path
 * RunCommandLineExport cuts the text into items, and ExportWithParameters reads the switches,
 * builds the object filter, fills the surface through PrepareGeometry and hands it all to
 * ExportByKey. ExportByFormatName goes straight to a writer, so its caller brings a surface that
 * is already filled. The steps share ExportOptions::Global() and ExportCommand::Global(): the
 * switches must be stored there before the filter is built and a writer runs.
 */
#include "ZanSC/Export/ExportDriver.h"

#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "Sc/Model/File/ModelWriteFilter.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportGeometry.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/ObjectFilter.h"
#include "ZanSC/Export/Writers.h"

#include <cmath>

namespace ZanLib {

namespace {

// A shift smaller than this on all three axes counts as none, and the model's origin is then left
// untouched.
constexpr double kNoShift = 1e-10;
// Item lists are filled up with empty items to this count, so that items 0 and 1 can be indexed
// even when the batch text was empty.
constexpr uint32_t kPaddedItems = 10;
/// Where the web upload's password lies among the batch items.
constexpr uint32_t kPasswordItem = 3;

// Null until SetWebServiceUploader is called; until then the key "harllive" fails with a message.
WebServiceUploader s_webServiceUploader = nullptr;

// Takes off all quotes at both ends, paired or not; quotes inside the text stay.
std::string StripQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return std::string(text);
}

/// Splits at the separator; empty pieces stay.
std::vector<std::string> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const size_t at = text.find(separator);
        // For the last piece `at` is npos and substr takes the whole rest. So "a,,b" gives "a", ""
        // and "b", and an empty text gives one empty piece.
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

/// The class name without "SC", as the types texts name a block.
std::string TypeName(const SCFile& model, int typeId) {
    const SCBlock& block = model.blocks[typeId];
    std::string name = block.Amount() > 0 ? block[0]->GetClassName() : SCObject::ClassNameOf(typeId);
    // Removes "SC" wherever it stands in the name, not just in front: "SCTriangle" becomes
    // "Triangle".
    for (size_t at; (at = name.find("SC")) != std::string::npos;)
        name.erase(at, 2);
    return name;
}

// Collects the type ids whose names occur in the comma-separated text. An empty text succeeds with
// an empty list, while a text that matches nothing returns false; the caller needs the difference,
// because both leave `types` empty. Unknown names are passed over as long as one other name
// matches.
bool ParseTypes(const SCFile& model, std::string_view text, Array<uint32_t>& types) {
    if (text.empty())
        return true;
    const std::vector<std::string> items = SplitKeepingEmpty(text, ',');
    for (int typeId = 0; typeId < kTypeCount; ++typeId) {
        // A type without objects is not matched, so a text that names nothing but such types
        // counts as not found.
        if (model.blocks[typeId].Amount() == 0)
            continue;
        const std::string name = TypeName(model, typeId);
        for (const std::string& item : items)
            if (!item.empty() && EqualsAsciiNoCase(item, name)) {
                types.Append(uint32_t(typeId));
                // Leaving at the first match keeps a type that the text names twice from being
                // added twice.
                break;
            }
    }
    return !types.IsEmpty();
}

// Collects the indices of the groups named in the text, with the same meaning of the result as
// ParseTypes. Groups that share a name are all taken.
bool ParseGroups(const SCFile& model, std::string_view text, Array<uint32_t>& groups) {
    if (text.empty())
        return true;
    const std::vector<std::string> items = SplitKeepingEmpty(text, ',');
    const auto all = model.Objects<SCGroup>();
    for (uint32_t index = 0; index < all.size(); ++index)
        for (const std::string& item : items)
            if (EqualsAsciiNoCase(item, all[index].name)) {
                groups.Append(index);
                break;
            }
    return !groups.IsEmpty();
}

// Reads corners separated by blanks, skipping the empty pieces that repeated blanks leave. The
// corners are given in world coordinates and the model's points are local, so the origin is
// subtracted: x 110 with a model origin at x 100 becomes 10.
PolyLine ParseArea(const SCFile& model, std::string_view text) {
    PolyLine area;
    for (const std::string& item : SplitKeepingEmpty(text, ' '))
        if (!item.empty())
            area.Append(PointFromText(item) - model.header.origin);
    return area;
}

// Joins the writer's parameters for a message. Item 0 is left out because FailureText shows it as
// the path, and empty items, such as the padding, are skipped. The key must be in lower case, or
// the password would not be masked.
String ParameterText(const Array<String>& items, std::string_view key) {
    String text;
    for (uint32_t i = 1; i < items.Amount(); ++i) {
        if (items[i].IsEmpty())
            continue;
        if (!text.IsEmpty())
            text += " ";
        text += key == "harllive" && i == kPasswordItem ? String("********") : items[i];
    }
    return text;
}

/// "Failed to save model", with the output path, the parameters and the writer's reason when it gave one.
String FailureText(const Array<String>& items, std::string_view key, const String& reason) {
    String failure = String::Formatted(Tr("Failed to save model '%s' (Using parameters '%s')"), items[0].CStr(),
                                       ParameterText(items, key).CStr());
    if (!reason.IsEmpty())
        failure += String(": ") + reason;
    return failure;
}

// Tells whether an empty surface means that there is nothing to export. For "sc" PrepareGeometry
// gathers nothing, so its surface is empty by design, and "harllive" is left to the uploader. An
// unknown key counts as geometry and is refused later, in ExportByKey.
bool IsGeometryKey(std::string_view key) {
    return key != "sc" && key != "harllive";
}

/// Adds standard output to the log's destinations for the length of a batch export.
class LogToStandardOutput {
public:
    LogToStandardOutput() : m_previous(g_DebugLog.mode.load()) {
        g_DebugLog.mode = m_previous | LogMode::StandardOutput | LogMode::Debugger;
    }
    ~LogToStandardOutput() { g_DebugLog.mode = m_previous; }

private:
    uint32_t m_previous;
};

} // namespace

void SetWebServiceUploader(WebServiceUploader uploader) {
    s_webServiceUploader = uploader;
}

// Stores the switches in the global options and command; when one occurs twice, the later one
// wins. The names of groups and the origin are not read here: "groups" just turns includeGroups on
// or off.
void ParseExportParameters(Array<String>& items, bool remove) {
    ExportOptions& options = ExportOptions::Global();
    ExportCommand& command = ExportCommand::Global();
    for (uint32_t i = 0; i < items.Amount();) {
        const std::string_view item = items[i].View();
        if (item.size() < 2 || (item[0] != '-' && item[0] != '/')) {
            ++i;
            continue;
        }
        std::string word = LowerAscii(item.substr(1));
        // "-nocenter" gives value false and bare "center", so center is switched off. A word that
        // merely begins with "no" is cut too, matches nothing and stays in the list.
        const bool value = word.rfind("no", 0) != 0;
        const std::string bare = value ? word : word.substr(2);
        bool* flag = bare == "viewpoints"    ? &options.includeViewpoints
                     : bare == "center"      ? &options.center
                     : bare == "objectinfos" ? &options.includeObjectInfos
                     : bare == "groups"      ? &options.includeGroups
                     : bare == "debug"       ? &options.debug
                                             : nullptr;
        String* text = bare == "area" ? &command.area : bare == "types" ? &command.types : nullptr;
        if (flag) {
            *flag = value;
            if (remove)
                items.RemoveAt(i);
            else
                ++i;
        } else if (text && i + 1 < items.Amount()) {
            *text = items[i + 1];
            if (remove) {
                items.RemoveAt(i);
                // The first removal moved the value to index i, so the same index is removed
                // again.
                items.RemoveAt(i);
            } else {
                // Steps over the value as well, so that one beginning with "-" is not read as a
                // switch.
                i += 2;
            }
        } else {
            // Also reached by "area" or "types" as the last item: without a value the stored text
            // stays as it was.
            ++i;
        }
    }
}

bool ExportModelFile(SCFile& model, std::string_view path, const Point3d& shift, const ObjectFilter& filter,
                     String* error) {
    if (filter.selectsNothing) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    // Remembered in one flag so that the subtraction before the write and the addition after it
    // are either both done or both skipped.
    const bool shifted =
        std::fabs(shift.x) >= kNoShift || std::fabs(shift.y) >= kNoShift || std::fabs(shift.z) >= kNoShift;
    if (shifted)
        model.header.origin -= shift;
    // Points, materials and the other support objects go whole, so that what is written can still name them.
    ObjectFilter whole = filter;
    whole.includeSupportObjects = true;
    ModelWriteFilter writeFilter;
    // Both callbacks hold `whole` by reference, so it has to outlive the call of Write below.
    writeFilter.acceptsBlock = [&](int typeId) { return whole.AcceptObjectType(typeId); };
    // The writer sees the objects as constant, but the box of place is cached in the object of this model.
    writeFilter.acceptsObject = [&](const SCObject& object) {
        return whole.AcceptObject(const_cast<SCObject&>(object));
    };
    const bool written = model.Write(path, &writeFilter) != 0;
    if (shifted)
        model.header.origin += shift;
    if (!written && error)
        *error = String::Formatted(Tr("Could not write the model file '%s'"), std::string(path).c_str());
    return written;
}

// Picks the writer for a key. `items` must hold at least the path. OBJ, Collada and model files
// take their origin from ExportOptions, which ExportWithParameters and PrepareGeometry have set by
// then; `origin` goes to the web uploader alone.
bool ExportByKey(Surface& surface, std::string_view key, const Array<String>& items, const ObjectFilter& filter,
                 const Point3d* origin, const ExportContext& context, String* error) {
    const std::string lower = LowerAscii(key);
    const String& path = items[0];
    // A parameter that the caller left out reads as empty text.
    const auto item = [&](uint32_t i) { return i < items.Amount() ? items[i] : String(); };
    ExportOptions& options = ExportOptions::Global();
    bool result = false;
    if (lower == "landxml" || lower == "xml") {
        result = ExportLandXml(surface, path, unsigned(item(1).ToInt()), context, error);
    } else if (lower == "fbx") {
        const String embed = item(2);
        // Item 2 decides on embedding: missing, empty or "yes" in any case means yes, and any
        // other text means no. The padded lists of the batch path arrive with it empty, not
        // missing.
        ConfigureFbxExport(item(1).ToInt(), items.Amount() <= 2 || embed.IsEmpty() || EqualsAsciiNoCase(embed, "yes"));
        result = ExportFbx(surface, path, context, error);
    } else if (lower == "harllive") {
        if (s_webServiceUploader) {
            result = s_webServiceUploader(surface, items, origin, context, error);
        } else if (error) {
            *error = Tr("This program cannot send models to the web model service.");
        }
    } else if (lower == "obj") {
        result = ExportObjToFile(surface, path, &options.origin, context, error);
    } else if (lower == "dae") {
        result = ExportCollada(surface, path, options.origin, context, error);
    } else if (lower == "sc") {
        result = ExportModelFile(*context.model, path, options.origin, filter, error);
    } else if (error && error->IsEmpty()) {
        error->Format(Tr("Files of the type '%s' cannot be exported."), std::string(key).c_str());
    }
    // The text that the writer left in `error` becomes the reason inside the full message, which
    // is complete before the assignment replaces it.
    if (!result && error)
        *error = FailureText(items, lower, *error);
    return result;
}

bool ExportByFormatName(Surface& surface, std::string_view format, std::string_view path, unsigned landXmlVariant,
                        const Point3d* origin, const ObjectFilter& filter, const ExportContext& context,
                        String* error) {
    // Searched for inside the name, so that LandXML entries of any version match; `landXmlVariant`
    // tells them apart. The other names must match exactly, letter case included.
    if (format.find("LandXML") != std::string_view::npos)
        return ExportLandXml(surface, path, landXmlVariant, context, error);
    if (format == "FBX")
        return ExportFbx(surface, path, context, error);
    if (format == "Alias Wavefront Object File (OBJ)")
        return ExportObjToFile(surface, path, origin, context, error);
    if (format == "Collada (.dae)")
        return ExportCollada(surface, path, origin ? *origin : Point3d(), context, error);
    if (format == "SC File")
        return ExportModelFile(*context.model, path, origin ? *origin : Point3d(), filter, error);
    if (error)
        error->Format(Tr("Files of the type '%s' cannot be exported."), std::string(format).c_str());
    return false;
}

bool ExportWithParameters(Array<String> items, const ExportContext& context, String* error) {
    String ignored;
    // Gives the steps below a text to write to even when the caller passed no `error`.
    String& message = error ? *error : ignored;
    while (items.Amount() < kPaddedItems)
        items.Append(String());
    items[0] = String(StripQuotes(items[0]));
    std::string key = LowerAscii(GetFileExtension(items[0]).View());
    // Item 1 overrides the extension, so a path ending in ".obj" still goes to the web service.
    if (EqualsAsciiNoCase(items[1], "harllive"))
        key = "harllive";
    // Has to run before the command's texts and options.center are read below. The switches stay
    // in the list, so the positions that the writers read count them too.
    ParseExportParameters(items, false);
    // A named object, so that the changed log mode lasts until this function returns, by whichever
    // return.
    const LogToStandardOutput log;
    SCFile& model = *context.model;
    const ExportCommand& command = ExportCommand::Global();
    ExportOptions& options = ExportOptions::Global();

    Array<uint32_t> types;
    Array<uint32_t> groups;
    const bool typesFound = ParseTypes(model, command.types, types);
    const bool groupsFound = ParseGroups(model, command.groups, groups);
    ObjectFilter filter(&model, false, groups, types, ParseArea(model, command.area));
    // Without this flag a text that matched nothing would look to the filter like no restriction
    // at all, since the list is empty in both cases.
    filter.selectsNothing = !typesFound || !groupsFound;

    // Centring counts as using an origin even without an origin text, because PrepareGeometry
    // needs somewhere to store the model origin.
    const bool useOrigin = options.center || !command.origin.IsEmpty();
    Point3d origin = PointFromText(command.origin);
    options.origin = useOrigin ? origin : Point3d();

    // Refused before any geometry is generated, which could take long on a large model.
    if (key.empty() || key == "ifc") {
        message =
            FailureText(items, key, String::Formatted(Tr("Files of the type '%s' cannot be exported."), key.c_str()));
        return false;
    }
    Surface surface;
    // May change `origin` through the pointer; ExportByKey below must get the changed value, so
    // this order matters.
    if (!PrepareGeometry(key, surface, filter, useOrigin ? &origin : nullptr, &message))
        return false;
    if (IsGeometryKey(key) && surface.triangles.IsEmpty()) {
        message = Tr(kNothingSelected);
        return false;
    }
    return ExportByKey(surface, key, items, filter, useOrigin ? &origin : nullptr, context, &message);
}

ExportResult RunCommandLineExport(const ExportContext& context) {
    std::string text(ExportCommand::Global().command.View());
    // Done before the split and inside quotes too. So a.obj,-types,"Point|Triangle" gives three
    // items, the last being Point,Triangle, which ParseTypes then splits again.
    for (char& c : text)
        if (c == '|')
            c = ',';
    Array<String> items;
    std::string item;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            items.Append(String(item));
            item.clear();
        } else {
            item.push_back(c);
        }
    }
    // The last item has no separator after it. An empty text thus gives one empty item, whose
    // missing extension makes the export fail with a message.
    items.Append(String(item));
    ExportResult result;
    result.succeeded = ExportWithParameters(items, context, &result.error);
    // Success clears whatever text a step left behind, and failure gets a general text when no
    // step gave one, so the text is empty exactly when the export succeeded.
    if (result.succeeded)
        result.error = String();
    else if (result.error.IsEmpty())
        result.error = Tr("The export failed.");
    return result;
}

} // namespace ZanLib
