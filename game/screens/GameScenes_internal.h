#pragma once

class GameNode;
class TitleNode;

// The screens the scene builders of app/GameEntry.h made, for programs that
// run the real scenes without a window and look into the screens between
// frames (the soak runner). Null before their builder ran and after
// releaseGameScene for the play screen.
GameNode* builtGameNode();
TitleNode* builtTitleNode();
