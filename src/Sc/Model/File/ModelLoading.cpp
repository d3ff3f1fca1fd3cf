/*
 * Loads the waiting model names one after another into the default SCFile, choosing by extension,
 * and by whether anything has loaded yet, between reading, opening a bundle and importing.
 * Importing, opening bundles and starting the view are functions supplied by the caller; without
 * an import or bundle function such a file counts as failed, while a lacking start function is
 * skipped. Notices are held during the load and then shown by themselves or joined to the error
 * text. The view is started only when every name has loaded.
 */
#include "Sc/Model/File/ModelLoading.h"

#include "General/DebugLog.h"
#include "General/HeldNotices.h"
#include "General/MessageBox.h"
#include "General/RunMode.h"
#include "General/Time/Benchmark.h"
#include "General/Time/Timer.h"
#include "General/Translator.h"
#include "Sc/Model/File/ModelFile.h"
#include "Sc/Model/SCFile.h"
#include "Sc/Model/SourceFiles.h"
#include "Zan/CaseFolding.h"
#include "Zan/Exceptions.h"

#include <chrono>
#include <memory>

namespace ZanLib {
namespace {

/// Reads the first ".sc" file of a load into the model, as a file the model counts as its source.
bool ReadFirstModel(SCFile& model, const std::string& name) {
    // The model and the SCObject class are both told the source before the read, so that it is
    // known while objects are being made. Both are reset after it, on a false result too, so later
    // objects are not tied to this file.
    CModelInfo& record = SCSourceFileList::Default().Add(name);
    model.currentSourceFile = &record;
    SCObject::SetCurrentSourceFile(&record);
    const bool ok = model.Read(name);
    model.currentSourceFile = nullptr;
    SCObject::SetCurrentSourceFile(nullptr);
    return ok;
}

} // namespace

// The query is cut off first, because a dot in it would otherwise win the search from the end:
// "A.SC?v=1.zip" gives ".sc", not ".zip".
std::string GetModelFileExtension(std::string_view name) {
    const size_t query = name.find('?');
    const std::string_view part = query == std::string_view::npos ? name : name.substr(0, query);
    const size_t dot = part.rfind('.');
    return dot == std::string_view::npos ? std::string() : AsciiLowered(part.substr(dot));
}

bool LoadModelFiles(std::string_view fileName, PendingModels& pending, const ModelLoadSteps& steps) {
    const auto started = std::chrono::steady_clock::now();
    Benchmark::StartTest("Model load");
    SCFile& model = SCFile::Default();
    // Even an empty name is loaded, so that the user hears that it is no model.
    if (pending.firstUnloaded >= pending.names.size())
        pending.names.emplace_back(fileName);
    size_t position = pending.firstUnloaded;
    const std::string firstName = position < pending.names.size() ? pending.names[position] : std::string(fileName);
    // The names are marked as taken before the first is tried, so one that fails is not tried
    // again by the next call: with 3 names, that call starts at 3.
    pending.firstUnloaded = pending.names.size();
    bool allLoaded = position < pending.names.size();
    int loadedCount = 0;
    std::string error;
    const auto notices = std::make_unique<HeldNotices>();
    try {
        // The size is asked anew on each pass, which is how names appended by a step during the
        // load are reached.
        for (; position < pending.names.size(); ++position) {
            // A copy, not a reference: appending to the vector can move its strings while this one
            // is still in use.
            const std::string name = pending.names[position];
            const std::string extension = GetModelFileExtension(name);
            bool ok = false;
            std::string importError;
            // Only a first file is read by the old text format's import; a later one goes to the importer.
            if (extension == ".nff" && loadedCount == 0 && !AskToImportLegacyText()) {
                // Declining is no error, so no error text is set. It still clears allLoaded, which
                // keeps the view from starting and makes the result false.
                DebugLogWrite("The import of \"%s\" was abandoned.\n", name.c_str());
                allLoaded = false;
                continue;
            }
            if (extension == ".sc" || extension == ".nff") {
                // loadedCount counts successes, not attempts: if the first ".sc" file fails, the
                // second is still read as the first model rather than imported into one.
                if (loadedCount == 0) {
                    ok = ReadFirstModel(model, name);
                    if (!ok)
                        error = String::Formatted(Tr("File %s is not a valid SC file."), name.c_str()).CStr();
                } else {
                    ok = steps.import && steps.import(model, name, {}, importError);
                    if (!ok)
                        error = String::Formatted(Tr("Failed to import file %s. Error: %s"), name.c_str(),
                                                  importError.c_str())
                                    .CStr();
                }
            } else if (extension == ".zip" || extension == ".scz") {
                // A bundle is refused once something has loaded, before openBundle is called, so
                // the model already there stays as it is.
                if (loadedCount > 0) {
                    error = String::Formatted(Tr("File %s must be the first to load."), name.c_str()).CStr();
                } else {
                    ok = steps.openBundle && steps.openBundle(model, name);
                    if (!ok)
                        error = String::Formatted(Tr("File %s is not a valid SC file."), name.c_str()).CStr();
                }
            } else {
                // Other formats are imported in any position, even first, and they alone are given
                // the configuration.
                ok = steps.import && steps.import(model, name, steps.importConfiguration, importError);
                if (!ok)
                    error = String::Formatted(Tr("File import failed: %s"), importError.c_str()).CStr();
            }
            allLoaded = allLoaded && ok;
            loadedCount += ok ? 1 : 0;
        }
        // Set even when some names failed, but not when an exception left the loop.
        pending.loadHasRun = true;
        if (allLoaded) {
            Benchmark::EndTest("Model load");
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (IsDeveloper())
                DebuggerOutput("Model '" + firstName + "' load time is " + std::string(FormatDuration(seconds).View()) +
                               "\n");
            else if (IsBatchMode())
                DebugLogWrite("Export: Loaded %d file%s! %f sec\n", loadedCount, loadedCount > 1 ? "s" : "", seconds);
            // The view's start-up shows its own messages.
            notices->ShowAll();
            // Runs inside the try block, so an exception from the start is reported like one from
            // the load and turns the result to false.
            if (steps.start)
                steps.start(model);
        }
    } catch (const ZanExpBase& exception) {
        // Unlike a file that merely fails, an exception ends the loop, and the names after it are
        // not tried.
        error = String::Formatted("\n%s %s at line %i in file %s.\n", exception.message, Tr("Error"),
                                  int(exception.line), exception.file)
                    .CStr();
        allLoaded = false;
    } catch (const std::exception& exception) {
        // The exception's own message goes only to the log; the user gets the general text.
        DebugLogWrite("%s\n", exception.what());
        error = "Internal error: Unknown exception (...) thrown";
        allLoaded = false;
    } catch (...) {
        error = "Internal error: Unknown exception (...) thrown";
        allLoaded = false;
    }
    // A load with an abandoned import can arrive here without error text, and its held notices are
    // shown now.
    if (error.empty())
        notices->ShowAll();
    else
        error += notices->TakeTexts();
    if (!error.empty()) {
        // Some texts, such as the one built for ZanExpBase, begin with a line break, which would
        // leave a blank line at the top.
        error.erase(0, error.find_first_not_of("\r\n"));
        // A batch run has no box, and its caller reads standard output.
        if (IsBatchMode()) {
            WriteBatchLine("Error: " + error + '\n');
        } else {
            DebugLogWrite("Error: %s\n", error.c_str());
            TitledMessageBox(error, "Scapelor error", BoxStyle::Ok | BoxStyle::IconExclamation);
        }
    }
    // An abandoned import leaves the error empty, so allLoaded has to be tested too.
    return allLoaded && error.empty();
}

} // namespace ZanLib
