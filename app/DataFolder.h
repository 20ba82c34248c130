#pragma once

// Whether the game's pictures and sounds can be found: 1 when the folder data/
// is under the base directory (beside the real program). Otherwise writes one
// line to standard error naming the folder it looked for, and answers 0; the
// game then goes on without pictures or sounds. Call once at start-up, after
// the base directory is set.
int checkDataFolder();
