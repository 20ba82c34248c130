#pragma once

#include "app/CommandLineOptions.h"
#include "app/ViewSize.h"

class Application;
class SettingsKeeper;

// What a game gives the program that runs it (runGame in app/RunGame.h), in
// the application's terms. runGame calls these in the order they are listed,
// each at most once; a run that stops early skips the rest.
class Game {
public:
    virtual ~Game() = default;

    // The window's caption.
    virtual const char* caption() const = 0;
    // The options that are the game's own (after --help and --version, before
    // anything is set up): 1 to go on; 0 to end the run with status 2, the
    // game having said why on stderr.
    virtual int readCommandLine(const CommandLineOptions& options) = 0;
    // The player's settings, loaded, with the command line's choices over
    // them for this run; not owned, valid until finish. Before the window
    // opens, so that the game can set its sound levels before any music.
    virtual void start(SettingsKeeper* settings) = 0;
    // The view of the screen the run starts on; the window opens for it.
    virtual ViewSize firstView() const = 0;
    // Builds the screens into the application, whose window and OpenGL
    // context are ready. 1, or 0 to end the run.
    virtual int addScenes(Application& application) = 0;
    // After the frame loop, while the window and its context still exist:
    // gives back everything start and addScenes made. The program's exit
    // status.
    virtual int finish() = 0;
};
