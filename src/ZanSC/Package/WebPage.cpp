/*
 * Writes the package's index.html from a template and copies the template's images beside it.
 * Template folder and page are chosen with fallbacks, the placeholder in the text gives way to the
 * name of the web bundle, and the images go into "images/" without their subfolders. The template
 * is opened before any output is made, so a missing one ends the step early.
 */
#include "ZanSC/Package/ViewerPackage.h"

#include "General/Files/Files.h"
#include "General/Files/FolderListing.h"
#include "General/Files/PathText.h"
#include "General/MessageBox.h"
#include "General/Translator.h"
#include "Platform/PathResolver.h"
#include "Platform/SafeFileWriter.h"

#include <fstream>
#include <iterator>

namespace ZanLib {

namespace {

constexpr std::string_view kPlaceholder = "<%SC OBJECT%>";

} // namespace

bool ViewerPackage::WriteWebPage() {
    // The user's own template folder wins if it exists; otherwise the one in the program's folder
    // is used.
    std::string folder =
        m_sources.userFolder.empty() ? std::string() : m_sources.userFolder + "/" + m_sources.webTemplateName;
    if (folder.empty() || !IsDirectory(ResolvePath(folder)))
        folder = ExecutableFolder() + m_sources.webTemplateName;
    const std::string& language = m_sources.language;
    std::string page = folder + "/" + language + "/index.html";
    if (!FileExists(ResolvePath(page)))
        page = folder + "/English/index.html";

    std::vector<String> images;
    // The general images come first and the language's last, which is also the order of copying.
    for (const std::string& imageFolder :
         {folder + "/images", folder + "/English/images", folder + "/" + language + "/images"})
        for (const String& image : ListFiles(ResolvePath(imageFolder), "*.*", false, true))
            images.push_back(image);

    std::ifstream in(ResolvePath(page), std::ios::binary);
    if (!in) {
        TitledMessageBoxF({}, BoxStyle::Ok | BoxStyle::IconError, Tr("Unable to open web page template \"%s\"."),
                          page.c_str());
        return false;
    }
    const String output = CleanPath(GetTargetFolder().View());
    if (!CreateFolders(output.View()))
        return false;
    const String pagePath = CleanPath((output + "/index.html").View());
    SafeFileWriter out(ResolvePathForWriting(pagePath.View()), FileMode::Text);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each pass moves start behind the newline: "a\nb" gives lines at 0 and 2, then 4 ends the
    // loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // The binary read keeps the "\r" of CRLF lines, so it is dropped here and each line ends
        // in the "\n" written below.
        if (line.ends_with('\r'))
            line.pop_back();
        // The search goes on behind the inserted name, so a bundle name that held the placeholder
        // would not be replaced endlessly.
        for (size_t at = line.find(kPlaceholder); at != std::string::npos;
             at = line.find(kPlaceholder, at + m_options.bundleName.size()))
            line.replace(at, kPlaceholder.size(), m_options.bundleName);
        out.Write(line);
        out.Write("\n");
    }
    if (!out.Commit()) {
        TitledMessageBoxF({}, BoxStyle::Ok | BoxStyle::IconError, Tr("Unable write \"%s\"."), pagePath.CStr());
        return false;
    }
    Record(pagePath.View());

    const String imagesFolder = CleanPath((output + "/images/").View());
    if (!CreateFolders(imagesFolder.View()))
        return false;
    // A failed image is tolerated; only an abort makes the step return false.
    bool aborted = false;
    for (const String& image : images) {
        const String name = GetFileName(image.View());
        if (!name.IsEmpty())
            aborted |= CopyFileChecked(image.View(), (imagesFolder + name).View()) == Copy::Aborted;
    }
    return !aborted;
}

} // namespace ZanLib
