#pragma once

#include "Config/ConfigBase.h"
#include "Sc/Model/Color.h"
#include "Sc/Model/SCObject.h"

namespace ZanLib {

struct TextureImage;

/// What describes a material, in model files and in settings. Plain data.
struct MaterialProperties {
    String name;
    String fileName; ///< Of the texture; empty for a plain colour.
    String description;

    ColorBytes color = {255, 255, 255, 255};
    ColorBytes ambient = {51, 51, 51, 255};
    ColorBytes diffuse = {204, 204, 204, 255};
    ColorBytes specular = {0, 0, 0, 255};
    ColorBytes emission = {0, 0, 0, 255};
    uint8_t transparency = 0; ///< 0 is opaque.
    uint8_t shininess = 0;
    bool reflective = false;

    /// The metres that one repeat of the texture covers. They may be 0: divide by `RepeatWidth` and `RepeatHeight`.
    double defaultWidth = 0;
    double defaultHeight = 0;

    double physicsFriction = 0.3;
    double physicsRestitution = 1;

    // Kept for the file.
    uint8_t typeCode = 255;
    double extraValue = 0;
};

enum class TextureState : uint8_t {
    None = 0,
    Own = 1,
    Shared = 2, ///< Another material has loaded it, and deletes it.
};

/// A material's texture as it was loaded. Plain data.
struct MaterialTexture {
    TextureState state = TextureState::None;
    bool solidColor = false; ///< Made up for a material without a file.
    bool hasAlpha = false;
    uint32_t name = 0; ///< On the graphics card.
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerPixel = 0;
    std::shared_ptr<const TextureImage> pixels; ///< Null unless the loader has kept them.
};

/// The colours and the texture of the objects that name it. It is also a record of a settings store's "[materials]".
class SCMaterial final : public SCObject, public Config::Base, public MaterialProperties {
public:
    static constexpr int kTypeId = TypeId::Material;
    static constexpr size_t kMaxFileNameLength = 255;

    SCMaterial();
    /// From the fields of a line of settings.
    explicit SCMaterial(const Array<String>& fields);
    /// The copy shares the texture.
    SCMaterial(const SCMaterial& source);

    /// Takes the properties of `source`, and `withTexture` a share in its texture in place of this one's own.
    void CopyFrom(const SCMaterial& source, bool withTexture);

    /// Cuts a name that is too long for a model file.
    /// A new name drops the path found for the old one.
    void SetFileName(std::string_view newName) {
        newName = newName.substr(0, kMaxFileNameLength);
        if (newName != fileName.View())
            textureFilePath = String();
        fileName = String(newName);
    }

    /// Whether it must be drawn blended.
    [[nodiscard]] bool UsesAlpha() const;

    /// Lets go of the texture, and deletes it from the graphics card if it is this material's own.
    void FreeTexture();

    /// The default size, with 1 in place of 0.
    [[nodiscard]] double RepeatWidth() const { return defaultWidth != 0 ? defaultWidth : 1; }
    [[nodiscard]] double RepeatHeight() const { return defaultHeight != 0 ? defaultHeight : 1; }

    /// The default size if that is sensible and an image is loaded; otherwise 1.
    [[nodiscard]] double GetTextureWidth() const { return TextureSize(defaultWidth); }
    [[nodiscard]] double GetTextureHeight() const { return TextureSize(defaultHeight); }

    [[nodiscard]] int GetTypeId() const override { return kTypeId; }
    uint32_t WriteVrml(SCFile& model, VrmlWriter& writer, uint32_t index) override;

    // As a record. The values are texts that follow the properties; `Validate` takes an edit of them over.

    [[nodiscard]] std::unique_ptr<Base> CreateFromFields(const Array<String>& fields) const override;
    [[nodiscard]] std::unique_ptr<Base> Clone() const override;
    [[nodiscard]] const char* GetName() const override { return "Materials"; }
    [[nodiscard]] const char* GetDisplayName() const override { return GetClassName(); }
    [[nodiscard]] const char* GetHeader() const override { return "[materials]"; }
    [[nodiscard]] int GetImageIndex() const override { return 13; }
    [[nodiscard]] bool IsDimmed() const override { return usageCount == 0; }
    [[nodiscard]] bool CanInsert() const override { return false; }
    [[nodiscard]] bool CanRemove() const override { return false; }
    [[nodiscard]] bool CanMove() const override { return false; }
    [[nodiscard]] const Array<String>& GetKeys() const override;
    [[nodiscard]] const Array<String*>& GetValues(bool forWriting) const override;
    [[nodiscard]] String GetSummary() const override;
    void Write(std::ostream& out) const override;
    bool Validate(Config& store) override;

    int32_t textureIndex = -1; ///< Of an `SCTexture`.
    uint32_t usageCount = 0;   ///< As of the last `SCFile::CopyMaterialUseCounts`.
    String textureFilePath;    ///< Where the texture was found; empty until it is looked for.
    MaterialTexture texture;
    bool viewOwned = false; ///< Made by `SCFile::AddViewMaterial`, and never written.

private:
    struct ValueTexts;

    [[nodiscard]] double TextureSize(double size) const;

    mutable std::shared_ptr<ValueTexts> m_texts; ///< Made on first use: few materials are ever edited.
};

} // namespace ZanLib
