/*
 * Draws a cross section as height over distance, on screen and on paper. FitSectionPlot derives
 * the value ranges and the plot's rectangle, SectionPlotFit maps values to pixels with them, and
 * DrawSectionPlot paints axes and pieces for both paintEvent and PrintOn. The dialog keeps the
 * section it was last given, and SetSection asks for a repaint. Its controls are placed by hand in
 * LayOut, which runs again on each resize.
 */
#include "GUI/Tools/CrossSectionDialog.h"

#include "GUI/Kit/Controls.h"
#include "GUI/Kit/QtText.h"
#include "General/Translator.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace ZanLib {
namespace {

// Margins of the window's layout, in pixels.
constexpr int kTop = 52;
constexpr int kBottom = 71;
constexpr int kLeft = 14;
constexpr int kRight = 20;
// Comes to 14 - 90 = -76. LayOut adds an offset to it for each button, so an offset of 180 puts
// the left edge at 104.
constexpr int kRowEdge = kLeft - 90;

// Room inside the frame for the axes' numbers and titles.
constexpr int kAxisLeft = 64;
constexpr int kAxisBottom = 40;
constexpr int kPad = 10;
constexpr int kAxisRight = 28;

// These numbers double as object names, by which LayOut finds the controls again.
enum Control { kClose = 1, kNew = 2, kPrint = 37034, kFrame = 37035, kResult = 37036 };

// One number of decimals for a whole axis, from its range.
QString Number(double value, double range) {
    // Takes the range and not the value, so all labels of an axis match: a range of 8.5 gives two
    // decimals, 45 gives one and 250 gives none.
    return QString::number(value, 'f', range < 10.0 ? 2 : range < 100.0 ? 1 : 0);
}

} // namespace

// Scales linearly and needs maxDistance above minDistance, or it divides by zero. With left 64,
// width 548 and a range of 0 to 10, distance 5 lands at 64 + 0.5 * 548 = 338.
double SectionPlotFit::X(double distance) const {
    return left + (distance - minDistance) / (maxDistance - minDistance) * width;
}

// Measured down from maxHeight, because painter coordinates grow downwards and the greatest height
// belongs at the top.
double SectionPlotFit::Y(double h) const {
    return top + (maxHeight - h) / (maxHeight - minHeight) * height;
}

SectionPlotFit FitSectionPlot(const std::vector<SectionPiece>& pieces, int width, int height) {
    SectionPlotFit fit;
    // Without pieces the ranges stay as SectionPlotFit sets them by default.
    if (!pieces.empty()) {
        // Starts with the limits the wrong way round, so the first piece replaces them whatever
        // its values.
        fit.minDistance = fit.minHeight = INFINITY;
        fit.maxDistance = fit.maxHeight = -INFINITY;
        for (const SectionPiece& piece : pieces) {
            fit.minDistance = std::min({fit.minDistance, piece.startDistance, piece.endDistance});
            fit.maxDistance = std::max({fit.maxDistance, piece.startDistance, piece.endDistance});
            fit.minHeight = std::min({fit.minHeight, piece.startHeight, piece.endHeight});
            fit.maxHeight = std::max({fit.maxHeight, piece.startHeight, piece.endHeight});
        }
        // A flat or single-point section still gets a range to draw in.
        if (fit.maxDistance - fit.minDistance < 1e-9) {
            fit.maxDistance = fit.minDistance + 1.0;
        }
        if (fit.maxHeight - fit.minHeight < 1e-9) {
            // Widens to both sides so that a flat section runs through the middle: a height of 3
            // gets the range 2.5 to 3.5.
            fit.minHeight -= 0.5;
            fit.maxHeight += 0.5;
        }
    }
    fit.left = kAxisLeft;
    fit.top = kPad;
    // A width of 640 leaves 640 - 64 - 28 = 548 for the plot. The floor of 1 keeps a tiny area
    // from giving a zero or negative size.
    fit.width = std::max(1, width - kAxisLeft - kAxisRight);
    fit.height = std::max(1, height - kPad - kAxisBottom);
    return fit;
}

void DrawSectionPlot(QPainter& painter, const QRect& area, const std::vector<SectionPiece>& pieces) {
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, Qt::white);
    // Clip and fill use the caller's coordinates, so the shift comes after them; from here on (0,
    // 0) is the area's corner, as FitSectionPlot assumes.
    painter.translate(area.topLeft());
    const SectionPlotFit fit = FitSectionPlot(pieces, area.width(), area.height());
    const QPointF origin(fit.left, fit.top + fit.height);

    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(origin, QPointF(fit.left + fit.width, origin.y()));
    painter.drawLine(origin, QPointF(fit.left, fit.top));
    const QFontMetrics metrics = painter.fontMetrics();
    constexpr int kTicks = 4;
    // Four steps make five marks on each axis, both ends included: a range of 0 to 10 is labelled
    // 0, 2.5, 5, 7.5 and 10.
    for (int i = 0; i <= kTicks; ++i) {
        const double d = fit.minDistance + (fit.maxDistance - fit.minDistance) * i / kTicks;
        const double x = fit.X(d);
        painter.drawLine(QPointF(x, origin.y()), QPointF(x, origin.y() + 4));
        const QString label = Number(d, fit.maxDistance - fit.minDistance);
        painter.drawText(QPointF(x - metrics.horizontalAdvance(label) / 2.0, origin.y() + 4 + metrics.ascent()), label);
        const double h = fit.minHeight + (fit.maxHeight - fit.minHeight) * i / kTicks;
        const double y = fit.Y(h);
        painter.drawLine(QPointF(fit.left - 4, y), QPointF(fit.left, y));
        const QString heightLabel = Number(h, fit.maxHeight - fit.minHeight);
        painter.drawText(QPointF(fit.left - 6 - metrics.horizontalAdvance(heightLabel), y + metrics.ascent() / 2.0),
                         heightLabel);
    }
    const QString distanceTitle = ToQt(Tr("Distance (m)"));
    painter.drawText(QPointF(fit.left + (fit.width - metrics.horizontalAdvance(distanceTitle)) / 2.0,
                             origin.y() + 6 + metrics.ascent() + metrics.height()),
                     distanceTitle);
    // The height title is written upwards, so the painter is moved and turned; the inner save and
    // restore keep that away from the pieces drawn next.
    painter.save();
    painter.translate(metrics.ascent(), fit.top + fit.height / 2.0);
    painter.rotate(-90);
    const QString heightTitle = ToQt(Tr("Height (m)"));
    painter.drawText(QPointF(-metrics.horizontalAdvance(heightTitle) / 2.0, 0), heightTitle);
    painter.restore();

    // Switched on after the axes, so only the section's lines are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    for (const SectionPiece& piece : pieces) {
        painter.drawLine(QPointF(fit.X(piece.startDistance), fit.Y(piece.startHeight)),
                         QPointF(fit.X(piece.endDistance), fit.Y(piece.endHeight)));
    }
    painter.restore();
}

CrossSectionDialog::CrossSectionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(Tr("Cross Section View")));
    setModal(false);
    auto* frame = new QFrame(this);
    frame->setObjectName(QString::number(kFrame));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* result = new QGroupBox(ToQt(Tr("Result")), this);
    result->setObjectName(QString::number(kResult));
    result->hide();
    QPushButton* close = MakeButton(ToQt(Tr("Close")), kClose, this);
    QPushButton* again = MakeButton(ToQt(Tr("New")), kNew, this);
    QPushButton* print = MakeButton(ToQt(Tr("Print...")), kPrint, this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(again, &QPushButton::clicked, this, [this] {
        // Clears the old section before m_onNew runs, so the plot is empty until another section
        // is set.
        SetSection({});
        if (m_onNew) {
            m_onNew();
        }
    });
    connect(print, &QPushButton::clicked, this, &CrossSectionDialog::OnPrint);
    resize(640, 420);
    // A hidden widget gets its resize event only when it is shown, so the controls are placed here
    // once directly.
    LayOut();
}

void CrossSectionDialog::SetSection(CrossSection section) {
    m_section = std::move(section);
    update();
}

// At the starting size of 640 by 420 this is a frame at (14, 49), 612 wide and 308 high. LayOut
// and paintEvent both use it, which keeps the frame and the plot together.
QRect CrossSectionDialog::PlotFrame() const {
    return {kLeft, kTop - 3, width() - kRight - kLeft + 6, height() - kBottom - kTop + 11};
}

void CrossSectionDialog::LayOut() {
    const int h = height();
    if (auto* frame = FindControl(*this, kFrame)) {
        frame->setGeometry(PlotFrame());
    }
    if (auto* result = FindControl(*this, kResult)) {
        result->setGeometry(kRowEdge, h - kBottom + 18, 150, kBottom - 28);
        // Hidden again on every layout; the group box gets a place but is not shown here.
        result->hide();
    }
    const int y = h - kBottom + 27;
    const int buttonHeight = kBottom - 38;
    // Pairs each control with its offset from kRowEdge, which puts Close at 104, New at 224 and
    // Print at 394. The row does not move when the window gets wider.
    const std::pair<int, int> buttons[] = {{kPrint, 470}, {kClose, 180}, {kNew, 300}};
    for (const auto& [id, offset] : buttons) {
        if (auto* button = FindControl(*this, id)) {
            button->setGeometry(kRowEdge + offset, y, 80, buttonHeight);
            button->show();
        }
    }
    update();
}

void CrossSectionDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut();
}

void CrossSectionDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Painted on the dialog itself, two pixels inside the frame so that its border stays visible.
    DrawSectionPlot(painter, PlotFrame().adjusted(2, 2, -2, -2), m_section.pieces);
}

void CrossSectionDialog::keyPressEvent(QKeyEvent* event) {
    if (DialogKeyOf(*event) == DialogKey::Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns false if the painter cannot start on the printer or cannot finish the job.
bool CrossSectionDialog::PrintOn(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The whole page takes the place of the window's plot area, so the section is fitted anew to
    // the paper.
    const QRect page = painter.viewport();
    DrawSectionPlot(painter, page, m_section.pieces);
    return painter.end();
}

void CrossSectionDialog::OnPrint() {
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        PrintOn(printer);
    }
}

} // namespace ZanLib
