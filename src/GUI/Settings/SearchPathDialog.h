#pragma once

#include "Config/FolderLists.h"
#include "DataStruct/Array.h"
#include "DataStruct/StringBase.h"

#include <QDialog>

class QListWidget;

namespace ZanLib {

class ZanSCConfiguration;

/// The folders in which textures, or sounds, are looked for: the user's own, which can be added and removed, the
/// registered ones and the whole list in the order of the search. The own list is control 15, its Add and Remove
/// buttons 16 and 17, the registered list 18 and the search list 19.
class SearchPathDialog : public QDialog {
    Q_OBJECT

public:
    SearchPathDialog(QWidget* parent, FolderKind kind);

    /// Takes the own folders, the registered ones and the folders added while the program runs from the settings.
    void SetPaths(const ZanSCConfiguration& settings);
    void SetOwnFolders(const Array<String>& folders);

    [[nodiscard]] const Array<String>& OwnFolders() const { return m_own; }
    [[nodiscard]] const Array<String>& RegisteredFolders() const { return m_registered; }
    [[nodiscard]] const Array<String>& SearchFolders() const { return m_search; }

private:
    void AddFolder();
    void RemoveFolder();
    void Refill();

    FolderKind m_kind;
    Array<String> m_own;
    Array<String> m_registered;
    Array<String> m_added; ///< Textures only.
    Array<String> m_search;
    QListWidget* m_ownList;
    QListWidget* m_registeredList;
    QListWidget* m_searchList;
};

} // namespace ZanLib
