/*
 * Defines the optimization section as constant data, with default texts for distances, limits and
 * switches.
 */
#include "Config/ZanSCConfiguration.h"

namespace ZanLib {
namespace {

// The array's length follows from its rows, and the table's span takes it from there, so a new row
// needs no count. The names and their order reach the saved file, so renaming a key leaves the old
// name in existing files without a match here.
constexpr KeyDefinition kOptimizationKeys[] = {
    {"nr_ground_lods", "8"},
    {"tree_prune_dist", "300"},
    {"tree_cutoff_dist", "2000"},
    {"surface_cutoff_dist", "2000"},
    {"block_cutoff_dist", "2000"},
    {"cull_only_followground", "yes"},
    {"cull_when_notmoving", "no"},
    {"surface_simplify_threshold", "0"},
    {"surface_simplify_z_correction", "1"},
    {"shrink_textures_to", ""},
    {"do_texture_mipmaps", "yes"},
    {"autosmooth_angle", "33.0"},
    {"autosmooth_meshes", "no"},
    {"autosmooth_mesh_angle", "33.0"},
    {"autosmooth_debug_normals", "no", KeyKind::Extension},
    {"text_fineness", "0.14"},
    {"search_max_distance", "3000"},
    {"search_max_items", "1500"},
    {"export_video_precise", "no", KeyKind::Extension},
};

} // namespace

constinit const SectionTable ZanSCConfiguration::Optimization = {
    .name = "Optimization",
    .displayName = "optimization",
    .header = "[Optimization]",
    .helpPage = "Optimization.htm",
    .imageIndex = 6,
    .singleRecord = true,
    .keys = kOptimizationKeys,
};

} // namespace ZanLib
