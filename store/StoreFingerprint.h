// StoreFingerprint: a 64-bit summary of everything the store holds (the
// vocabulary's entries and the ternary base's tuples, in order).
//
// Commands that may stop half-way (a macro refused, a full store) take one
// before and one after: different fingerprints mean the store was changed
// and has changes to save. Equal fingerprints mean it was left as it was,
// up to the chance of a 64-bit hash collision. Runs in time linear in the
// store's size.
#pragma once

#include <cstdint>

std::uint64_t StoreFingerprint();
