#pragma once

#include <vector>

// The four sound effects as mono samples at SynthRate, before scaling.
std::vector<float> synthesizePin();   // a match: a bright two-note chime
std::vector<float> synthesizeKoro();  // a ball rolls a step: a short glassy click
std::vector<float> synthesizePuwa();  // a pair lands: a soft falling "puwa"
std::vector<float> synthesizeEnd();   // game over: a falling minor arpeggio
