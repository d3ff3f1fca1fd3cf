/*
 * Copies the model's textures, and on request the images shown over it, into the package,
 * converting and scaling them if the options say so. CopyTextures hands each distinct source to
 * CopyTexture, which gets a path from GetTextureDestination, lets CopyOrConvertTexture do the file
 * work and asks the user about errors. Count, bytes and the suppress flag belong to CopyTextures
 * and are passed down by reference, so an answer of No holds for the rest of that run. A failed
 * texture does not stop the run; only an abort makes it return false.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "Config/ZanSCConfiguration.h"
#include "General/Files/Files.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Progress.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"
#include "Sc/Model/File/ImageLibrary.h"
#include "Sc/Model/File/TextureFiles.h"
#include "Sc/Model/Objects/SCMaterial.h"
#include "Sc/Model/SCFile.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <map>

namespace ZanLib {

namespace {

// These join 0 for success and the codes of CopyFileContents; CopyTexture passes any nonzero code
// to CopyFailureReason.
constexpr int kConversionLoadFailed = -1;
constexpr int kConversionSaveFailed = 1;

/// Where the name begins: the last separator, searched from the end down to the second character.
size_t LastSeparator(std::string_view path) {
    for (size_t i = path.size(); i-- > 1;)
        if (path[i] == '/' || path[i] == '\\')
            return i;
    return std::string_view::npos;
}

} // namespace

// Makes the folders it needs while building the path. Joining can leave a double "/", which
// CopyTexture removes with CleanPath.
String ViewerPackage::GetTextureDestination(std::string_view source) {
    String destination = String(m_options.targetFolder) + "/";
    EnsureFolder(destination.View());
    if (m_options.mode != PackageMode::TexturesOnly) {
        if (!IsFlatLayout()) {
            destination += "Files/";
            EnsureFolder(destination.View());
        }
        destination += "Textures/";
        EnsureFolder(destination.View());
    }
    const size_t separator = LastSeparator(source);
    // The name keeps its leading separator: "/tex/a.png" gives "/a.png".
    const std::string name(separator == std::string_view::npos ? source : source.substr(separator));
    std::string relative = name;
    const String slashed = CleanPath(source);
    // The first texture folder that the source begins with, case ignored, is cut off to keep the
    // subfolder: with "/tex", "/tex/wood/a.png" leaves "/wood/a.png", and sub becomes "/wood". A
    // source under none of them keeps its bare name.
    for (const String& folder : m_sources.textureFolders) {
        const String prefix = CleanPath(folder.View());
        if (!prefix.IsEmpty() && slashed.StartsWithNoCase(prefix.View())) {
            relative = std::string(slashed.View().substr(prefix.View().size()));
            break;
        }
    }
    const size_t subEnd = LastSeparator(relative);
    const std::string sub = subEnd == std::string::npos ? std::string() : relative.substr(0, subEnd);
    if (m_options.pruneFolders) {
        destination += String(name);
    } else {
        if (!sub.empty())
            CreateFolders((destination + "/" + String(sub)).View());
        destination += String(relative);
    }
    if (m_options.convertTextures) {
        std::string text(destination.View());
        // Only a dot within the file name starts an extension: "x.y/wood" becomes "x.y/wood.png",
        // not "x.png".
        const size_t nameStart = LastSeparator(text);
        const size_t dot = text.rfind('.');
        if (dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart))
            text.resize(dot);
        destination = String(text + "." + m_options.convertExtension);
    }
    return destination;
}

int ViewerPackage::CopyOrConvertTexture(std::string_view source, std::string_view destination, int64_t& size) const {
    // Without conversion the bytes are copied as they are. Otherwise the source is decoded to
    // RGBA, loaded into a DevIL image, scaled if asked and written in the format of the
    // destination's extension, which GetTextureDestination has already set.
    if (!m_options.convertTextures)
        return CopyFileContents(source, destination, &size);
    // Converting onto the source itself would overwrite the original, so this is refused before
    // anything is read.
    if (IsSameFile(source, destination) == FileIdentity::Same)
        return CopyError::kSameFile;
    // Read as the view reads it, so that every texture file's bytes become an image in one place.
    const std::optional<TextureImage> decoded = ReadTextureImage(source, false);
    if (!decoded)
        return kConversionLoadFailed;
    const BoundImage image;
    if (!ilTexImage(decoded->width, decoded->height, 1, 4, IL_RGBA, IL_UNSIGNED_BYTE,
                    const_cast<uint8_t*>(decoded->pixels.data())))
        return kConversionLoadFailed;
    // The aspect ratio is not kept: with 256 by 256, a 1024 by 512 image ends up square.
    if (m_options.scaleTextures)
        iluScale(m_options.scaleWidth, m_options.scaleHeight, 1);
    const std::string target = ResolvePathForWriting(destination);
    SafeFileWriter writer(target);
    const bool saved = WriteBoundImage(ilTypeFromExt(target.c_str()), writer) && writer.Commit();
    // A negative size would turn into a huge number when CopyTexture adds it as uint64_t.
    size = std::max<int64_t>(0, GetFileSize64(target));
    return saved ? 0 : kConversionSaveFailed;
}

ViewerPackage::Copy ViewerPackage::CopyTexture(std::string_view source, bool& suppress, int& count, uint64_t& bytes) {
    // An empty or missing source fails without a question. The count, the bytes and the record of
    // copied files change only after a successful copy.
    if (source.empty() || !FileExists(ResolvePath(source)))
        return Copy::Failed;
    if (Progress::Main().IsShown()) {
        Progress::Main().SetText(source);
        if (Progress::Main().PumpMessages())
            return Copy::Aborted;
    }
    const String destination = CleanPath(GetTextureDestination(source).View());
    int64_t size = 0;
    const int code = CopyOrConvertTexture(source, destination.View(), size);
    if (code == 0) {
        ++count;
        Record(destination.View());
        bytes += uint64_t(size);
        return Copy::Done;
    }
    // Yes leaves suppress alone, so the next error asks again; No silences later ones; Cancel
    // stops the run.
    if (!suppress) {
        const char* reason = CopyFailureReason(code);
        const BoxResult answer = TitledMessageBoxF(
            Tr("Error"), BoxStyle::YesNoCancel | BoxStyle::IconError,
            Tr("Error while copying %.200s to %.200s:\n%s.\n\nPress YES to to show further errors, NO to supress "
               "errors or CANCEL to abort."),
            std::string(source).c_str(), destination.CStr(), reason);
        if (answer == BoxResult::Cancel)
            return Copy::Aborted;
        if (answer == BoxResult::No)
            suppress = true;
    }
    return Copy::Failed;
}

bool ViewerPackage::CopyTextures() {
    bool suppress = false;
    int count = 0;
    uint64_t bytes = 0;
    // A texture that several materials name is copied once; each later use counts it again, as the summary did.
    struct Done {
        Copy result;
        uint64_t bytes;
    };
    // Keyed by the exact source path. Failures are kept too, so a broken texture named by ten
    // materials raises at most one question.
    std::map<std::string, Done> done;
    const auto copy = [&](std::string_view source) {
        const std::string key(source);
        if (const auto it = done.find(key); it != done.end()) {
            if (it->second.result == Copy::Done) {
                ++count;
                bytes += it->second.bytes;
            }
            return it->second.result;
        }
        // The difference is this texture's own size. Two materials sharing a 1 MB file thus give a
        // count of 2 and 2 MB, though one file is written.
        const uint64_t before = bytes;
        const Copy result = CopyTexture(source, suppress, count, bytes);
        done[key] = {result, bytes - before};
        return result;
    };
    const std::span<const String> folders(m_sources.textureFolders);
    const auto find = [&](std::string_view name) {
        return m_sources.model ? m_sources.model->FindTexture(name, folders) : FindTextureInPaths(name, folders);
    };

    bool aborted = false;
    if (SCFile* model = m_sources.model) {
        const uint32_t n = model->GetMaterialCount();
        for (uint32_t k = 0; k < n && !aborted; ++k) {
            if (Progress::Main().IsShown())
                Progress::Main().SetProgress(double(k * 100 / n));
            SCMaterial& material = model->At<SCMaterial>(k);
            if (material.fileName.IsEmpty() || material.texture.solidColor)
                continue;
            String source = model->FindMaterialTexture(material, folders);
            if (m_options.keepStoredTextureNames && !source.IsEmpty()) {
                // The document names the texture as the material stores it; the copy must carry that spelling.
                const String stored = GetFileName(material.fileName.View());
                const String folder = GetFolderOfPath(source.View());
                const String renamed = JoinPath(folder.View(), stored.View());
                // If the material stores "Wood.JPG" and the search found "/tex/wood.jpg", the
                // source becomes "/tex/Wood.JPG", provided that this resolves to a file.
                if (renamed != source && FileExists(ResolvePath(renamed.View())))
                    source = renamed;
            }
            aborted = copy(source.View()) == Copy::Aborted;
        }
    }
    const ZanSCConfiguration* settings = m_sources.settings;
    if (!aborted && settings && m_options.viewerImages) {
        // An unset dashboard falls back to the name "dashboard", while an unset windscreen texture
        // is skipped. An image that is not found is passed over without a message.
        std::string dashboard(settings->GetText("dashboard.image"));
        if (dashboard.empty())
            dashboard = "dashboard";
        const String image = find(dashboard);
        aborted = !image.IsEmpty() && copy(image.View()) == Copy::Aborted;
        for (const char* key : {"weather.windscreen_drop_texture", "weather.windscreen_trickle_texture"}) {
            if (aborted)
                break;
            const std::string_view name = settings->GetText(key);
            const String found = name.empty() ? String() : find(name);
            aborted = !found.IsEmpty() && copy(found.View()) == Copy::Aborted;
        }
    }
    // Added after an abort too, so the report tells what was copied until then.
    m_report += String::Formatted(Tr("%i textures (%2.2f MB) succesfully copied to \"%s\".\n"), count,
                                  double(bytes) / 1048576.0, m_options.targetFolder.c_str())
                    .View();
    return !aborted;
}

} // namespace ZanLib
