#pragma once

namespace ZanLib {

/// Names the classes of model object, in files too. A type's id is also the index of its block.
namespace TypeId {
enum : int {
    None = -1,
    Point = 0,
    Triangle = 1,
    Material = 2,
    Building = 3,
    Texture = 4,
    Forest = 5,
    Tree = 6,
    TexBoard = 7,
    Fence = 8,
    Pipe = 9,
    Mesh = 10,
    Text = 11,
    Info = 12,
    Metadata = 13,
    Group = 14,
    UpdateOperation = 15,
    Attribute = 16,
    AttributeType = 17,
};
}

inline constexpr int kTypeCount = 18;

[[nodiscard]] constexpr bool IsTypeId(int typeId) {
    return typeId >= 0 && typeId < kTypeCount;
}

/// The types that generate triangles of their own. They derive from `SCShape`, and the object tree holds them.
inline constexpr int kShapeTypes[] = {TypeId::Building, TypeId::TexBoard, TypeId::Fence,
                                      TypeId::Pipe,     TypeId::Mesh,     TypeId::Text};

[[nodiscard]] constexpr bool IsShapeType(int typeId) {
    return typeId == TypeId::Building || (typeId >= TypeId::TexBoard && typeId <= TypeId::Text);
}

} // namespace ZanLib
