// Sorting pairs in the pair order of the relation engine (tpair's
// operator< under env.pairOrder, words compared by Vocab::Less) with
// repeated pairs dropped, as TemporaryRelation::Sort needs it.
#pragma once

#include "PairList.h"

// Sorts `pairs` ascending and drops every pair equal (raw values) to one
// before it in the given order. Pairs that order alike keep their given
// order. Reads env.pairOrder and the environment's vocabulary. When each
// word has one token, sorts keys made in the pairs' own block, in place
// (KeySort.h), and shares work as Parallel.h says.
void SortUniquePairs(PairVector& pairs);
