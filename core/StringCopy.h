#pragma once

#include <memory>

// A copy of s, exactly its length plus one, or null when s is null.
std::unique_ptr<char[]> copyString(const char* s);
