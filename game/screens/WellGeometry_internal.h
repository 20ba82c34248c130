#pragma once

// Where the well stands in the view, for everything that turns a cell into a
// position: the pair, the balls at rest, and the effects of a burst. View
// units, y up.
//
// The well origin is the centre of a ball whose left half is at column 0 of
// row 0. A column is half a ball across, a row one ball down.
struct WellGeometry {
    static constexpr float OriginX = -98.0f;
    static constexpr float OriginY = 160.0f;
    static constexpr float ColumnPitch = 16.0f;
    static constexpr float RowPitch = 32.0f;

    // Centre of a ball whose left half is at the column, from the well origin.
    static float offsetX(int column) { return ColumnPitch * static_cast<float>(column); }
    // Centre of a ball in the row, from the well origin (rows go down).
    static float offsetY(int row) { return -RowPitch * static_cast<float>(row); }
    // The same in the view.
    static float viewX(int column) { return OriginX + offsetX(column); }
    static float viewY(int row) { return OriginY + offsetY(row); }
};
