#pragma once

// A new[] copy of s, exactly its length plus one, or null when s is null.
// The caller frees it with delete[].
char* copyString(const char* s);
