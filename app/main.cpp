#include <cstdio>

// The program entry grows with the game; until the window and the screens
// exist there is nothing to show, and the program says so.
int main() {
    std::fprintf(stderr, "Trimarble: the playable game is not built yet.\n");
    return 1;
}
