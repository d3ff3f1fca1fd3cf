/*
 * Turns points picked in the view into a list of distances and lines drawn over the model. `Pick`
 * clears the old lines and starts a pick; its callback leads to `ShowLine`, which draws the line
 * and fills the text box. Closing the panel clears the lines and deletes it, if it was opened
 * through `Show`.
 */
#include "GUI/Tools/MeasuringPanel.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"
#include "GeomEnts/PolyLine.h"
#include "ZanSC/Measure/MeasureLines.h"
#include "ZanSC/View/View.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace ZanLib {
namespace {

// Turns null when the panel is deleted, so `Show` then makes a new one.
QPointer<MeasuringPanel> g_panel;

void AppendLine(std::string& text, const char* format, double a, double b, double c) {
    char line[160];
    std::snprintf(line, sizeof line, format, a, b, c);
    text += line;
}

} // namespace

// For a leg from (0, 0, 0) to (3, 4, 12) the horizontal distance is 5, the rise 12 and the
// distance 13. Legs are numbered from 1, so the first reads "1-2".
std::string DescribeMeasuredLine(const PolyLine& line) {
    std::string text;
    if (line.Amount() < 2)
        return Tr("Click at least two points.");
    double total = 0, horizontal = 0;
    for (uint32_t i = 1; i < line.Amount(); ++i) {
        const Point3d& from = line[i - 1];
        const Point3d& to = line[i];
        const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
        const double across = std::hypot(dx, dy);
        const double distance = std::hypot(across, dz);
        total += distance;
        horizontal += across;
        char leg[32];
        std::snprintf(leg, sizeof leg, "%u-%u: ", i, i + 1);
        text += leg;
        AppendLine(text, Tr("%.3f m, horizontally %.3f m, rise %.3f m\n"), distance, across, dz);
    }
    const Point3d& first = line.First();
    const Point3d& last = line.Last();
    // Lengths add up over the legs, but the total rise is last height minus first: up 5 and down 5
    // gives 0.
    AppendLine(text, Tr("Total %.3f m, horizontally %.3f m, rise %.3f m\n"), total, horizontal, last.z - first.z);
    return text;
}

MeasuringPanel::MeasuringPanel(PickStarter startPick, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_startPick(std::move(startPick)) {
    setWindowTitle(ToQt(Tr("Measure")));
    QPushButton* pick = MakeButton(ToQt(Tr("Pick points")), 20, this);
    pick->setToolTip(ToQt(Tr("Click points in the view; Enter or a right click ends, Escape cancels.")));
    connect(pick, &QPushButton::clicked, this, &MeasuringPanel::Pick);
    m_text = new QPlainTextEdit;
    m_text->setObjectName("21");
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(ToQt(Tr("Click at least two points.")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pick);
    layout->addWidget(m_text, 1);
    resize(420, 220);
}

MeasuringPanel::~MeasuringPanel() = default;

// If the panel is already open it is only brought to the front, and the `startPick` and `parent`
// passed in go unused.
MeasuringPanel& MeasuringPanel::Show(PickStarter startPick, QWidget* parent) {
    if (!g_panel) {
        g_panel = new MeasuringPanel(std::move(startPick), parent);
        g_panel->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_panel->show();
    g_panel->raise();
    return *g_panel;
}

void MeasuringPanel::CloseIfOpen() {
    if (g_panel)
        g_panel->close();
}

void MeasuringPanel::ShowLine(const PolyLine& line) {
    AddMeasureLines(line.GetLines(), MeasureColour::kYellow, true);
    m_text->setPlainText(ToQt(DescribeMeasuredLine(line)));
    if (theView)
        theView->Update();
}

std::string MeasuringPanel::Text() const {
    return FromQt(m_text->toPlainText());
}

// The lines are drawn over the view, not in this panel, so they must be cleared and the view
// redrawn here.
void MeasuringPanel::closeEvent(QCloseEvent* event) {
    ClearMeasureLines();
    if (theView)
        theView->Update();
    QWidget::closeEvent(event);
}

void MeasuringPanel::Pick() {
    if (!m_startPick)
        return;
    ClearMeasureLines();
    // The pick may end after the panel has been closed and deleted; the guarded pointer is then
    // null and the points are dropped.
    QPointer<MeasuringPanel> self(this);
    m_startPick([self](const PolyLine& line) {
        if (self)
            self->ShowLine(line);
    });
}

} // namespace ZanLib
