/*
 * Runs libFuzzer's inputs through the small records' round-trip check.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/game/fuzz/RecordsRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault =
        recordsRoundTripFault(std::string(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        // Aborting makes libFuzzer report the fault and save the input.
        std::abort();
    }
    return 0;
}
