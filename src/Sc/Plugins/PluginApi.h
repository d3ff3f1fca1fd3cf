/*
 * Defines the binary interface between the program and a plug-in library: which exported functions
 * it looks for, how each is called, and which of them a library must have to count as a plug-in.
 * One macro list holds every name with its type, and PluginFunctions expands it into a table of
 * typed pointers, so name and signature are written only once. The order of the list matters,
 * because the first 52 names decide whether a library is a plug-in. Calls run both ways: the
 * program calls through the pointers, and the plug-in gets the host table, whose model functions
 * work on the model set beforehand.
 */
#pragma once

#include "scplugin.h"

#include <cstdint>
#include <type_traits>

namespace ZanLib {

/// Texts that a plug-in hands over are 16-bit characters.
using PluginChar = SCFileLib_WChar;

// The functions that a plug-in may export, in the order in which they are looked up, with their types as the
// program calls them. Those up to ReceiveFunctionAddresses make a library a plug-in; the last three alone do not.
#define SC_PLUGIN_FUNCTIONS(X)                                                                                         \
    X(InitializePlugin, bool())                                                                                        \
    X(UnInitializePlugin, void())                                                                                      \
    X(StartModelBuild, void())                                                                                         \
    X(EndModelBuild, void())                                                                                           \
    X(GetPluginName, const char*())                                                                                    \
    X(GetPluginVendor, const char*())                                                                                  \
    X(GetPluginVersion, const char*())                                                                                 \
    X(GetPluginApiVersion, int())                                                                                      \
    X(GetPluginIconResourceId, int())                                                                                  \
    X(IsMultiThreadAware, bool())                                                                                      \
    X(IsSingleConfig, bool())                                                                                          \
    X(ConfigDialog, SCFileLib_Config*())                                                                               \
    X(GetConfigKeys, SCFileLib_Config*())                                                                              \
    X(SetConfigValues, void(SCFileLib_Config*))                                                                        \
    X(GetHelpURL, const char*())                                                                                       \
    X(GenerateSurface, SCFileLib_TriangleMesh*())                                                                      \
    X(GenerateMesh, SCFileLib_TriangleMesh*())                                                                         \
    X(GeneratePipe, SCFileLib_Pipe*())                                                                                 \
    X(GenerateBuilding, SCFileLib_Building*())                                                                         \
    X(GenerateFence, SCFileLib_Fence*())                                                                               \
    X(GenerateTexBoard, SCFileLib_TexBoard*())                                                                         \
    X(GenerateText, SCFileLib_Text*())                                                                                 \
    X(GenerateMaterialArea, SCFileLib_MaterialArea*())                                                                 \
    X(GenerateElementArea, SCFileLib_ElementArea*())                                                                   \
    X(GenerateElementChain, SCFileLib_ElementChain*())                                                                 \
    X(GenerateRoadLine, SCFileLib_RoadLine*())                                                                         \
    X(GenerateDitch, SCFileLib_Ditch*())                                                                               \
    X(GenerateAnimation, SCFileLib_Animation*())                                                                       \
    X(GenerateMaterial, SCFileLib_Material*())                                                                         \
    X(GenerateInfo, SCFileLib_Info*())                                                                                 \
    X(GenerateAttribute, SCFileLib_Attribute*())                                                                       \
    X(GenerateAttributeType, SCFileLib_AttributeType*())                                                               \
    X(GenerateGroup, SCFileLib_Group*())                                                                               \
    X(FreeConfig, void(SCFileLib_Config*))                                                                             \
    X(FreeTriangleMesh, void(SCFileLib_TriangleMesh*))                                                                 \
    X(FreePipe, void(SCFileLib_Pipe*))                                                                                 \
    X(FreeBuilding, void(SCFileLib_Building*))                                                                         \
    X(FreeFence, void(SCFileLib_Fence*))                                                                               \
    X(FreeTexBoard, void(SCFileLib_TexBoard*))                                                                         \
    X(FreeText, void(SCFileLib_Text*))                                                                                 \
    X(FreeMaterialArea, void(SCFileLib_MaterialArea*))                                                                 \
    X(FreeElementArea, void(SCFileLib_ElementArea*))                                                                   \
    X(FreeElementChain, void(SCFileLib_ElementChain*))                                                                 \
    X(FreeRoadLine, void(SCFileLib_RoadLine*))                                                                         \
    X(FreeDitch, void(SCFileLib_Ditch*))                                                                               \
    X(FreeAnimation, void(SCFileLib_Animation*))                                                                       \
    X(FreeMaterial, void(SCFileLib_Material*))                                                                         \
    X(FreeInfo, void(SCFileLib_Info*))                                                                                 \
    X(FreeAttribute, void(SCFileLib_Attribute*))                                                                       \
    X(FreeAttributeType, void(SCFileLib_AttributeType*))                                                               \
    X(FreeGroup, void(SCFileLib_Group*))                                                                               \
    X(ReceiveFunctionAddresses, void(const SCFileLib_HostTable*, void*))                                               \
    X(GetSupportedFileFormats, bool(int*, PluginChar*))                                                                \
    X(GetProbeFileHeader, bool(unsigned char*, int*, int))                                                             \
    X(GetLastErrorMessage, const PluginChar*(bool))

/// The plug-in functions, one pointer each, null where the library lacks the name.
struct PluginFunctions {
// Turns one list entry into one member that starts as null. X(GetPluginApiVersion, int()) becomes
// a member GetPluginApiVersion of type int (*)(). The list holds plain function types, and
// add_pointer_t is needed because "int()* name" is not valid C++. The type must be exactly what
// the library exports: a looked-up address has no type of its own, so neither compiler nor linker
// notices a mismatch, and the call would pass or return the wrong data.
#define SC_PLUGIN_POINTER(name, type) std::add_pointer_t<type> name = nullptr;
    // Members follow the order of the list, which is also the lookup order. Commas in a parameter
    // list do no harm, as they stand inside parentheses, but a type with a bare comma, such as a
    // template with two arguments, would be split into extra macro arguments. Since a library may
    // lack some names, test a pointer before calling it. Every type that a Generate function
    // returns has a Free function taking the same type, with GenerateSurface and GenerateMesh
    // sharing FreeTriangleMesh, so a new Generate function needs its partner too.
    SC_PLUGIN_FUNCTIONS(SC_PLUGIN_POINTER)
#undef SC_PLUGIN_POINTER
};

/// How many names make a library a plug-in: those up to and with ReceiveFunctionAddresses.
inline constexpr int kPluginDefiningFunctions = 52;
// The 52 defining names plus GetSupportedFileFormats, GetProbeFileHeader and GetLastErrorMessage.
// Both counts are written by hand and not derived from the list, so they have to change with it. A
// new Generate and Free pair placed before ReceiveFunctionAddresses makes them 54 and 57, while a
// new optional function at the end raises only this one, to 56. An entry put before
// ReceiveFunctionAddresses becomes one of the defining names, so optional additions belong behind
// it.
inline constexpr int kPluginFunctionCount = 55;

/// The interface version of a plug-in that does not tell.
inline constexpr int kDefaultPluginApiVersion = 21;

/// The table of host functions handed to every plug-in, whose model functions work on `SetPluginHostModel`'s model.
[[nodiscard]] const SCFileLib_HostTable& GetPluginHostTable();

} // namespace ZanLib
