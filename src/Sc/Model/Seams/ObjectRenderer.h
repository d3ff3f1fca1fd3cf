#pragma once

#include <cstdint>

namespace ZanLib {

class SCBuilding;
class SCFence;
class SCFile;
class SCForest;
class SCObject;
class SCPipe;
class SCPoint;
class SCTexBoard;
class SCText;
class SCTree;
class SCTriangle;

/// What the drawing operations of the objects forward to. The view implements it; by default nothing is drawn.
/// Meshes are drawn by a pass of their own.
class ObjectRenderer {
public:
    virtual ~ObjectRenderer() = default;

    /// Each gives a count of what it drew.
    virtual uint32_t DrawPoint(SCPoint&, SCFile&) { return 0; }
    virtual uint32_t DrawTriangle(SCTriangle&, SCFile&) { return 0; }
    virtual uint32_t DrawBuilding(SCBuilding&, SCFile&) { return 0; }
    virtual uint32_t DrawForest(SCForest&, SCFile&) { return 0; }
    virtual uint32_t DrawTree(SCTree&, SCFile&) { return 0; }
    virtual uint32_t DrawTexBoard(SCTexBoard&, SCFile&) { return 0; }
    virtual uint32_t DrawFence(SCFence&, SCFile&) { return 0; }
    virtual uint32_t DrawPipe(SCPipe&, SCFile&) { return 0; }
    virtual uint32_t DrawText(SCText&, SCFile&) { return 0; }

    /// These draw over what is there already.
    virtual void DrawTriangleOnTop(SCTriangle&) {}
    virtual void DrawTexBoardOnTop(SCTexBoard&) {}

    /// Whether the selection or the information mode marks the object.
    [[nodiscard]] virtual bool IsMarked(const SCObject&) const { return false; }

    /// Comes before a highlighted object is drawn.
    virtual void BeginHighlight(const SCObject&) {}
    /// Comes after any object is drawn.
    virtual void EndHighlight() {}
};

} // namespace ZanLib
