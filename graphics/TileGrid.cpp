/*
 * Lays a grid of vertices over the unit square and compiles its cells into a display list. setup
 * builds the position and texture arrays and records at once; setCellTexture and
 * followPictureScale only swap textures and raise dirty. draw goes through rebuildList first, so a
 * list that binds a replaced texture is recorded anew before it is replayed.
 */
#include "graphics/TileGrid.h"

#include <GL/gl.h>

#include "graphics/TextureRegistry.h"

TileGrid::TileGrid(int cellsX, int cellsY, int gridMode) {
    setup(cellsX, cellsY, gridMode);
}

TileGrid::~TileGrid() {
    clearCells();
    if (list != 0) {
        glDeleteLists(list, 1);
    }
}

void TileGrid::draw() {
    rebuildList();
    if (list != 0) {
        glCallList(list);
    }
}

void TileGrid::render() {
    if (mode != 1) {
        return;
    }
    int cellsX = columnCount - 1;
    int cellsY = rowCount - 1;
    // These three track the GL state as the list will leave it. They start from texturing and the
    // alpha test both off, so the list expects that on entry, and it ends with both off.
    bool alphaOn = false;
    bool textureOn = false;
    GLuint bound = 0;
    for (int row = 0; row < cellsY; ++row) {
        for (int col = 0; col < cellsX; ++col) {
            // Cells share the vertex numbering, whose rows are columnCount long. In a 2 x 2 grid
            // the cell at column 1, row 0 has corners 1 and 2 below, 4 and 5 above.
            int lowerLeft = row * columnCount + col;
            Texture* tex = textures[lowerLeft].get();
            if (tex) {
                // The alpha test and texturing switch only on a change.
                bool alpha = tex->format() == ImageFormat::Rgba;
                if (alpha && !alphaOn) {
                    glEnable(GL_ALPHA_TEST);
                } else if (!alpha && alphaOn) {
                    glDisable(GL_ALPHA_TEST);
                }
                alphaOn = alpha;
                if (!textureOn) {
                    glEnable(GL_TEXTURE_2D);
                    textureOn = true;
                }
                GLuint id = tex->textureId();
                if (id != bound) {
                    glBindTexture(GL_TEXTURE_2D, id);
                    bound = id;
                }
            } else if (textureOn) {
                glDisable(GL_TEXTURE_2D);
                textureOn = false;
            }
            int upperLeft = lowerLeft + columnCount;
            int lowerRight = lowerLeft + 1;
            int upperRight = upperLeft + 1;
            glBegin(GL_TRIANGLE_STRIP);
            // t is 0 at the upper corners because pixel rows are stored top first.
            glTexCoord2f(1.0f, 0.0f);
            glVertex3f(x[upperRight], y[upperRight], 0.0f);
            glTexCoord2f(0.0f, 0.0f);
            glVertex3f(x[upperLeft], y[upperLeft], 0.0f);
            glTexCoord2f(1.0f, 1.0f);
            glVertex3f(x[lowerRight], y[lowerRight], 0.0f);
            glTexCoord2f(0.0f, 1.0f);
            glVertex3f(x[lowerLeft], y[lowerLeft], 0.0f);
            glEnd();
        }
    }
    if (alphaOn) {
        glDisable(GL_ALPHA_TEST);
    }
    if (textureOn) {
        glDisable(GL_TEXTURE_2D);
    }
}

int TileGrid::setup(int cellsX, int cellsY, int gridMode) {
    if (cellsX < 0 || cellsY < 0) {
        return 0;
    }
    clearCells();
    mode = gridMode;
    columnCount = cellsX + 1;
    rowCount = cellsY + 1;
    // One entry more than there are vertices: 2 x 2 cells give 3 * 3 + 1 = 10. No column and row
    // pair reaches the last one, so it never holds a texture.
    entries = columnCount * rowCount + 1;
    x.reset(new float[entries]);
    y.reset(new float[entries]);
    textures.reset(new TextureHold<Texture>[entries]);
    // A count of 0 gives a grid with no cells; its positions are never drawn.
    float stepX = cellsX > 0 ? 1.0f / static_cast<float>(cellsX) : 0.0f;
    float stepY = cellsY > 0 ? 1.0f / static_cast<float>(cellsY) : 0.0f;
    for (int i = 0; i < entries; ++i) {
        // With 2 x 2 cells the step is 0.5, so entry 4 (column 1, row 1) lands at (0, 0), the
        // centre.
        x[i] = stepX * static_cast<float>(i % columnCount) - 0.5f;
        y[i] = stepY * static_cast<float>(i / columnCount) - 0.5f;
    }
    dirty = 1;
    rebuildList();
    return 1;
}

int TileGrid::setCellTexture(int column, int row, Texture* texture) {
    if (column < 0 || row < 0 || column >= columnCount || row >= rowCount) {
        return 0;
    }
    int i = row * columnCount + column;
    // Take the new reference first: the same texture may be put back in place.
    if (texture) {
        texture->retain();
    }
    textures[i].reset(texture);
    dirty = 1;
    return 1;
}

void TileGrid::followPictureScale(int scale) {
    for (int i = 0; i < entries; ++i) {
        Texture* old = textures[i].get();
        if (!old || !old->picturePath()) {
            continue;
        }
        // Taken before the old one goes: the old one holds the path.
        FileTexture* texture = acquirePicture(old->picturePath(), scale, nullptr);
        // No retain here, unlike setCellTexture: acquirePicture already hands over a use and a
        // reference. The reset gives back the old texture, so old must not be used after it.
        textures[i].reset(texture);
        dirty = 1;
    }
}

int TileGrid::vertex(int i, float* outX, float* outY) const {
    if (i < 0 || i >= entries) {
        return 0;
    }
    *outX = x[i];
    *outY = y[i];
    return 1;
}

Texture* TileGrid::cellTexture(int column, int row) const {
    if (column < 0 || row < 0 || column >= columnCount || row >= rowCount) {
        return nullptr;
    }
    return textures[row * columnCount + column].get();
}

void TileGrid::clearCells() {
    // Destroying the array destroys each hold, which gives its texture back through
    // releaseTexture.
    textures.reset();
    x.reset();
    y.reset();
    entries = 0;
}

void TileGrid::rebuildList() {
    if (!dirty) {
        return;
    }
    // Upload every cell's texture before recording: GL would otherwise compile
    // the uploads into the list and repeat them at every draw.
    for (int i = 0; i < entries; ++i) {
        // With the uploads done here, textureId inside render just returns the id.
        if (textures[i]) {
            textures[i]->textureId();
        }
    }
    if (list != 0) {
        glDeleteLists(list, 1);
    }
    // The list number may differ after each rebuild, so a value from displayList() is good only
    // until the next one.
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    // When setup runs from the constructor this calls TileGrid's own render, even for a subclass
    // that overrides it.
    render();
    glEndList();
    dirty = 0;
}
