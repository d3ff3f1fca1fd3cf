/*
 * Checks the section plot in two layers. The first test takes the mapping from distance and height
 * to pixels on its own, as plain numbers. The second resizes a real dialog, compares its control
 * rectangles, and paints the stored section into an image whose pixels are looked up through the
 * same mapping. Both use the same two pieces, which meet at distance 40 and height 12.
 */
#include "GUI/Tools/CrossSectionDialog.h"
#include "GUI/Kit/Controls.h"

#include "OffscreenApplication.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ZanLib {
namespace {

const std::vector<SectionPiece> kPieces = {{0.0, 10.0, 40.0, 12.0}, {40.0, 12.0, 100.0, 4.0}};

TEST(CrossSectionPlot, FitsEveryPieceInsideTheAreaAndKeepsFlatSectionsDrawable) {
    const SectionPlotFit fit = FitSectionPlot(kPieces, 600, 300);
    EXPECT_DOUBLE_EQ(fit.minDistance, 0.0);
    EXPECT_DOUBLE_EQ(fit.maxDistance, 100.0);
    EXPECT_DOUBLE_EQ(fit.minHeight, 4.0);
    EXPECT_DOUBLE_EQ(fit.maxHeight, 12.0);
    EXPECT_DOUBLE_EQ(fit.X(0.0), fit.left);
    EXPECT_DOUBLE_EQ(fit.X(100.0), fit.left + fit.width);
    // Pixel rows grow downwards, so the greatest height maps to the top edge and the smallest to
    // the bottom.
    EXPECT_DOUBLE_EQ(fit.Y(12.0), fit.top);
    EXPECT_DOUBLE_EQ(fit.Y(4.0), fit.top + fit.height);
    EXPECT_LE(fit.left + fit.width, 600);
    EXPECT_LE(fit.top + fit.height, 300);

    const SectionPlotFit wider = FitSectionPlot(kPieces, 1200, 300);
    EXPECT_GT(wider.width, fit.width);

    // A single point has no extent in either direction. The fit must widen both ranges, or the
    // scaling would divide by zero and give no finite coordinate.
    const SectionPlotFit flat = FitSectionPlot({{5.0, 7.0, 5.0, 7.0}}, 200, 100);
    EXPECT_GT(flat.maxDistance, flat.minDistance);
    EXPECT_GT(flat.maxHeight, flat.minHeight);
    EXPECT_TRUE(std::isfinite(flat.Y(7.0)));
}

TEST(CrossSectionDialog, LaysOutFromItsSizeAndDrawsTheSection) {
    Testing::OffscreenApplication();
    CrossSectionDialog dialog;
    dialog.show();
    dialog.resize(700, 500);
    QCoreApplication::processEvents();
    // At 700 by 500 the plot keeps 14 pixels on both sides: 14 + 672 + 14 = 700.
    EXPECT_EQ(FindControl(dialog, 37035)->geometry(), QRect(14, 49, 672, 388));
    EXPECT_EQ(FindControl(dialog, 37034)->geometry(), QRect(394, 456, 80, 33));
    EXPECT_EQ(FindControl(dialog, 1)->geometry(), QRect(104, 456, 80, 33));
    EXPECT_EQ(FindControl(dialog, 2)->geometry(), QRect(224, 456, 80, 33));
    EXPECT_EQ(dialog.PlotFrame(), QRect(14, 49, 672, 388));

    CrossSection section;
    section.pieces = kPieces;
    dialog.SetSection(section);
    // A new QImage has uninitialised pixels, so the readings below depend on DrawSectionPlot
    // painting the background itself.
    QImage image(400, 200, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        DrawSectionPlot(painter, image.rect(), dialog.Section().pieces);
    }
    const SectionPlotFit fit = FitSectionPlot(kPieces, 400, 200);
    // Halfway along the first piece the line is drawn; well below it there is only white.
    const auto reddest = [&](double x, double y) {
        // Red minus green is zero for white, grey and black, so only coloured ink counts. Five
        // rows are scanned because the line may land a pixel or two away after rounding.
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(int(x), int(y) + dy);
            best = std::max(best, c.red() - c.green());
        }
        return best;
    };
    // The first piece rises from 10 to 12 over 40, so at distance 20 it stands at 11.
    EXPECT_GT(reddest(fit.X(20.0), fit.Y(11.0)), 100);
    EXPECT_LT(reddest(fit.X(20.0), fit.Y(8.0)), 20);

    int asked = 0;
    dialog.OnNew([&] { ++asked; });
    FindControl<QPushButton>(dialog, 2)->click();
    EXPECT_EQ(asked, 1);
    // The click must also discard the old section, besides calling the callback.
    EXPECT_TRUE(dialog.Section().pieces.empty());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace ZanLib
