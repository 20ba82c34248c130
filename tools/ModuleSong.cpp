/*
 * Stores pattern cells row after row and derives playing time from the order list. Indices are not
 * checked.
 */
#include "tools/ModuleSong.h"

ModulePattern::ModulePattern(int rowCount, int channelCount)
    : rows(rowCount), channels(channelCount), cells(static_cast<size_t>(rowCount * channelCount)) {}

ModuleCell& ModulePattern::at(int row, int channel) {
    return cells[static_cast<size_t>(row * channels + channel)];
}

const ModuleCell& ModulePattern::at(int row, int channel) const {
    return cells[static_cast<size_t>(row * channels + channel)];
}

// Speed 6 at tempo 125 gives 0.12 seconds a row, so 64 rows take 7.68. Repeated patterns count
// each time.
double ModuleSong::lengthSeconds() const {
    double rowSeconds = speed * 2.5 / tempo;
    double total = 0.0;
    for (int index : order) {
        total += patterns[static_cast<size_t>(index)].rows * rowSeconds;
    }
    return total;
}
