/*
 * Holds one process-wide list as two parallel containers; the functions here add to both or clear
 * both together, so that a line and its colour share one index.
 */
#include "ZanSC/Measure/MeasureLines.h"

namespace ZanLib {

MeasureLineList& MeasureLines() {
    static MeasureLineList list;
    return list;
}

void ClearMeasureLines() {
    MeasureLines().lines.Clear();
    MeasureLines().colours.clear();
}

void AddMeasureLine(const Line& line, uint32_t colour) {
    MeasureLines().lines.Append(line);
    MeasureLines().colours.push_back(colour);
}

void AddMeasureLines(const Array<Line>& lines, uint32_t colour, bool clearFirst) {
    if (clearFirst)
        ClearMeasureLines();
    for (const Line& line : lines)
        AddMeasureLine(line, colour);
}

} // namespace ZanLib
