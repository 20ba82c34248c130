#include "core/WholeNumber.h"

int parseWholeNumber(std::string_view digits, long long max, long long* value) {
    if (digits.empty() || max < 0) {
        return 0;
    }
    long long number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // Checked before it grows, so a long run of digits never overflows.
        int digit = c - '0';
        if (digit > max || number > (max - digit) / 10) {
            return 0;
        }
        number = number * 10 + digit;
    }
    *value = number;
    return 1;
}
