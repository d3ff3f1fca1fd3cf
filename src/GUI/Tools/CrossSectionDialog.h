#pragma once

#include "ZanSC/Measure/CrossSection.h"

#include <QDialog>

#include <functional>

class QPainter;
class QPrinter;
class QRect;

namespace ZanLib {

/// The scale that puts every piece of a section inside a drawing area, with room for the axes' labels.
struct SectionPlotFit {
    double minDistance = 0.0, maxDistance = 1.0;
    double minHeight = 0.0, maxHeight = 1.0;
    double left = 0.0, top = 0.0, width = 1.0, height = 1.0; ///< The plot area inside the frame, in pixels.

    [[nodiscard]] double X(double distance) const;
    [[nodiscard]] double Y(double height) const;
};

/// Fits `pieces` into a `width` × `height` area; an empty section gets the unit square.
[[nodiscard]] SectionPlotFit FitSectionPlot(const std::vector<SectionPiece>& pieces, int width, int height);

/// Draws the section with labelled axes into `area`.
void DrawSectionPlot(QPainter& painter, const QRect& area, const std::vector<SectionPiece>& pieces);

/// The modeless "Cross Section View": the section as height against distance, fitted again whenever the window
/// changes size. "New" asks its caller for a new line, "Close" and Escape close the window, "Print..." prints the
/// plot. Main thread only.
class CrossSectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit CrossSectionDialog(QWidget* parent = nullptr);

    void SetSection(CrossSection section);
    [[nodiscard]] const CrossSection& Section() const { return m_section; }

    /// Called by "New", after the plot has been emptied.
    void OnNew(std::function<void()> handler) { m_onNew = std::move(handler); }

    /// Draws the plot on `printer`'s page; false if the printer would not start.
    bool PrintOn(QPrinter& printer) const;

    /// The frame of the drawing area at the window's present size.
    [[nodiscard]] QRect PlotFrame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayOut();
    void OnPrint();

    CrossSection m_section;
    std::function<void()> m_onNew;
};

} // namespace ZanLib
