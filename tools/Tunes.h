#pragma once

#include "tools/ModuleSong.h"

// The game's three tunes, composed as data.

// The play music: upbeat, in C major at 150 beats a minute, 57.6 s a loop.
ModuleSong composePlayTune();
// The game-over music: short and calm, in A minor.
ModuleSong composeGameOverTune();
// The title music: a relaxed tune in F major.
ModuleSong composeTitleTune();
