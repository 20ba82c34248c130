#include "game/records/Replay.h"

#include "game/rules/Board.h"

void Replay::clear() {
    mode = SoloMode;
    seed = 0;
    frameDts.clear();
    changes.clear();
    finalScore = 0;
    wellDigest = 0;
}

// Each cell goes in as its four bytes, little end first, row by row from the
// top, so the digest does not depend on the machine's byte order.
uint64_t wellDigest(const Board& board) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            uint32_t code = static_cast<uint32_t>(board.cell(column, row));
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (code >> (8 * byte)) & 0xFFu;
                hash *= 0x100000001B3ull;
            }
        }
    }
    return hash;
}
