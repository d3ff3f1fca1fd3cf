/*
 * Looks up each index in the model and collects the positions found, so a chain may hold fewer
 * points than there were indices.
 */
#include "Sc/Model/Objects/PointChain.h"

#include "GeomEnts/PolyLine.h"
#include "Sc/Model/SCFile.h"

#include <algorithm>

namespace ZanLib {

PolyLine PointChain(std::span<const uint32_t> indices, const SCFile& model) {
    PolyLine chain(std::max<uint32_t>(uint32_t(indices.size()), 1));
    for (uint32_t index : indices)
        if (const SCPoint* point = model.Find<SCPoint>(index))
            chain.Append(point->Position());
    return chain;
}

} // namespace ZanLib
