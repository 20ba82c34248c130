#pragma once

#include <memory>

#include "core/RefCounted.h"
#include "graphics/PictureScale.h"
#include "graphics/Texture.h"
#include "graphics/TextureRegistry.h"

// The unit square (-0.5 to 0.5 on both axes) split into cellsX x cellsY
// cells, each showing a whole texture of its own, upright; an empty cell is
// drawn untextured in the current colour. Recorded into a display list,
// rebuilt at the first draw after a cell changes. The caller scales it and
// sets the colour. Mode 1 is the only mode drawn; any other mode draws nothing.
// Cells holding a texture made through acquirePicture switch to the matching
// picture set when the picture scale changes.
class TileGrid : public RefCounted, public PictureScaleFollower {
public:
    // Needs a current GL context (the empty grid is recorded at once).
    TileGrid(int cellsX, int cellsY, int mode);
    // Gives back every cell's texture and deletes the list.
    ~TileGrid() override;
    TileGrid(const TileGrid&) = delete;
    TileGrid& operator=(const TileGrid&) = delete;

    // Rebuilds the list if a cell changed, then replays it.
    virtual void draw();
    // Emits every cell in immediate mode; runs while the list is recorded.
    virtual void render();

    // Empties the grid and lays out a new one. 0 and no change when a count
    // is negative.
    int setup(int cellsX, int cellsY, int mode);
    // Puts texture (one reference taken with retain, given back with
    // releaseTexture) into the cell at column, row (row 0 at the bottom),
    // giving back the one there. Columns and rows run to cellsX and cellsY
    // inclusive; the last column and row are entries that no cell draws.
    // 0 and no change outside that.
    int setCellTexture(int column, int row, Texture* texture);
    // Puts the texture of each cell's picture from the set for scale in
    // its place; the list is recorded again at the next draw.
    void followPictureScale(int scale) override;

    // Vertices across and down (cells + 1).
    int columns() const { return columnCount; }
    int rows() const { return rowCount; }
    // Entries in the vertex and texture arrays: columns x rows + 1.
    int entryCount() const { return entries; }
    // Position of vertex i; 0 when i is out of range.
    int vertex(int i, float* x, float* y) const;
    // The texture in the cell at column, row, or null.
    Texture* cellTexture(int column, int row) const;
    unsigned int displayList() const { return list; }

private:
    void clearCells();
    void rebuildList();

    unsigned int list = 0;
    int mode = 0;
    int dirty = 0;
    int columnCount = 0;
    int rowCount = 0;
    int entries = 0;
    std::unique_ptr<float[]> x;
    std::unique_ptr<float[]> y;
    std::unique_ptr<TextureHold<Texture>[]> textures;
};
