#pragma once

class Game;

// The whole program around a game: reads the command line (answering --help
// and --version, refusing what it does not understand), seeds the random
// generator, finds the data folder, loads the player's settings, opens the
// window for the game's first view, runs the frame loop and shuts down, in
// that order, calling the game's steps between. The program's exit status:
// 2 for a bad command line, 1 when no window opens, else what the game's
// finish answers.
int runGame(int argc, char** argv, Game& game);
