/*
 * Manages who holds a material's texture on the graphics card. A material owns its texture, shares
 * one, or has none, and FreeTexture deletes it only for an owner. CopyFrom decides which state the
 * receiver ends in, and the copy constructor goes through it.
 */
#include "Sc/Model/Objects/SCMaterial.h"

#include "Sc/Model/Seams/SceneContext.h"
#include "Sc/Model/Seams/TextureUploader.h"

namespace ZanLib {

SCMaterial::SCMaterial() : Base("Materials.htm") {}

SCMaterial::SCMaterial(const SCMaterial& source) : SCMaterial() {
    SCObject::operator=(source);
    // The new material has no texture yet, so one that comes from the source arrives as Shared,
    // even from its owner.
    CopyFrom(source, true);
    usageCount = source.usageCount;
    viewOwned = source.viewOwned;
}

void SCMaterial::CopyFrom(const SCMaterial& source, bool withTexture) {
    if (this == &source)
        return;
    MaterialProperties::operator=(source);
    if (!withTexture)
        return;

    // When a copy is copied back, the texture that comes is this material's own.
    const bool isOwn = texture.state == TextureState::Own && source.texture.state != TextureState::None &&
                       texture.name == source.texture.name;
    // This must come before the assignment below, which overwrites the name to delete.
    if (!isOwn)
        FreeTexture();
    texture = source.texture;
    if (texture.state != TextureState::None)
        texture.state = isOwn ? TextureState::Own : TextureState::Shared;
    textureIndex = source.textureIndex;
    textureFilePath = source.textureFilePath;
}

bool SCMaterial::UsesAlpha() const {
    return texture.hasAlpha || SceneContext::Current().globalTransparency != 0;
}

void SCMaterial::FreeTexture() {
    if (texture.state == TextureState::Own)
        TextureUploader::Current().DeleteTexture(texture.name);
    texture.state = TextureState::None;
    texture.solidColor = false;
    texture.name = 0;
    texture.pixels.reset();
}

double SCMaterial::TextureSize(double size) const {
    constexpr double kMaxSize = 1e8;
    // A size of 0, of 1e8 or more, or NaN gives 1.
    const bool hasImage = texture.state != TextureState::None && !texture.solidColor;
    return hasImage && size > 0 && size < kMaxSize ? size : 1;
}

} // namespace ZanLib
