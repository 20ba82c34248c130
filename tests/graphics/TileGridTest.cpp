/*
 * Checks the grid's vertices, the references its cells hold on textures, and the pixels it draws.
 * Cells are filled through setCellTexture(), each taking a reference of its own, so a test can
 * give back its acquisition and still draw. The drawing tests scale the unit square to pixels
 * around the window's centre at (144, 208), call draw() and read single pixels back. The last test
 * follows a texture through both registries, from its first acquisition until grid and image are
 * gone.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ImageRegistry_internal.h"
#include "graphics/TextureRegistry.h"
#include "graphics/TileGrid.h"
#include "tests/graphics/DrawFixture.h"
#include "tests/support/PictureFiles.h"

using TileGridTest = DrawFixture;

TEST_F(TileGridTest, LaysOutTheUnitSquareWithASpareVertex) {
    // Six steps each way need 7 x 7 = 49 vertices, and one spare entry makes 50. Index 49 is
    // therefore still answered, while 50 is refused.
    Ref<TileGrid> grid(new TileGrid(6, 6, 1));
    EXPECT_EQ(grid->columns(), 7);
    EXPECT_EQ(grid->rows(), 7);
    EXPECT_EQ(grid->entryCount(), 50);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(grid->vertex(0, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, -0.5f);
    EXPECT_FLOAT_EQ(y, -0.5f);
    ASSERT_EQ(grid->vertex(48, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Index 8 is 1 * 7 + 1, one step in from the corner both ways: 1/6 - 0.5, about -0.333.
    ASSERT_EQ(grid->vertex(8, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 1.0f / 6.0f - 0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f / 6.0f - 0.5f);
    EXPECT_EQ(grid->vertex(49, &x, &y), 1);
    EXPECT_EQ(grid->vertex(50, &x, &y), 0);
    EXPECT_NE(grid->displayList(), 0u);

    EXPECT_EQ(grid->setup(-1, 3, 1), 0);
    EXPECT_EQ(grid->columns(), 7) << "a refused setup keeps the old grid";
}

TEST_F(TileGridTest, CellsOutsideTheGridAreRefused) {
    Ref<TileGrid> grid(new TileGrid(6, 6, 1));
    std::string path = dir.file("t.png");
    ASSERT_TRUE(writePng8(path, 2, 2, 3, std::vector<uint8_t>(12, 9)));
    FileTexture* texture = acquireTexture(path.c_str());
    struct Case {
        int column, row, answer;
    };
    // Cells are addressed up to the vertex counts, so (6, 6) is accepted in a 6 x 6 grid and 7 is
    // the first index refused on either axis.
    const Case cases[] = {{-1, 0, 0}, {0, -1, 0}, {7, 0, 0}, {0, 7, 0},
                          {6, 6, 1},  {0, 0, 1},  {5, 5, 1}};
    // Starts at 1 for the acquisition and grows only with accepted cells, ending at 4; a refused
    // cell must not leave a reference behind.
    int references = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(grid->setCellTexture(c.column, c.row, texture), c.answer)
            << c.column << ", " << c.row;
        references += c.answer;
        EXPECT_EQ(texture->referenceCount(), references);
    }
    releaseTexture(texture);
}

TEST_F(TileGridTest, CellsHoldAReferenceEachAndGiveItBackWhenReplaced) {
    std::string a = dir.file("a.png");
    std::string b = dir.file("b.png");
    ASSERT_TRUE(writePng8(a, 2, 2, 3, std::vector<uint8_t>(12, 9)));
    ASSERT_TRUE(writePng8(b, 2, 2, 3, std::vector<uint8_t>(12, 99)));
    FileTexture* first = acquireTexture(a.c_str());
    FileTexture* second = acquireTexture(b.c_str());
    {
        // The inner block destroys the grid before the final counts are read, which shows that its
        // destructor gives back the references still held.
        Ref<TileGrid> grid(new TileGrid(6, 6, 1));
        for (int row = 0; row < 6; ++row) {
            for (int col = 0; col < 6; ++col) {
                grid->setCellTexture(col, row, first);
            }
        }
        // 36 cells and the test's own acquisition.
        EXPECT_EQ(first->referenceCount(), 37);
        grid->setCellTexture(2, 3, second);
        EXPECT_EQ(first->referenceCount(), 36);
        EXPECT_EQ(second->referenceCount(), 2);
        EXPECT_EQ(grid->cellTexture(2, 3), second);
        grid->setCellTexture(2, 3, second);
        EXPECT_EQ(second->referenceCount(), 2) << "putting the same texture back is no change";
        // A null texture empties the cell and gives back its reference; the draw() below then runs
        // over a grid with a hole in it.
        grid->setCellTexture(2, 3, nullptr);
        EXPECT_EQ(second->referenceCount(), 1);
        grid->draw();
    }
    EXPECT_EQ(first->referenceCount(), 1);
    releaseTexture(first);
    releaseTexture(second);
}

namespace {

// 64 x 64 pictures: an Rgba one opaque red on the left and clear on the
// right, an Rgb one blue on top and green below.
void writeCellPictures(const TempDir& dir, std::string* rgba, std::string* rgb) {
    *rgba = dir.file("half.png");
    *rgb = dir.file("sky.png");
    // The colours go top left, top right, bottom left, bottom right. The clear half is white
    // beneath its zero alpha, so a cell drawn without the alpha test would show White instead of
    // Black.
    writePng8(
        *rgba, 64, 64, 4,
        quadrants(64, 64, 4,
                  {{255, 0, 0, 255}, {255, 255, 255, 0}, {255, 0, 0, 255}, {255, 255, 255, 0}}));
    writePng8(*rgb, 64, 64, 3,
              quadrants(64, 64, 3, {{0, 0, 255}, {0, 0, 255}, {0, 255, 0}, {0, 255, 0}}));
}

}  // namespace

TEST_F(TileGridTest, AlternatingCellsSwitchTheAlphaTestAndEmptyCellsDrawUntextured) {
    std::string rgbaPath;
    std::string rgbPath;
    writeCellPictures(dir, &rgbaPath, &rgbPath);
    FileTexture* rgba = acquireTexture(rgbaPath.c_str());
    // A local named rgb would hide the rgb() that reads pixels further down.
    FileTexture* opaque = acquireTexture(rgbPath.c_str());
    // Row 0 (bottom): Rgba, Rgb, Rgba. Row 1: Rgb, empty, Rgba.
    Ref<TileGrid> grid(new TileGrid(3, 2, 1));
    grid->setCellTexture(0, 0, rgba);
    grid->setCellTexture(1, 0, opaque);
    grid->setCellTexture(2, 0, rgba);
    grid->setCellTexture(0, 1, opaque);
    grid->setCellTexture(2, 1, rgba);
    // From here on only the cells' references keep the two textures alive for both draws.
    releaseTexture(rgba);
    releaseTexture(opaque);

    // 64-pixel cells: the grid covers pixels 48..239 across, 144..271 up.
    glScalef(192.0f, 128.0f, 1.0f);
    // Points a quarter of a cell in from its edges, so each falls in the middle of one picture
    // quadrant. Rows count upwards: cellTop(1) is 144 + 64 + 48 = 256.
    auto cellLeft = [](int col) { return 48 + 64 * col + 16; };
    auto cellRight = [](int col) { return 48 + 64 * col + 48; };
    auto cellTop = [](int row) { return 144 + 64 * row + 48; };
    auto cellBottom = [](int row) { return 144 + 64 * row + 16; };
    struct Cell {
        int col, row;
        enum { Rgba, Rgb, Empty } kind;
    };
    const Cell cells[] = {{0, 0, Cell::Rgba}, {1, 0, Cell::Rgb},   {2, 0, Cell::Rgba},
                          {0, 1, Cell::Rgb},  {1, 1, Cell::Empty}, {2, 1, Cell::Rgba}};

    // Opaque colour: Rgba cells show only their opaque half.
    grid->draw();
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "opaque, cell " << c.col << ", " << c.row);
        int l = cellLeft(c.col), r = cellRight(c.col), t = cellTop(c.row), b = cellBottom(c.row);
        switch (c.kind) {
            case Cell::Rgba:
                EXPECT_EQ(rgb(l, t), Red);
                EXPECT_EQ(rgb(l, b), Red);
                EXPECT_EQ(rgb(r, t), Black);
                EXPECT_EQ(rgb(r, b), Black);
                break;
            case Cell::Rgb:
                EXPECT_EQ(rgb(l, t), Blue);
                EXPECT_EQ(rgb(r, t), Blue);
                EXPECT_EQ(rgb(l, b), Green);
                break;
            case Cell::Empty:
                EXPECT_EQ(rgb(l, t), White);
                EXPECT_EQ(rgb(r, b), White);
                break;
        }
    }
    // draw() must leave both states off, or whatever is drawn next would be textured or lose
    // pixels to the alpha test.
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));

    // A fully transparent colour: the alpha test drops everything it sees, so
    // only cells drawn with it off appear.
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    grid->draw();
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "clear, cell " << c.col << ", " << c.row);
        int l = cellLeft(c.col), t = cellTop(c.row), b = cellBottom(c.row);
        switch (c.kind) {
            case Cell::Rgba:
                EXPECT_EQ(rgb(l, t), Black);
                // Even the opaque red half is gone: its texture alpha is multiplied by the current
                // colour's 0.
                break;
            case Cell::Rgb:
                EXPECT_EQ(rgb(l, t), Blue);
                EXPECT_EQ(rgb(l, b), Green);
                break;
            case Cell::Empty:
                EXPECT_EQ(rgb(l, t), White);
                break;
        }
    }
}

TEST_F(TileGridTest, EmptyGridDrawsUntexturedInTheCurrentColour) {
    Ref<TileGrid> grid(new TileGrid(2, 1, 1));
    // The grid covers 94..194 across and 158..258 up, in two cells 50 pixels wide. The first two
    // points lie one in each cell, the third outside.
    glScalef(100.0f, 100.0f, 1.0f);
    glColor3f(1.0f, 1.0f, 0.0f);
    grid->draw();
    EXPECT_EQ(rgb(100, 170), Yellow);
    EXPECT_EQ(rgb(190, 250), Yellow);
    EXPECT_EQ(rgb(40, 170), Black);
}

TEST_F(TileGridTest, OtherModesDrawNothing) {
    // The third argument is the mode, 3 here where the other tests pass 1. In mode 1 these empty
    // cells would have painted the centre White.
    Ref<TileGrid> grid(new TileGrid(2, 2, 3));
    glScalef(100.0f, 100.0f, 1.0f);
    grid->draw();
    EXPECT_EQ(rgb(144, 208), Black);
}

TEST_F(TileGridTest, BackdropKeepsItsTextureAfterGivingBackItsAcquisition) {
    std::string path = dir.file("bg.png");
    ASSERT_TRUE(writePng8(path, 288, 416, 3, std::vector<uint8_t>(288 * 416 * 3, 255)));
    Ref<TileGrid> grid(new TileGrid(6, 6, 1));
    FileTexture* texture = acquireTexture(path.c_str());
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            grid->setCellTexture(col, row, texture);
        }
    }
    releaseTexture(texture);
    // The registry counts acquisitions only, so its entry goes although 36 cells still hold the
    // texture. Those references are what keep the pointer usable below.
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0) << "the entry goes at once";
    EXPECT_EQ(texture->referenceCount(), 36);
    // Asking for the id before the second acquisition matters: the upload has by then rescaled the
    // shared image from 288 x 416 to 256 x 256, which the size check below relies on.
    GLuint id = texture->textureId();
    EXPECT_TRUE(glIsTexture(id));

    // A second backdrop makes a new texture, which shares the image.
    FileTexture* again = acquireTexture(path.c_str());
    EXPECT_NE(again, texture);
    EXPECT_EQ(again->image(), texture->image());
    // One use for each of the two textures, although the texture registry no longer knows the
    // first.
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 2);
    int w = 0;
    int h = 0;
    ASSERT_EQ(again->imageSize(&w, &h), 1);
    EXPECT_EQ(w, 256) << "the shared image was already rescaled";
    EXPECT_EQ(h, 256);

    glScalef(288.0f, 416.0f, 1.0f);
    // The white texture is multiplied by this colour, so the pixel read must be exactly magenta.
    glColor3f(1.0f, 0.0f, 1.0f);
    grid->draw();
    EXPECT_EQ(rgb(144, 208), 0xff00ffu) << "the grid still draws its texture";

    // The last 36 references go here and the texture with them, so the pointer must not be used
    // afterwards; only its saved id is.
    grid.reset();
    EXPECT_FALSE(glIsTexture(id)) << "the grid gave back the last references";
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 1);
    GLuint againId = again->textureId();
    releaseTexture(again);
    EXPECT_FALSE(glIsTexture(againId));
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 0);
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
}
