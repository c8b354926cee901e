// Store maintenance: the "&Purge", "&Balance" and "Purge &duplicates"
// commands of the Database menu and the steps they are made of.
//
// The store never deletes while it is used: erased tuples stay as empty
// slots (all three tokens 0) and vocabulary entries stay when nothing refers
// to them. These operations tidy the one environment `env` in place; each
// command logs its result and answers it as an Ok outcome to present.
#pragma once

#include "Compaction.h"
#include "Outcome.h"

class Ternary;

// Empties the group tuples of every group that no tuple outside the groups
// names. A group is known by its number, the value of the characters after
// "_G" of its group word; groups of any number are handled alike, also
// those stored by an earlier run. Group tuples whose `left` is no group
// word name no group and stay as they are. Logs "Unused ternary groups
// eliminated: <n>" and returns n, the number of groups eliminated.
int EliminateUnusedGroups();

// Empties every tuple that repeats an earlier tuple of the same relation
// (equal tokens, raw values); group tuples and empty slots are not
// examined. Returns the number emptied. Adds nothing to the vocabulary.
int MarkDuplicates(Ternary& ternary);

// "&Purge": EliminateUnusedGroups, Degas, CompressVocab, then the report of
// the sizes before and after.
Outcome PurgeCommand();
// "&Balance": relinks the vocabulary's search tree as a balanced one and
// reports the levels before and after; nothing (no message) without a tree.
Outcome BalanceCommand();
// "Purge &duplicates": MarkDuplicates and the report of their number.
Outcome PurgeDuplicatesCommand();
