/*
 * Builds the dialog from controls whose object names are numbers, puts saved values over the
 * defaults and, on OK, turns the controls into `VrmlOutputOptions`. The three radio buttons stand
 * for two flags, so `accept` has to translate them. `DlgValueKeeper` gets the dialog on both OK
 * and Cancel, but only OK fills `m_options`.
 */
#include "GUI/Tools/VrmlOutputDialog.h"

#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Kit/TranslateWidgets.h"
#include "General/Translator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ZanLib {

namespace {

template <class T>
T* Named(T* widget, const char* id) {
    widget->setObjectName(id);
    return widget;
}

constexpr std::uint32_t kDialogId = 173;

QString Text(const char* text) {
    return ToQt(Tr(text));
}

} // namespace

VrmlOutputDialog::VrmlOutputDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("173");
    setWindowTitle(Text("VRML Output"));
    auto* layout = new QVBoxLayout(this);
    m_dynamic = Named(new QRadioButton(Text("Dynamic VRML 97"), this), "1067");
    m_static = Named(new QRadioButton(Text("Static VRML 97"), this), "1068");
    m_plain = Named(new QRadioButton(Text("Static VRML 97 / plain mesh"), this), "1070");
    m_dynamic->setChecked(true);
    layout->addWidget(m_dynamic);
    layout->addWidget(m_static);
    layout->addWidget(m_plain);
    layout->addWidget(new QLabel(Text("geometry (No object hierarchy)"), this));
    m_transform = Named(new QCheckBox(Text("Transform to original coordinates"), this), "1082");
    m_copy = Named(new QCheckBox(Text("Copy textures to VRML dir"), this), "1069");
    layout->addWidget(m_transform);
    layout->addWidget(m_copy);
    layout->addWidget(new QLabel(Text("Texture URL prefix"), this));
    m_prefix = Named(new QLineEdit("./textures", this), "1079");
    layout->addWidget(m_prefix);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &VrmlOutputDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        DlgValueKeeper::Instance().Save(*this, kDialogId);
        reject();
    });
    // Runs after all the defaults are set: a default set behind it would overwrite what was saved.
    DlgValueKeeper::Instance().Restore(*this, kDialogId);
    TranslateWindow(this);
}

// The options are filled before `QDialog::accept` ends the dialog, so a caller coming back from
// `exec` finds them ready.
void VrmlOutputDialog::accept() {
    m_options.textureUrlPrefix = m_prefix->text().toStdString();
    m_options.globalTransform = m_transform->isChecked();
    m_options.copyTextures = m_copy->isChecked();
    // With none of the three checked, both flags keep the values they had.
    if (m_static->isChecked() || m_plain->isChecked() || m_dynamic->isChecked()) {
        // Plain mesh is a kind of static output: Dynamic gives false and false, Static true and
        // false, Plain true and true.
        m_options.staticVrml = !m_dynamic->isChecked();
        m_options.plainMesh = m_plain->isChecked();
    }
    DlgValueKeeper::Instance().Save(*this, kDialogId);
    QDialog::accept();
}

} // namespace ZanLib
