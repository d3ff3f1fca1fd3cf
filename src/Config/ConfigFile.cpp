// Reading and writing settings files.

#include "Config/Config.h"

#include "Config/ConfigBase.h"
#include "Config/Escapes.h"
#include "Config/Extensions.h"
#include "Config/Pieces.h"
#include "General/DebugLog.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/SafeFileWriter.h"
#include "Platform/TextMode.h"
#include "Zan/CaseFolding.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

namespace ZanLib {
namespace {

/// Once on, these stay on whatever a file says.
constexpr const char* kLastingFeatures[] = {"control.enable_las_reader", "control.enable_construction_features"};

// Dropping the carriage return lets files with either kind of line end read alike.
std::string_view TakeLine(std::string_view& text) {
    std::string_view line = TakePiece(text, "\n");
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

/// The lines between the first line that starts with `header` and the next header.
std::optional<std::string_view> FindSectionBody(std::string_view text, std::string_view header) {
    // For "[viewport]", the text "[viewport]", "a:1", an empty line and "[light]" gives "a:1" and
    // its line end. Only the first matching header counts. Nothing is returned if the header is
    // missing, whereas a header without lines gives an empty text.
    while (!text.empty()) {
        const std::string_view line = TakeLine(text);
        // The newline before the next line is already consumed, so a header that follows at once
        // would escape the search for "\n[" and has to be tested separately. Anything after the
        // header on its own line is ignored.
        if (line.starts_with('[') && EqualsAsciiNoCase(line.substr(0, header.size()), header))
            return text.starts_with('[') ? "" : text.substr(0, text.find("\n["));
    }
    return std::nullopt;
}

bool IsRecordLine(std::string_view line) {
    // Indented lines count as well. Blank lines, single characters and comments that start with
    // ";" or "#" do not.
    line = WithoutLeadingSpace(line);
    return line.size() >= 2 && line.front() != ';' && line.front() != '#';
}

Array<String> SplitFields(std::string_view line) {
    Array<String> fields;
    // Some records give their first field a meaning by its position, so an empty one counts there.
    if (line.starts_with('\t'))
        fields.Append(String());
    for (line = WithoutLeadingSpace(line); !line.empty();) {
        const std::string_view field = TakePiece(line, "\t");
        // Runs of TABs make no empty fields, so the TAB that ends a written record is harmless.
        // Unescaping follows the split, so characters that it restores cannot divide a field.
        if (!field.empty())
            fields.Append(String(UnescapeSettingValue(field)));
    }
    return fields;
}

// Gives each single-record section that is still empty a copy of its prototype, so that its values
// exist even if the file leaves the section out.
void FillEmptySingleSections(Config& store) {
    for (int section = 0; section < store.SectionCount(); ++section) {
        if (store.Prototype(section).IsSingleRecord() && store.RecordCount(section) == 0)
            store.AddRecord(section, store.Prototype(section).Clone());
    }
}

} // namespace

bool Config::LoadFromFile(std::string_view path, bool append, bool report) {
    const std::optional<std::string> text = ReadTextFile(path);
    return text && LoadFromText(*text, append, report, path);
}

bool Config::ReplaceFromFile(std::string_view path) {
    const std::optional<std::string> text = ReadTextFile(path);
    if (!text)
        return false;
    // Clears only once the file is read and known to fit. Unlike a plain load, this also drops the
    // records of sections that the file does not mention.
    if (HasKnownSection(*text))
        Clear();
    return LoadFromText(*text, false, true, path);
}

bool Config::LoadFromText(std::string_view text, bool append, bool report, std::string_view name) {
    std::vector<const char*> featuresOn;
    // Must be sampled before reading, which may replace the records that hold the switches.
    std::ranges::copy_if(kLastingFeatures, std::back_inserter(featuresOn),
                         [this](const char* feature) { return IsFeatureEnabled(feature); });
    const bool loaded = ReadLines(text, append, report, name);
    // `SetBool` clears the saved flag if it alters a text, so a file that had such a switch off
    // leaves the store unsaved.
    for (const char* feature : featuresOn)
        SetBool(feature, true);
    return loaded;
}

bool Config::ReadLines(std::string_view text, bool append, bool report, std::string_view fileName) {
    const bool extensionsWereOn = ExtensionsEnabled();
    DetectExtensions(GetFolderOfPath(fileName));
    // Only the step from off to on calls the hook. It must come before the sections are looked up,
    // since it may add some.
    if (!extensionsWereOn && ExtensionsEnabled())
        OnExtensionsEnabled();
    const bool known = HasKnownSection(text);
    try {
        for (int section = 0; section < SectionCount(); ++section)
            ReadSection(text, section, append);
        FillEmptySingleSections(*this);
    } catch (...) {
        // An exception may leave some sections replaced and others not, so the store is
        // initialised again. The exception ends here, and the file's path is not taken over.
        Initialize();
        MarkChanged(false);
        return false;
    }
    // Done even without a known section, because single sections may just have been filled. False
    // leaves the saved flag to the code below.
    MarkChanged(false);

    if (known) {
        SetFilePath(fileName);
        m_saved = true;
    } else if (report) {
        ReportNoKnownSection(fileName);
    }
    return known;
}

int Config::ReadSection(std::string_view text, int section, bool append) {
    const Base& prototype = Prototype(section);
    std::optional<std::string_view> body = FindSectionBody(text, prototype.GetHeader());
    if (!body)
        return -1;

    const bool single = prototype.IsSingleRecord();
    int count = 0;
    while (!body->empty()) {
        const std::string_view line = TakeLine(*body);
        if (!IsRecordLine(line))
            continue;
        // Old records go only when the first record line turns up, so a bare header leaves them in
        // place. A section of one record is replaced even with `append`.
        if (++count == 1 && (single || !append))
            RemoveRecords(section);
        // Surplus lines are logged but still counted: three lines in such a section make one
        // record and give 3.
        if (single && count > 1)
            DebugLogWrite("WARNING: ignoring configuration line: %s\n", String(WithoutLeadingSpace(line)).CStr());
        else
            AddRecord(section, prototype.CreateFromFields(SplitFields(line)));
    }
    return count;
}

bool Config::HasKnownSection(std::string_view text) const {
    // The header alone is enough; the section need not contain a record.
    return std::ranges::any_of(m_sections, [text](const Section& section) {
        return FindSectionBody(text, section.prototype->GetHeader()).has_value();
    });
}

void Config::ReportNoKnownSection(std::string_view fileName) const {
    String headers;
    for (const Section& section : m_sections)
        headers.AppendFormat("  \"%s\"\n", section.prototype->GetHeader());
    ShowError(Tr("Error"),
              Tr("Unable to read any of these sections:\n%s\nfrom the .INI \"%s\".\n\nThis is propably not a %s."),
              headers.CStr(), String(fileName).CStr(), DefaultFileName().CStr());
}

bool Config::Save(std::string_view path) {
    SafeFileWriter file(path, FileMode::Text);
    // The order matters: `Commit` is reached only if every section was written, so a failure on
    // the way leaves the older file untouched.
    const bool written = file.IsOpen() && WriteSections(file.Stream()) && file.Commit();
    // `EIO` stands in when the writer has no error code of its own, so that a failed save never
    // reports 0.
    m_saveError = written ? 0 : file.Error() != 0 ? file.Error() : EIO;
    if (!written)
        return false;
    SetFilePath(path);
    m_saved = true;
    return true;
}

bool Config::WriteSections(std::ostream& out) const {
    for (int section = 0; section < SectionCount(); ++section) {
        if (!WriteSection(out, section))
            return false;
    }
    return true;
}

bool Config::WriteSection(std::ostream& out, int section) const {
    out << Prototype(section).GetHeader() << '\n';
    for (const RecordPointer& record : m_sections.at(section).records) {
        record->Write(out);
        out << '\n';
    }
    out << '\n';
    // One test at the end is enough, because a stream keeps its failure state through later
    // output.
    return !out.fail();
}

} // namespace ZanLib
