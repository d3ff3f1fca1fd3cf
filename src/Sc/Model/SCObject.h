#pragma once

#include "DataStruct/StringBase.h"
#include "GeomEnts/BoundingBox.h"
#include "GeomEnts/Contact.h"
#include "Sc/Model/TypeId.h"

#include <cstdint>
#include <memory>

namespace ZanLib {

class ModelReader;
class ModelWriter;
class ObjectRenderer;
class PolyLine;
class SCFile;
class Surface;
class VrmlWriter;
struct CModelInfo;
struct SCHeader;

/// The material index that names none.
inline constexpr int32_t kNoMaterial = -1;

/// Anything that a model holds. Objects name each other by their indices in the model's blocks, so most operations
/// take the model. Coordinates are metres from the model's origin. Main thread only.
///
/// The defaults suit an object without geometry. Questions about geometry are not const, as they may fill caches.
class SCObject {
public:
    virtual ~SCObject() = default;

    /// A new object of the type, or null when there is no such type.
    [[nodiscard]] static std::unique_ptr<SCObject> CreateObject(int typeId);

    /// The file that objects made from now on count as coming from; may be null.
    static void SetCurrentSourceFile(CModelInfo* record) { s_currentSourceFile = record; }
    [[nodiscard]] static CModelInfo* GetCurrentSourceFile() { return s_currentSourceFile; }

    // Identity

    [[nodiscard]] virtual int GetTypeId() const { return TypeId::None; }
    [[nodiscard]] const char* GetClassName() const { return ClassNameOf(GetTypeId()); }

    /// "SCObject" when there is no such type.
    [[nodiscard]] static const char* ClassNameOf(int typeId);

    /// This object as a `T`, or null when it is of another class.
    template <class T>
    [[nodiscard]] T* As() {
        return GetTypeId() == T::kTypeId ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    [[nodiscard]] const T* As() const {
        return GetTypeId() == T::kTypeId ? static_cast<const T*>(this) : nullptr;
    }

    /// Only the low 16 bits are the index: see `SCFile::GetMaterial`.
    [[nodiscard]] virtual int32_t GetMaterialIndex() const { return kNoMaterial; }

    /// Neither hidden nor in a group that is not shown. A group that the model lacks hides nothing.
    [[nodiscard]] bool IsVisible(const SCFile& model) const { return !hidden && (groupId == 0 || IsGroupShown(model)); }

    // Geometry

    /// Appends the object's triangles, with texture coordinates if the surface keeps them, and gives their number.
    virtual int GenerateGeometry(Surface& /*surface*/, const SCFile& /*model*/) { return 0; }

    /// Empty for an object without geometry. The model's own bounds ask with `fullExtent`, for which a text gives a
    /// quick estimate.
    [[nodiscard]] virtual BoundingBox GetBounds(const SCFile& /*model*/, bool /*fullExtent*/) { return {}; }
    [[nodiscard]] BoundingBox GetBounds(const SCFile& model) { return GetBounds(model, false); }

    [[nodiscard]] virtual bool IntersectsBox2D(const BoundingBox& box, const SCFile& model);
    [[nodiscard]] virtual bool IntersectsBox(const BoundingBox& box, const SCFile& model);

    /// Where the object lies in plan with respect to `area`.
    [[nodiscard]] virtual Containment ClassifyInArea(const PolyLine& area, const SCFile& model);

    /// Sets the object on the ground. 0 when there is nothing to place.
    virtual int InterpolateToGround(SCFile& /*model*/) { return 0; }

    /// Moves the coordinates that the object holds itself, but not the model's points that it names. 0 for a class
    /// that cannot be moved.
    virtual int Transform(const SCFile& /*model*/, const Point3d& /*offset*/) { return 0; }

    /// Forgets what was derived from the object's data. For whoever changes that data or the points that it names.
    virtual void DropCaches() {}

    /// Whether the segment meets the object. `hit` comes in far away, or as the hit to beat. `mode` holds bits of
    /// `CollisionMode`. `normal` and `material` may be null.
    virtual bool DetectCollision(const Point3d& /*start*/, const Point3d& /*end*/, Point3d& /*hit*/,
                                 const SCFile& /*model*/, uint32_t /*mode*/, Point3d* /*normal*/,
                                 int32_t* /*material*/) {
        return false;
    }

    /// The height of a mesh or a roof over or under `point`; false when there is none. The last four arguments are
    /// those of `SCFile::InterpolateZ`.
    virtual bool InterpolateZ(const Point3d& /*point*/, double& /*z*/, const SCFile& /*model*/, int32_t* /*material*/,
                              Point3d* /*normal*/, bool /*stayBelow*/, const Array<String>* /*materialPatterns*/) {
        return false;
    }

    // Information. What takes no model reads the current one.

    /// 0 for none.
    [[nodiscard]] virtual uint32_t GetInfoIndex() const { return 0; }

    /// The figures that the object works out about itself.
    [[nodiscard]] virtual String GetInfoText(const SCFile& /*model*/) const { return {}; }

    /// Tells the object from others in lists. A null `model` stands for the current one.
    [[nodiscard]] virtual String GetDescription(const SCFile* model) const;

    /// Whether the object's information record has a text, an address or an attribute.
    [[nodiscard]] bool HasInfo() const;
    [[nodiscard]] bool HasInfoURL() const;

    /// Hands the object and its information record, or an empty one, to the `ModelObserver`s to show.
    void ShowInfo(uint32_t flags);

    // Drawing and export

    /// Gives a count of what was drawn.
    virtual uint32_t Draw(SCFile& /*model*/, ObjectRenderer& /*renderer*/) { return 0; }
    virtual void DrawOnTop(ObjectRenderer& /*renderer*/) {}

    void Highlight() { highlighted = true; }
    void Unhighlight() { highlighted = false; }

    /// By its own flag, by the selection, or by its group in the current model.
    [[nodiscard]] bool IsHighlighted(const ObjectRenderer& renderer) const;
    void BeginHighlight(ObjectRenderer& renderer) const;
    void EndHighlight(ObjectRenderer& renderer) const;

    /// `index` is the object's place in its block. Gives a count of what was written.
    virtual uint32_t WriteVrml(SCFile& /*model*/, VrmlWriter& /*writer*/, uint32_t /*index*/) { return 0; }

    // The record in a model file, whose layout each class has (File/Records.cpp)

    /// Writes the newest layout: 1 when written, 0 for an object that is not saved, -1 on failure, which includes
    /// a record that a reader would refuse.
    int32_t Write(ModelWriter& out, const SCFile& model) const;
    /// Reads the record of the header's version into this object. False for a record that is cut or refused.
    bool Read(ModelReader& in, const SCHeader& header);
    /// The bytes of the record in the layout of `version`.
    [[nodiscard]] uint32_t GetSerializedSize(int version = 12) const;

    CModelInfo* sourceFile = s_currentSourceFile; ///< Not owned; may be null.
    uint16_t groupId = 0;                         ///< 0 is the default group.
    bool hidden = false;                          ///< Never shown; this is also how an object is removed.
    bool highlighted = false;

protected:
    SCObject() = default;
    SCObject(const SCObject&) = default;
    SCObject& operator=(const SCObject&) = default;

private:
    [[nodiscard]] bool IsGroupShown(const SCFile& model) const;

    static inline CModelInfo* s_currentSourceFile = nullptr;
};

} // namespace ZanLib
