/*
 * Lets the user edit settings whose values come from dialogs or the loaded model: search folders,
 * materials, a city, the language and groups. Each editor takes the present text and returns the
 * text to keep. Where a dialog is cancelled or its data is not there, that is the old text, except
 * for the language, which is read back after the dialog. The folder editors also write to the
 * settings store. The functions at the end mostly fix a kind or a flag and pass on to the helpers
 * above them.
 */
#include "GUI/Settings/ValueEditors.h"

#include "Config/ZanSCConfiguration.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "GUI/Settings/CityTable.h"
#include "GUI/Settings/LanguageDialog.h"
#include "GUI/Settings/MaterialSelectDialog.h"
#include "GUI/Settings/ModelChoices.h"
#include "GUI/Settings/SearchPathDialog.h"
#include "General/EntryPoint.h"
#include "General/Prompts.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCGroup.h"
#include "Sc/Model/SCFile.h"
#include "ZanSC/View/View.h"

#include <QGridLayout>
#include <QListWidget>
#include <QTimer>

namespace ZanLib {
namespace {

QWidget* Owner(void* parent) {
    return static_cast<QWidget*>(parent);
}

std::optional<String> EditSearchPaths(FolderKind kind, const String& value, void* parent, Config& store) {
    // The folder lists are members of ZanSCConfiguration, so any other kind of store fails the
    // cast and the value stays as it was.
    auto* settings = dynamic_cast<ZanSCConfiguration*>(&store);
    if (!settings)
        return value;
    SearchPathDialog dialog(Owner(parent), kind);
    dialog.SetPaths(*settings);
    // An empty value is not passed on, so the dialog then keeps what SetPaths gave it.
    if (!value.View().empty())
        dialog.SetOwnFolders(value.Split(";"));
    if (dialog.exec() != QDialog::Accepted)
        return value;
    // The store is written only after the dialog is accepted, so cancelling leaves all three lists
    // alone. The kind picks the texture or the sound member of each pair.
    const bool textures = kind == FolderKind::Textures;
    (textures ? settings->ownTextureFolders : settings->ownSoundFolders) = dialog.OwnFolders();
    (textures ? settings->registryTextureFolders : settings->registrySoundFolders) = dialog.RegisteredFolders();
    (textures ? settings->textureSearchFolders : settings->soundSearchFolders) = dialog.SearchFolders();
    // Only the user's own folders go into the returned text: "a" and "b" become "a;b". The
    // registered and search folders live on in the store alone.
    String joined;
    joined.Join(dialog.OwnFolders(), ";");
    return joined;
}

std::optional<String> ChooseMaterials(bool several, const String& value, void* parent) {
    // Starts as the old value, so leaving the guarded block without an accepted dialog returns
    // that value unchanged.
    std::optional<String> result = value;
    RunGuarded([&] {
        const SCFile* model = LoadedModel();
        if (!model)
            return;
        MaterialSelectDialog dialog(several, MaterialNames(*model), value.View(), Owner(parent));
        if (dialog.exec() == QDialog::Accepted)
            result = String(dialog.ChosenNames());
    });
    return result;
}

std::vector<std::string> GroupNames(const SCFile& model) {
    std::vector<std::string> names;
    // Counting starts at 1, so group 0 is not offered and position p in the result stands for
    // group p + 1. A model with no group or one group gives an empty list.
    for (uint32_t i = 1; i < model.Count<SCGroup>(); ++i)
        names.emplace_back(model.At<SCGroup>(i).name.View());
    return names;
}

/// Lets the user pick several of `names`; the positions in `selected` start chosen.
class GroupChooser : public QDialog {
public:
    GroupChooser(const std::vector<std::string>& names, std::vector<int> selected, QWidget* parent)
        : QDialog(parent), m_selected(std::move(selected)) {
        setWindowTitle(ToQt(Tr("Select the groups")));
        // Created without a parent; adding it to the dialog's layout below makes the dialog its
        // owner.
        m_list = new QListWidget;
        m_list->setObjectName("15");
        m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_list->setFlow(QListView::TopToBottom);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        for (const std::string& name : names)
            m_list->addItem(ToQt(name));
        // Must come after the loop that fills the list, because the rows to select do not exist
        // before it.
        SelectGiven();
        QPushButton* ok = MakeButton(ToQt(Tr("OK")), 16, this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        QPushButton* cancel = MakeButton(ToQt(Tr("Cancel")), 2, this);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* layout = new QGridLayout(this);
        layout->addWidget(m_list, 0, 0, 1, 4);
        layout->addWidget(ok, 1, 1);
        layout->addWidget(cancel, 1, 2);
        resize(UnitsAcross(*this, 250), UnitsDown(*this, 180));
    }

    // Joins the selected names with commas in row order, not in the order of the clicks. With rows
    // A, B and C, selecting C and then A gives "A,C"; no selection gives an empty text.
    [[nodiscard]] String Chosen() const {
        String joined;
        for (int i = 0; i < m_list->count(); ++i) {
            if (!m_list->item(i)->isSelected())
                continue;
            if (!joined.View().empty())
                joined += ",";
            joined += FromQt(m_list->item(i)->text());
        }
        return joined;
    }

private:
    // Every position must be a row of the list, since item() returns null for others.
    // ChooseGroupNames keeps to this by passing only positions it found.
    void SelectGiven() {
        m_list->clearSelection();
        for (int row : m_selected)
            m_list->item(row)->setSelected(true);
    }

    std::vector<int> m_selected;
    QListWidget* m_list;
};

} // namespace

std::optional<String> EditTexturePaths(const String& value, void* parent, Config& store, Config::Base*) {
    return EditSearchPaths(FolderKind::Textures, value, parent, store);
}

std::optional<String> EditSoundPaths(const String& value, void* parent, Config& store, Config::Base*) {
    return EditSearchPaths(FolderKind::Sounds, value, parent, store);
}

std::optional<String> ChooseMaterial(const String& value, void* parent, Config&, Config::Base*) {
    return ChooseMaterials(false, value, parent);
}

std::optional<String> ChooseMaterialList(const String& value, void* parent, Config&, Config::Base*) {
    return ChooseMaterials(true, value, parent);
}

std::optional<String> ChooseCity(const String& value, void*, Config&, Config::Base*) {
    // The city editors work only while there is a view.
    if (!theView)
        return value;
    return ChooseOneOf(value, Tr("Select city"), CityNames(ReadCityTable()));
}

std::optional<String> ChooseLanguage(const String& value, void* parent, Config&, Config::Base*) {
    LanguageDialog dialog(value.View(), Owner(parent));
    // The result of exec() is not looked at: whichever way the dialog closes, the language in
    // force afterwards is returned.
    dialog.exec();
    return String(CurrentLanguage());
}

std::optional<String> ChooseGroups(const String& value, void* parent, Config&, Config::Base*) {
    const SCFile* model = LoadedModel();
    if (!model)
        return value;
    return ChooseGroupNames(GroupNames(*model), value, parent);
}

// Stored names are matched by their exact text, and those not in the list are skipped. With names
// A, B, C and the value "C,X,A", positions 2 and 0 start selected; accepting returns "A,C" without
// X, while cancelling returns "C,X,A" untouched.
String ChooseGroupNames(const std::vector<std::string>& names, const String& value, void* parent) {
    std::vector<int> selected;
    for (const String& stored : value.Split(",")) {
        const auto found = std::find(names.begin(), names.end(), stored.View());
        if (found != names.end())
            selected.push_back(static_cast<int>(found - names.begin()));
    }
    GroupChooser dialog(names, std::move(selected), Owner(parent));
    if (dialog.exec() != QDialog::Accepted)
        return value;
    return dialog.Chosen();
}

} // namespace ZanLib
