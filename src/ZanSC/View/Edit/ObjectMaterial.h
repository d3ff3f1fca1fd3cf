#pragma once

#include <string_view>

namespace ZanLib {

class SCObject;
class View;

/// The object looks different: its own list, and the list that gathers its type, are made again.
void MarkObjectChanged(View& view, SCObject& object);

/// Loads the texture of the view's model's material at `index`, when the view has a window to load it into. A
/// failure is written to the debug log.
void LoadMaterialTexture(View& view, int index);

/// What `SetObjectMaterialByImage` did.
struct ObjectMaterialChange {
    bool set = false;           ///< The object's type has a material, and it took the new one.
    bool groundChanged = false; ///< A ground triangle changed: the ground's squares must be built again.
};

/// Gives `object` of the view's model the material of that name, making the material, with the image of that name
/// as its texture, when there is none. Buildings take it for walls, roof and base, meshes for all their triangles.
/// The usage counts follow. The caller redraws, and rebuilds the ground when told so.
ObjectMaterialChange SetObjectMaterialByImage(View& view, SCObject& object, std::string_view name);

} // namespace ZanLib
