/*
 * Declares the builders of the synthesized instruments, each handing back its ModuleSample by
 * value, so the caller owns it.
 */
#pragma once

#include "tools/ModuleSong.h"

// The synthesized instruments the tunes share.
ModuleSample pluckLead();
ModuleSample bellKeys();
ModuleSample warmPad();
ModuleSample roundBass();
ModuleSample fluteLead();
ModuleSample punchyKick();
ModuleSample softKick();
ModuleSample tightSnare();
ModuleSample closedHat();
ModuleSample openHat();
