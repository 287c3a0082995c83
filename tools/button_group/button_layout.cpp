/*
 * Works out rows and columns for a button group and turns them into frames. Both public functions
 * choose a row count, derive the columns from it by rounding up, and let Grid copy the first frame
 * along at a fixed pitch. An empty group returns early, which keeps zero out of the divisions.
 */
#include "tools/button_group/button_layout.h"

#include <cmath>
#include <cstdint>

namespace qvrtc {
namespace {

constexpr double kCellAspect = 1.25;

int CeilDiv(int dividend, int divisor) {
    return (dividend + divisor - 1) / divisor;
}

// Adds rows while there is less room to spare across than down.
int SpreadRowCount(int count, SIZE item, SIZE client) {
    // Spare width minus spare height for that many rows; below zero, the width is the tighter of
    // the two.
    const auto slack = [&](std::int64_t rows) {
        return (client.cx - count / rows * item.cx) - (client.cy - rows * item.cy);
    };
    if (slack(1) >= 0) return 1;
    int rows = 1;
    while (rows + 1 < count && slack(rows) < 0 && slack(rows + 1) <= -slack(rows)) ++rows;
    // Stopping one short of a single column goes all the way to it, so two items that do not fit
    // side by side are stacked.
    return rows + 1 == count ? count : rows;
}

int TileRowCount(int count, SIZE client) {
    const auto misfit = [&](int rows) {
        // Compares a cell's width with 1.25 times its height, weighted by the rows. Four items in
        // 250 by 200 score 187.5 in one row and 0 in two. A tie keeps fewer rows.
        return std::abs(double(client.cx) / CeilDiv(count, rows) - kCellAspect * client.cy / rows) * rows;
    };
    int best = 1;
    for (int rows = 2; rows <= count; ++rows)
        if (misfit(rows) < misfit(best)) best = rows;
    return best;
}

std::vector<RECT> Grid(int count, int columns, RECT first, SIZE pitch) {
    std::vector<RECT> frames(count, first);
    for (int i = 0; i < count; ++i)
        OffsetRect(&frames[i], std::int64_t{i % columns} * pitch.cx, std::int64_t{i / columns} * pitch.cy);
    return frames;
}

} // namespace

std::vector<RECT> SpreadButtons(int count, SIZE item, SIZE client) {
    if (count == 0) return {};
    const int wantedRows = SpreadRowCount(count, item, client);
    const int columns = CeilDiv(count, wantedRows);
    const int rows = count / columns + (count % wantedRows != 0);
    // There is a gap at both ends as well: three items 40 wide in 200 leave (200 - 120) / 4 = 20.
    // The first frame then runs from 19 to 61, one pixel outside its item on each side.
    const LONG gapX = (client.cx - std::int64_t{columns} * item.cx) / (columns + 1);
    const LONG gapY = (client.cy - std::int64_t{rows} * item.cy) / (rows + 1);
    return Grid(count, columns, {gapX - 1, gapY - 1, gapX + item.cx + 1, gapY + item.cy + 1},
                {item.cx + gapX, item.cy + gapY});
}

std::vector<RECT> TileButtons(int count, SIZE client) {
    if (count == 0) return {};
    const int columns = CeilDiv(count, TileRowCount(count, client));
    const SIZE cell{(client.cx - 2) / columns, (client.cy - 2) / CeilDiv(count, columns)};
    // For four items in 250 by 200 the cell is 124 by 99, so the frames run across from 2 to 124
    // and from 126 to 248.
    return Grid(count, columns, {2, 2, cell.cx, cell.cy}, cell);
}

} // namespace qvrtc
