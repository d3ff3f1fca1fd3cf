#pragma once

#include <cstdint>

namespace ZanLib {

/// What a model file's reader accepts. The writer refuses what the reader would, so that a saved file loads.
namespace RecordLimit {
inline constexpr uint32_t kMaxTypeId = 10000;
inline constexpr uint32_t kMaxObjects = 1000000000; ///< Also the largest point index.
inline constexpr uint32_t kMaxOffset = 2000000000;  ///< Of a block in the uncompressed data.
inline constexpr uint32_t kMaxShortText = 65536;    ///< Texts of 3D texts and information records.
inline constexpr uint32_t kMaxMetadataKey = 1024;
inline constexpr uint32_t kMaxMetadataValue = 1048576;
inline constexpr uint32_t kMaxGroupName = 1024; ///< With its closing zero.
inline constexpr uint32_t kMaxAttributeValue = 10000000;
inline constexpr uint32_t kMaxAttributeName = 1000; ///< Also the third text of a type.
inline constexpr uint32_t kMaxAttributeSecondText = 1000000;
inline constexpr uint32_t kMaxMaterialName = 10000000; ///< Exclusive.
inline constexpr uint32_t kMaxForestPoints = 10000;
inline constexpr double kMaxForestParameter = 10000;
inline constexpr double kMaxTreeHeight = 10000;
inline constexpr double kMaxBoardSize = 100000;
inline constexpr double kMaxRotation = 10000;
inline constexpr uint32_t kMaxBuildingPoints = 10000;
inline constexpr uint32_t kMaxRoofTriangles = 10000;
inline constexpr double kMaxBuildingHeight = 10000; ///< Only files of version 1 are held to it.
inline constexpr uint32_t kMaxFencePoints = 1000000;
inline constexpr uint32_t kMaxPipePoints = 500000;
inline constexpr uint32_t kMaxPipeContour = 10000;
inline constexpr uint32_t kMaxMeshPoints = 10000000;
inline constexpr uint32_t kMaxMeshTriangles = 20000000;
inline constexpr uint32_t kMaxMeshName = 1000;
/// Versions 1 and 2 store nothing for a material, so a count costs no bytes: this many are made at most.
inline constexpr uint32_t kMaxEmptyMaterials = 65536;

inline constexpr uint32_t kTextureNameBytes = 256;
inline constexpr uint32_t kMaterialFileNameBytes = 248;
} // namespace RecordLimit

} // namespace ZanLib
