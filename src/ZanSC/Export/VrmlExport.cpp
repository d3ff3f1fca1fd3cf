/*
 * Turns a model into VRML text and stores it as a plain or gzip-packed file. The export to a file
 * picks the form by the ending of the path, has the document built completely in memory, and
 * copies the text out only after that succeeded, so a cancelled run puts no text into the target.
 * A separate function sorts the ground triangles into a grid of squares, split by group within
 * each square.
 */
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/Objects/SCTriangle.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/Vrml.h"
#include "ZanSC/Export/VrmlDocument.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>

namespace ZanLib {

std::vector<std::vector<VrmlGroundSquare>> MakeGroundSquares(const SCFile& model, double size) {
    std::map<std::pair<long, long>, VrmlGroundSquare> squares;
    const size_t groups = std::max<size_t>(model.Count<SCGroup>(), 1);
    const auto triangles = model.Objects<SCTriangle>();
    for (uint32_t i = 0; i < triangles.size(); ++i) {
        const Point3d centre = triangles[i].Corners(model).Centroid();
        // Floor keeps the squares on both sides of zero apart, where a cast alone would merge
        // them. With a size of 100, a centre at (250, -30) falls in row -1, column 2. The size
        // must not be zero.
        VrmlGroundSquare& square = squares[{long(std::floor(centre.y / size)), long(std::floor(centre.x / size))}];
        square.trianglesByGroup.resize(groups);
        const size_t group = triangles[i].groupId < groups ? triangles[i].groupId : 0;
        square.trianglesByGroup[group].push_back(i);
    }
    // The map is ordered by row and then by column, so a change of the first key starts a new row.
    // Squares without triangles have no entry and leave no gap.
    std::vector<std::vector<VrmlGroundSquare>> rows;
    long row = 0;
    for (auto& [place, square] : squares) {
        if (rows.empty() || place.first != row)
            rows.emplace_back();
        row = place.first;
        rows.back().push_back(std::move(square));
    }
    return rows;
}

uint32_t ExportVrml(SCFile& model, std::ostream& out, const VrmlScene& scene, VrmlOutputOptions& options) {
    VrmlDocument document(model, out, scene, options);
    return document.Write();
}

namespace {

bool IsCompressedVrmlName(std::string_view path) {
    return path.size() >= 4 && EqualsAsciiNoCase(path.substr(path.size() - 4), ".wrz");
}

/// Writes the finished document as a gzip file, replacing `path` only when all of it went out.
bool WriteCompressedVrml(std::string_view path, std::string_view text, String* error) {
    SafeFileWriter output(path);
    const gzFile packed = output.IsOpen() ? gzopen(output.TemporaryPath().c_str(), "wb9e") : nullptr;
    bool written = packed != nullptr;
    for (size_t done = 0; written && done < text.size();) {
        // Pieces of at most 1 MiB keep the count within the unsigned argument and the int result
        // of gzwrite.
        const size_t count = std::min<size_t>(text.size() - done, 1 << 20);
        written = gzwrite(packed, text.data() + done, unsigned(count)) == int(count);
        done += count;
    }
    // Closing flushes the last packed data, so its result counts too. It comes first in the
    // condition so that the handle is released even after a failed write.
    if (packed)
        written = gzclose(packed) == Z_OK && written;
    if (written && output.Commit())
        return true;
    if (error)
        error->Format("Failed to write to file '%.*s': %s", int(path.size()), path.data(),
                      SystemErrorText(output.Error() ? output.Error() : EIO).CStr());
    return false;
}

} // namespace

bool ExportVrmlToFile(SCFile& model, std::string_view path, const VrmlScene& scene, VrmlOutputOptions& options,
                      String* error) {
    if (IsCompressedVrmlName(path)) {
        std::ostringstream text;
        // The classic locale keeps the decimal point a point and numbers free of group separators,
        // whatever the program's locale is.
        text.imbue(std::locale::classic());
        if (ExportVrml(model, text, scene, options) == 0) {
            if (error)
                *error = String();
            return false;
        }
        return WriteCompressedVrml(path, text.view(), error);
    }
    ExportFile file(path, FileMode::Binary);
    if (!file.Open(error))
        return false;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Every finished document counts at least its default material: 0 means that the user cancelled.
    if (ExportVrml(model, text, scene, options) == 0) {
        if (error)
            *error = String();
        return false;
    }
    file << text.view();
    return file.Commit(error);
}

} // namespace ZanLib
