#pragma once

#include "ZanSC/Package/ViewerPackage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ZanLib {

/// "Export Viewer Package": mode, target folder, texture format, scaling, pruning and packaging. OK fills a
/// `PackageOptions` and runs the export through `ViewerPackage`; the memory warning and the question about a folder
/// that is not empty keep the dialog open. Control identifiers are the object names.
class ViewerPackageDialog : public QDialog {
    Q_OBJECT

public:
    ViewerPackageDialog(PackageSources sources, QWidget* parent = nullptr);

    /// A caller's presets: forced pruning (the box is ticked and locked), the target folder, and the conversion
    /// format by its extension, which selects "Convert to:" when the list has it.
    void SetPrunePreset(bool prune);
    void SetFolderPreset(std::string_view folder);
    void SetFormatPreset(std::string_view extension);

    /// The options that the controls show now.
    [[nodiscard]] PackageOptions Options() const;

private:
    void Browse();
    void UpdatePackagingControls();
    void OnOk();

    PackageSources m_sources;
    QComboBox* m_mode;
    QLineEdit* m_folder;
    QRadioButton* m_original;
    QRadioButton* m_convert;
    QComboBox* m_format;
    QCheckBox* m_scale;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QCheckBox* m_prune;
    QRadioButton* m_plain;
    QRadioButton* m_zip;
    QRadioButton* m_bundle;
    QLineEdit* m_zipName;
    QLineEdit* m_bundleName;
    QPushButton* m_ok;
};

} // namespace ZanLib
