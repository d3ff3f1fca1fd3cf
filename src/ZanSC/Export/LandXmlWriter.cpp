/*
 * Writes a surface as a LandXML terrain model: a dated root element, units, application and
 * project details, then numbered points and the triangles that refer to them. `ExportLandXml`
 * checks the input and finds the height range before it opens the output, because the range stands
 * in the definition ahead of the points. `WriteRoot` chooses between two namespaces by the
 * variant. Everything goes through one `ExportFile`, and success is known only from its `Commit`.
 */
#include "General/Translator.h"
#include "GeomStructs/Surface.h"
#include "ZanSC/Export/ExportFile.h"
#include "ZanSC/Export/ExportOptions.h"
#include "ZanSC/Export/Writers.h"

#include <cstdio>
#include <ctime>

namespace ZanLib {

namespace {

constexpr const char* kNamespace = "http://www.landxml.org/schema/LandXML-1.0";
constexpr const char* kSchema = "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd";
constexpr const char* kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kNationalNamespace = "http://www.landxml.org/schema/LandXML-1.2";
constexpr const char* kApplication = "Kestrubal Scapelor Viewer";
/// The maker as the program names itself elsewhere. No web address is published, so none is claimed.
constexpr const char* kManufacturer = "Quelder";
constexpr const char* kManufacturerUrl = "";

void WriteRoot(ExportFile& out, bool national) {
    const std::time_t now = std::time(nullptr);
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the additions: 125 and 0 print as
    // "2025-01". Date and time are local.
    std::tm local{};
    localtime_r(&now, &local);
    char date[64];
    char time[64];
    std::snprintf(date, sizeof date, "%04i-%02i-%02i", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::snprintf(time, sizeof time, "%02i:%02i:%02i", local.tm_hour, local.tm_min, local.tm_sec);
    out << "<LandXML";
    if (!national) {
        out << " xsi:schemaLocation=\"" << kNamespace << ' ' << kSchema << "\" date=\"" << date << "\" time=\"" << time
            << "\" version=\"1.0\" xmlns=\"" << kNamespace << "\" xmlns:xsi=\"" << kInstanceNamespace << "\">\n";
    } else {
        out << " date=\"" << date << "\" time=\"" << time << "\" version=\"1.0\" xmlns=\"" << kNationalNamespace
            << "\" xmlns:xsi=\"" << kInstanceNamespace << "\" xsi:schemaLocation=\"" << kNationalNamespace << "\">";
    }
}

} // namespace

bool ExportLandXml(const Surface& surface, std::string_view path, unsigned variant, const ExportContext& context,
                   String* error) {
    // Points without triangles pass this test and give a file with an empty list of faces.
    if (surface.IsEmpty() && surface.triangles.IsEmpty()) {
        if (error)
            *error = Tr(kNothingSelected);
        return false;
    }
    // Variant 1 alone selects the national form; any other number writes the plain one.
    const bool national = variant == 1;
    double low = 0;
    double high = 0;
    for (uint32_t i = 0; i < surface.Amount(); ++i) {
        const double z = surface[i].z;
        // The first point sets both limits. Otherwise the starting 0 would stay as the minimum of
        // a surface that lies between 50 and 60.
        low = i == 0 || z < low ? z : low;
        high = i == 0 || z > high ? z : high;
    }
    ExportFile out(path, FileMode::Text);
    if (!out.Open(error))
        return false;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    WriteRoot(out, national);
    out << "\t<Units>\n"
           "\t\t<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
           "temperatureUnit=\"celsius\" pressureUnit=\"mmHG\" angularUnit=\"radians\" directionUnit=\"radians\"/>\n"
           "\t</Units>\n";
    out << "\t<Application name=\"" << kApplication << "\" manufacturer=\"" << kManufacturer << "\" version=\"7.1\" "
        << "manufacturerURL=\"" << kManufacturerUrl << "\">\n";
    // The user name and the model path come from outside and stand inside quoted attributes, so
    // they pass through `XmlText`; the constants are written as they are.
    out << "\t\t<Author createdBy=\"" << XmlText(CurrentUserName(), true) << "\"/>\n\t</Application>\n";
    out << "\t<Project name=\"" << XmlText(context.modelPath, true) << "\">\n"
        << "\t\t<Feature code=\"IM_codings\">\n"
        << "\t\t\t<Property label=\"terrainCoding\" value=\"\"/>\n"
        << "\t\t\t<Property label=\"surfaceCoding\" value=\"\"/>\n";
    out << (national ? "\t\t\t<Property label=\"infraCoding\" value=\"FINLAND STANDARD\"/>\n"
                     : "\t\t\t<Property label=\"infraCoding1\" value=\"FINLAND STANDARD\"/>\n");
    out << "\t\t</Feature>\n\t</Project>\n\t<Surfaces name=\"SURFACES\">\n\t\t<Surface name=\"SURFACE1\">\n";
    out << "\t\t\t<Definition surfType=\"TIN\" elevMin=\"";
    out.Fixed(low) << "\" elevMax=\"";
    out.Fixed(high) << "\">\n\t\t\t\t<Pnts>\n";
    for (uint32_t i = 0; i < surface.Amount(); ++i) {
        const Point3d& p = surface[i];
        out << "\t\t\t\t\t<P id=\"";
        out.Int(i + 1) << "\">";
        // LandXML gives northing before easting, so y is written ahead of x: the point 10,20,3
        // comes out in the order 20, 10, 3.
        out.Fixed(p.y) << ' ';
        out.Fixed(p.x) << ' ';
        out.Fixed(p.z) << "</P>\n";
    }
    out << "\t\t\t\t</Pnts>\n\t\t\t\t<Faces>\n";
    for (const Triangle& t : surface.triangles) {
        out << "\t\t\t\t\t<F>";
        // Ids start at 1 and stored indexes at 0, so the triangle 0,1,2 becomes "1 2 3". The sum
        // is made in 64 bits, where the largest 32-bit index cannot wrap. This must stay in step
        // with the ids of the points above.
        out.Int(int64_t(t.points[0]) + 1) << ' ';
        out.Int(int64_t(t.points[1]) + 1) << ' ';
        out.Int(int64_t(t.points[2]) + 1) << "</F>\n";
    }
    out << "\t\t\t\t</Faces>\n\t\t\t</Definition>\n\t\t</Surface>\n\t</Surfaces>\n</LandXML>\n";
    return out.Commit(error);
}

} // namespace ZanLib
