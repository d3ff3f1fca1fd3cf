#pragma once

namespace ZanLib {

/// The File menu's "Export VRML...": asks for the file and the options, writes the document (gzip-compressed for
/// ".wrz") and, when asked, copies the textures where its URLs point.
void ExportVrmlCommand();

/// The File menu's "Export geometry...": the geometry export dialog, brought back by the command while it is hidden
/// for a pick.
void ExportGeometryCommand();

} // namespace ZanLib
