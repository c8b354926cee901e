// Compaction of the store: the steps of the "&Purge" command that touch
// nothing but the vocabulary and the ternary base.
//
// The store never deletes while it is used: erased tuples stay as empty
// slots (all three tokens 0) and vocabulary entries stay when nothing refers
// to them. These steps drop both in place.
#pragma once

class Ternary;
class Vocab;

// Moves every tuple that is not an empty slot down, in order, and drops the
// rest. Logs "Ternary degassed by <n> tuples" and returns n, the number
// removed.
int Degas(Ternary& ternary);

// Drops the entries that no token of `ternary` needs (directly or through a
// chain of entries), keeps the others in their order and renumbers every
// reference in the vocabulary and in `ternary`; then rebuilds the search
// tree. Logs "Vocabulary compressed by <n> tuples" and returns n, the
// number of entries dropped. Tokens held elsewhere are not renumbered.
int CompressVocab(Vocab& vocab, Ternary& ternary);
