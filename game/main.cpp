// The program's entry: Trimarble handed to the program that runs games.
#include "app/RunGame.h"
#include "game/screens/TrimarbleGame.h"

int main(int argc, char** argv) {
    TrimarbleGame game;
    return runGame(argc, argv, game);
}
