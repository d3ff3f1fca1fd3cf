/*
 * Searches the model for a typed text and shows the hits both as list rows and as the view's
 * selection. Find reads the limits from the settings and runs ObjectSearch::Search, then Refill
 * rebuilds the list and Highlight writes the selection. Row i of the list stands for hit i, and
 * everything that maps a row to an object relies on that. Objects that leave the model are dropped
 * from the hits at once but from the list only later, so UpdateHighlights compares the two counts
 * first. Closing clears the hits and, through the same path, the highlights.
 */
#include "GUI/Tools/ObjectSearch.h"

#include "Config/Settings.h"
#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "Sc/Model/Objects/SCInfo.h"
#include "Sc/Model/Objects/SCText.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/View.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ZanLib {
namespace {

// Becomes null when the closed dialog is deleted, so Show and Close can test it without any
// further bookkeeping.
QPointer<SearchObjectInfoDLG> g_dialog;

const SCInfo* InfoRecord(const SCFile& model, const SCObject& object) {
    return object.GetInfoIndex() ? model.Find<SCInfo>(object.GetInfoIndex()) : nullptr;
}

/// The object's own description, or nothing when it has only the one every object has, which holds its address.
std::optional<String> OwnDescription(const SCFile& model, const SCObject& object) {
    String description = object.GetDescription(&model);
    // The qualified call runs the base class's version even where the object's class overrides it.
    // Equal results therefore mean that the class adds nothing of its own.
    if (description == object.SCObject::GetDescription(&model))
        return std::nullopt;
    return description;
}

// A 3D text is judged by its text alone, even if it has an information record. Any other object
// needs a record: without one it is no hit, whatever its description says.
bool Matches(const SCFile& model, SCObject& object, std::string_view text) {
    if (object.GetTypeId() == TypeId::Text)
        return ContainsAsciiNoCase(static_cast<const SCText&>(object).text.View(), text);
    const SCInfo* info = InfoRecord(model, object);
    if (!info)
        return false;
    if (ContainsAsciiNoCase(info->text.View(), text) || ContainsAsciiNoCase(info->url.View(), text) ||
        ContainsAsciiNoCase(info->layer.View(), text) ||
        ContainsAsciiNoCase(info->FormatAttributes(model).View(), text))
        return true;
    const std::optional<String> description = OwnDescription(model, object);
    return description && ContainsAsciiNoCase(description->View(), text);
}

/// Points, materials, textures, the records themselves and metadata are never hits.
bool Searched(int type) {
    return type != TypeId::Point && type != TypeId::Material && type != TypeId::Texture && type != TypeId::Info &&
           type != TypeId::Metadata;
}

// Measures to the centre of the bounding box, not to the nearest point, so a large object can
// count as far away while the camera stands at its edge.
double DistanceTo(const SCFile& model, SCObject& object, const Point3d& camera) {
    const BoundingBox box = object.GetBounds(model);
    const Point3d centre = box.Center();
    return std::hypot(centre.x - camera.x, centre.y - camera.y, centre.z - camera.z);
}

} // namespace

void ObjectSearch::Search(const SCFile& model, std::string_view text, const Point3d& camera, const Limits& limits) {
    // The old hits go before the test for an empty text, so searching for nothing empties the
    // result.
    m_hits.clear();
    m_cut = false;
    if (text.empty())
        return;
    std::vector<std::pair<double, SCObject*>> found;
    // The index into blocks is the type id, which is what Searched expects. Slots in a block can
    // be null and are skipped below.
    for (int type = 0; type < static_cast<int>(model.blocks.size()); ++type) {
        if (!Searched(type))
            continue;
        for (SCObject* object : model.blocks[type]) {
            if (!object || !Matches(model, *object, text))
                continue;
            const double distance = DistanceTo(model, *object, camera);
            if (limits.maxDistance <= 0 || distance <= limits.maxDistance)
                found.emplace_back(distance, object);
        }
    }
    // Distances matter for order only when there are too many hits. With 2000 found and a limit of
    // 1500, the 1500 nearest stay, listed from near to far; with 1500 or fewer the model's order
    // is kept. The sort is stable, so equally distant objects keep their order too.
    if (found.size() > limits.maxItems) {
        m_cut = true;
        std::ranges::stable_sort(found, {}, &std::pair<double, SCObject*>::first);
        found.resize(limits.maxItems);
    }
    for (const auto& [distance, object] : found)
        m_hits.push_back(object);
}

String HitText(const SCFile& model, const SCObject& object) {
    String what;
    if (std::optional<String> description = OwnDescription(model, object)) {
        what = *std::move(description);
    } else {
        const std::string_view kind = object.GetClassName();
        // Drops a leading "SC" from the class name, so that "SCLine" is listed as "Line".
        what = kind.substr(kind.starts_with("SC") ? 2 : 0);
    }
    const SCInfo* info = InfoRecord(model, object);
    const std::string_view about = info ? info->text.View() : std::string_view();
    // Without a line break find_first_of gives npos, and substr then takes the whole text. A text
    // "Gate 4\r\nNorth side" on an object of kind "Line" is listed as "Gate 4 (Line)"; a text that
    // is empty or starts with a line break leaves only "Line".
    const std::string_view title = about.substr(0, about.find_first_of("\r\n"));
    return title.empty() ? what : String(title) + " (" + what + ")";
}

// Compares addresses only and keeps the order of the remaining hits. The dialog's list is not
// touched here; its count now differs from that of the hits, which UpdateHighlights notices.
void ObjectSearch::OnObjectRemoving(SCObject& object) {
    std::erase(m_hits, &object);
}

SearchObjectInfoDLG::SearchObjectInfoDLG(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(Tr("Search")));
    m_text = new QLineEdit;
    m_text->setObjectName("20");
    QPushButton* find = MakeButton(ToQt(Tr("Find")), 21, this);
    find->setDefault(true);
    m_hits = new QListWidget;
    m_hits->setObjectName("22");
    m_hits->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pick = new QCheckBox(ToQt(Tr("Pick")));
    m_pick->setObjectName("23");
    m_pick->setToolTip(ToQt(Tr("Highlight only the chosen hits")));
    m_count = new QLabel;
    m_count->setObjectName("24");

    connect(find, &QPushButton::clicked, this, &SearchObjectInfoDLG::Find);
    connect(m_text, &QLineEdit::returnPressed, this, &SearchObjectInfoDLG::Find);
    connect(m_pick, &QCheckBox::toggled, this, &SearchObjectInfoDLG::SetPickMode);
    connect(m_hits, &QListWidget::itemSelectionChanged, this, &SearchObjectInfoDLG::UpdateHighlights);
    connect(m_hits, &QListWidget::itemDoubleClicked, this, &SearchObjectInfoDLG::FlyToChosen);

    auto* top = new QHBoxLayout;
    top->addWidget(m_text, 1);
    top->addWidget(find);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pick);
    bottom->addStretch();
    bottom->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_hits, 1);
    layout->addLayout(bottom);
    resize(420, 420);
}

SearchObjectInfoDLG::~SearchObjectInfoDLG() = default;

SearchObjectInfoDLG& SearchObjectInfoDLG::Show(QWidget* parent) {
    if (!g_dialog) {
        g_dialog = new SearchObjectInfoDLG(parent);
        g_dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_dialog->show();
    g_dialog->raise();
    g_dialog->activateWindow();
    // The user types at once; a text of the last search is selected, so typing replaces it.
    g_dialog->m_text->setFocus();
    g_dialog->m_text->selectAll();
    return *g_dialog;
}

void SearchObjectInfoDLG::Close() {
    if (g_dialog)
        g_dialog->close();
}

void SearchObjectInfoDLG::Find() {
    if (!theView || !theView->map)
        return;
    const ZanSCConfiguration& settings = Settings();
    // A negative item count is raised to 0 before the cast, since -1 as a size_t would be a huge
    // limit. With 0, anything found is cut away and the search still reports that it was cut.
    const ObjectSearch::Limits limits{
        .maxDistance = settings.GetDouble("optimization.search_max_distance"),
        .maxItems = static_cast<std::size_t>(std::max(0, settings.GetInt("optimization.search_max_items")))};
    m_search.Search(*theView->map, FromQt(m_text->text()), theView->position, limits);
    Refill();
}

void SearchObjectInfoDLG::SetPickMode(bool on) {
    m_pickMode = on;
    // Keeps the box in step when the mode is set from code. setChecked emits toggled, which calls
    // this method again with the same value; the two then agree, so it goes no deeper.
    if (m_pick->isChecked() != on)
        m_pick->setChecked(on);
    UpdateHighlights();
}

void SearchObjectInfoDLG::closeEvent(QCloseEvent* event) {
    // The hits must be cleared before UpdateHighlights, which then empties the list and the view's
    // selection. In the other order the objects would stay highlighted after the dialog has gone.
    m_search.Clear();
    UpdateHighlights();
    QDialog::closeEvent(event);
}

void SearchObjectInfoDLG::Refill() {
    // Clearing the list can change its selection, and that signal leads to UpdateHighlights. With
    // the list and the hits out of step in the middle of a refill, it would call Refill again.
    const QSignalBlocker quiet(m_hits);
    m_hits->clear();
    const SCFile* model = theView ? theView->map : nullptr;
    // Without a model a hit still gets a row, a blank one, so that the rows and the hits stay
    // equal in number.
    for (SCObject* object : m_search.Hits())
        m_hits->addItem(ToQt(model ? HitText(*model, *object).View() : std::string_view()));
    QString count = QString::number(m_search.Hits().size()) + " " + ToQt(Tr("found"));
    if (m_search.WasCut())
        count += " " + ToQt(Tr("(the nearest)"));
    m_count->setText(count);
    // The new rows are all unselected, so with Pick on this leaves nothing highlighted until the
    // user chooses a hit.
    Highlight();
}

void SearchObjectInfoDLG::UpdateHighlights() {
    // Hits can have left the model since the list was filled.
    if (static_cast<std::size_t>(m_hits->count()) != m_search.Hits().size())
        Refill();
    else
        Highlight();
}

void SearchObjectInfoDLG::Highlight() {
    if (!theView)
        return;
    ObjectSet& selected = theView->selectedObjects;
    // The hits replace the view's whole selection, including objects that were selected by other
    // means.
    selected.Clear();
    // Needs a list row for each hit, as item gives null beyond the end. Refill and
    // UpdateHighlights make sure of that before they call this method.
    for (std::size_t i = 0; i < m_search.Hits().size(); ++i)
        if (!m_pickMode || m_hits->item(static_cast<int>(i))->isSelected())
            selected.Add(m_search.Hits()[i]);
    theView->Update();
}

void SearchObjectInfoDLG::FlyToChosen() {
    // The current row is -1 when the list has none, hence the test for a negative row before it is
    // used as an index.
    const int row = m_hits->currentRow();
    if (!theView || !theView->map || row < 0 || static_cast<std::size_t>(row) >= m_search.Hits().size())
        return;
    BoundingBox box = m_search.Hits()[static_cast<std::size_t>(row)]->GetBounds(*theView->map);
    theView->ZoomToBox(&box, false);
}

} // namespace ZanLib
