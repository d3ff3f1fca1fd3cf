#pragma once

#include <cstdint>

namespace ZanLib {

/// When the cut-off distances apply, as bits.
namespace Culling {
enum : std::uint32_t { WhenNotMoving = 1, OnlyFollowGround = 2 };
}

/// What is drawn, and how.
struct DisplaySwitches {
    bool wireframe = false;
    bool showBlocks = true;    ///< Buildings, meshes, pipes, fences and texts.
    bool showTexBoards = true; ///< Trees and texture boards.
    bool showTextures = true;
    bool showHorizon = true;
    bool showStatusText = false;
    bool realAlpha = true; ///< Blend, rather than only cut out.
    bool gouraud = true;
    bool textureScaling = true; ///< Triangles repeat a texture by its material's size.
    bool linearFiltering = true;
    bool twoSidedLighting = true;
    bool transparencySorting = false;
    bool alwaysRedraw = false;
    bool enableShaders = false;
    bool simulatedSky = false;
    bool secondBoardStyle = true; ///< Lets a negative period draw the boards in the second style.
    bool windSway = false;
    bool debugNormals = false;
    bool debugBuildings = false;
    std::uint8_t globalTransparency = 0; ///< 0 for none.

    float treeCutoffDistance = 2000;
    float treePruneDistance = 300;
    float surfaceCutoffDistance = 2000;
    float blockCutoffDistance = 2000;
    std::uint32_t cullingBits = Culling::OnlyFollowGround;

    int groundTexture = 0; ///< A material's index; -1 draws the default material.
    int skyTexture = 0;

    bool shadows = false;
    bool shadowsAutoUpdate = false;
    int shadowsTextureSize = 2048;

    bool showDashboard = false;
    bool showHud = false;
    bool showCompass = false;
    float compassX = 0;
    float compassY = 0;
    float compassSize = 0;
    std::uint32_t compassColor = 0; ///< 0xBBGGRR.

    bool webCameraBackground = false;
    double webCameraFieldOfView = 0; ///< Radians; 0 keeps the viewport's.
    double webCameraFarDistance = 10000;
};

} // namespace ZanLib
