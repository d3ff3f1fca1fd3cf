#pragma once

#include "ZanSC/Export/Vrml.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace ZanLib {

/// Asks how a VRML document is written; on OK `Options` holds the answers. Control identifiers are the object names.
class VrmlOutputDialog : public QDialog {
    Q_OBJECT

public:
    explicit VrmlOutputDialog(QWidget* parent = nullptr);

    [[nodiscard]] VrmlOutputOptions& Options() { return m_options; }

    void accept() override;

private:
    VrmlOutputOptions m_options;
    QRadioButton* m_dynamic;
    QRadioButton* m_static;
    QRadioButton* m_plain;
    QCheckBox* m_transform;
    QCheckBox* m_copy;
    QLineEdit* m_prefix;
};

} // namespace ZanLib
