#pragma once
// C interface of the calculator library (libZentrope.so).

#ifdef __cplusplus
extern "C" {
#endif

// Computes the part list of the chimney described by the KEMENY request (a zero-terminated text; null
// reads as empty). Returns a zero-terminated XML answer owned by the library: an ERROR element (empty on
// success) and one ALKATRESZEK element per part. Never null.
const char* Collect(const char* request);

// Returns an answer of Collect to the library. Pointers that Collect did not return, or returned and
// were already cleaned up, are ignored.
void CollectCleanup(const char* answer);

#ifdef __cplusplus
}
#endif
