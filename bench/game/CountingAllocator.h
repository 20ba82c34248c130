#pragma once

// Every global operator new of the program that links CountingAllocator.cpp
// counts itself; this is the count so far.
long allocationCount();
