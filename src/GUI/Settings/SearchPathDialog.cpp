/*
 * Lets the user edit a list of search folders and shows the search order that results. The arrays
 * hold the truth and the list widgets only mirror them: each change goes into an array first, then
 * Refill rebuilds the search list and all three widgets. The settings are only read here, so a
 * caller has to fetch OwnFolders to store the result.
 */
#include "GUI/Settings/SearchPathDialog.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/DialogButtons.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace ZanLib {
namespace {

void Fill(QListWidget& list, const Array<String>& folders) {
    list.clear();
    for (const String& folder : folders)
        list.addItem(PathToQt(folder));
}

// The number becomes the object name, by which the control can be found. The layout later makes
// the dialog its owner.
QListWidget* FolderList(int id) {
    auto* list = new QListWidget;
    list->setObjectName(QString::number(id));
    return list;
}

} // namespace

SearchPathDialog::SearchPathDialog(QWidget* parent, FolderKind kind)
    : QDialog(parent), m_kind(kind), m_ownList(FolderList(15)), m_registeredList(FolderList(18)),
      m_searchList(FolderList(19)) {
    setWindowTitle(ToQt(Tr(kind == FolderKind::Textures ? "Texture search paths" : "Sound search paths")));
    QPushButton* add = MakeButton(ToQt(Tr("Add...")), 16, this);
    QPushButton* remove = MakeButton(ToQt(Tr("Remove")), 17, this);
    connect(add, &QPushButton::clicked, this, &SearchPathDialog::AddFolder);
    connect(remove, &QPushButton::clicked, this, &SearchPathDialog::RemoveFolder);
    // Only the own folders can be removed, so the other two lists take no selection.
    m_registeredList->setSelectionMode(QAbstractItemView::NoSelection);
    m_searchList->setSelectionMode(QAbstractItemView::NoSelection);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(ToQt(Tr("Own folders:"))), 0, 0);
    layout->addWidget(m_ownList, 1, 0, 3, 1);
    layout->addWidget(add, 1, 1);
    layout->addWidget(remove, 2, 1);
    layout->addWidget(new QLabel(ToQt(Tr("Registered folders:"))), 4, 0);
    layout->addWidget(m_registeredList, 5, 0);
    layout->addWidget(new QLabel(ToQt(Tr("Folders in the order of the search:"))), 6, 0);
    layout->addWidget(m_searchList, 7, 0);
    layout->addWidget(OkCancelButtons(*this), 8, 0, 1, 2);
    resize(560, 480);
}

// For sounds, `m_added` is not touched and so stays empty, which lets Refill treat both kinds
// alike.
void SearchPathDialog::SetPaths(const ZanSCConfiguration& settings) {
    const bool textures = m_kind == FolderKind::Textures;
    m_own = textures ? settings.ownTextureFolders : settings.ownSoundFolders;
    m_registered = GetRegisteredFolders(m_kind);
    if (textures)
        m_added = settings.addedTextureFolders;
    Refill();
}

// Registered and added folders from an earlier SetPaths stay in the search list.
void SearchPathDialog::SetOwnFolders(const Array<String>& folders) {
    m_own = folders;
    Refill();
}

void SearchPathDialog::AddFolder() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, ToQt(Tr("Select directory")), {}, QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return;
    String path(PathFromQt(folder));
    // Must come before the comparison, or two spellings of one folder could both be added. Only
    // the own folders are compared, so a registered folder can be added here as well.
    NormalizeFolderPath(path);
    for (const String& own : m_own)
        if (own == path)
            return;
    m_own.Append(path);
    Refill();
}

void SearchPathDialog::RemoveFolder() {
    // Fill adds the folders in array order, so a row number is also the index in `m_own`. It is -1
    // when no row is current.
    const int row = m_ownList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_own.Amount()))
        return;
    m_own.RemoveAt(row);
    Refill();
}

void SearchPathDialog::Refill() {
    // Own folders come first, then registered, then added ones: own A, registered B and C, and
    // added D give A, B, C, D. Duplicates are kept.
    m_search = m_own;
    for (const Array<String>* more : {&m_registered, &m_added})
        for (const String& folder : *more)
            m_search.Append(folder);
    Fill(*m_ownList, m_own);
    Fill(*m_registeredList, m_registered);
    Fill(*m_searchList, m_search);
}

} // namespace ZanLib
