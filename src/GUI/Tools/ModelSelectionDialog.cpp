/*
 * Lets the user narrow a model down by groups, object types and area. The constructor builds all
 * the controls, restores their kept values and then hides the rows that the caller didn't ask for.
 * The Select buttons fill the text fields through further dialogs, and `accept` turns the names in
 * them into ids, so the matches are set only after OK.
 */
#include "GUI/Tools/ModelSelectionDialog.h"

#include "GUI/Kit/DlgValueKeeper.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "ZanSC/Measure/ModelChoice.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ZanLib {
namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class Widget>
Widget* Named(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace

ModelSelectionDialog::ModelSelectionDialog(const SCFile& model, bool showGroups, bool showTypes, bool showArea,
                                           QWidget* parent)
    : QDialog(parent), m_model(model) {
    setObjectName(QString::number(kId));
    setWindowTitle(ToQt(Tr("Model selection")));
    auto* grid = new QGridLayout(this);

    auto* groupsLabel = Named(new QLabel(ToQt(Tr("Groups:")), this), 37037);
    m_groups = Named(new QLineEdit(this), 37032);
    auto* selectGroups = Named(new QPushButton(ToQt(Tr("Select...")), this), 37028);
    auto* typesLabel = Named(new QLabel(ToQt(Tr("Object Types:")), this), 37038);
    m_types = Named(new QLineEdit(this), 37033);
    auto* selectTypes = Named(new QPushButton(ToQt(Tr("Select...")), this), 37029);
    auto* areaLabel = Named(new QLabel(ToQt(Tr("Area:")), this), 37039);
    m_border = Named(new QRadioButton(ToQt(Tr("Select border")), this), 37031);
    m_whole = Named(new QRadioButton(ToQt(Tr("Whole model")), this), 37030);
    // The default has to be set before the kept values are restored below, or it would override a
    // restored choice of the border.
    m_whole->setChecked(true);
    grid->addWidget(groupsLabel, 0, 0);
    grid->addWidget(m_groups, 0, 1, 1, 2);
    grid->addWidget(selectGroups, 0, 3);
    grid->addWidget(typesLabel, 1, 0);
    grid->addWidget(m_types, 1, 1, 1, 2);
    grid->addWidget(selectTypes, 1, 3);
    grid->addWidget(areaLabel, 2, 0);
    grid->addWidget(m_border, 2, 1);
    grid->addWidget(m_whole, 2, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ToQt(Tr("OK")), QDialogButtonBox::AcceptRole)->setObjectName("1");
    buttons->addButton(ToQt(Tr("Cancel")), QDialogButtonBox::RejectRole)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 3, 0, 1, 4);

    DlgValueKeeper::Instance().Restore(*this, kId);
    DlgValueKeeper::Instance().RestoreWindowRect(*this, kId);
    // Hiding a row changes only what is seen: `accept` reads the text fields and the border button
    // whether they are shown or not.
    for (QWidget* widget :
         {static_cast<QWidget*>(groupsLabel), static_cast<QWidget*>(m_groups), static_cast<QWidget*>(selectGroups)})
        widget->setVisible(showGroups);
    for (QWidget* widget :
         {static_cast<QWidget*>(typesLabel), static_cast<QWidget*>(m_types), static_cast<QWidget*>(selectTypes)})
        widget->setVisible(showTypes);
    for (QWidget* widget :
         {static_cast<QWidget*>(areaLabel), static_cast<QWidget*>(m_border), static_cast<QWidget*>(m_whole)})
        widget->setVisible(showArea);

    // The current text goes in as the starting selection and the dialog's result replaces it, so
    // the text field holds the only copy of the choice. Names can be typed in directly as well.
    connect(selectGroups, &QPushButton::clicked, this,
            [this] { m_groups->setText(ToQt(SelectGroupsDialog(m_model, FromQt(m_groups->text()), false))); });
    connect(selectTypes, &QPushButton::clicked, this,
            [this] { m_types->setText(ToQt(SelectObjectTypesDialog(m_model, FromQt(m_types->text())))); });
}

// The values and the window's place are saved only here, so Cancel leaves those kept from before.
// The ids are worked out before `QDialog::accept` ends the dialog, which means that they are ready
// when the caller gets control back.
void ModelSelectionDialog::accept() {
    DlgValueKeeper::Instance().Save(*this, kId);
    DlgValueKeeper::Instance().SaveWindowRect(*this, kId);
    const std::vector<int> types = TypeIdsByNames(m_model, SplitAtCommas(FromQt(m_types->text()), false));
    m_typeMatches = {types.begin(), types.end()};
    m_groupMatches = GroupIdsByNames(m_model, SplitAtCommas(FromQt(m_groups->text()), true));
    m_selectBorder = m_border->isChecked();
    QDialog::accept();
}

} // namespace ZanLib
