#pragma once

#include <cstdint>

namespace ZanLib {

class SCBuilding;
class SCFence;
class SCFile;
class SCMaterial;
class SCMesh;
class SCPipe;
class SCTexBoard;

/// What `SCObject::WriteVrml` forwards to. The export implements it, and holds the stream and the options.
class VrmlWriter {
public:
    /// Each takes the object's place in its block and gives a count of what it wrote.
    virtual uint32_t WriteMaterial(SCMaterial& material, SCFile& model, uint32_t index) = 0;
    virtual uint32_t WriteBuilding(SCBuilding& building, SCFile& model, uint32_t index) = 0;
    virtual uint32_t WriteTexBoard(SCTexBoard& board, SCFile& model, uint32_t index) = 0;
    virtual uint32_t WriteFence(SCFence& fence, SCFile& model, uint32_t index) = 0;
    virtual uint32_t WritePipe(SCPipe& pipe, SCFile& model, uint32_t index) = 0;
    virtual uint32_t WriteMesh(SCMesh& mesh, SCFile& model, uint32_t index) = 0;

protected:
    ~VrmlWriter() = default;
};

} // namespace ZanLib
