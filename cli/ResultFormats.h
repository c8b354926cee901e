// The result formats of `norek --format` beside tsv and describe: CSV rows,
// a JSON array of pairs and N-Triples.
#pragma once

#include <ostream>

#include "BinaryRelation.h"
#include "TermWords.h"

// The header row `left,right`, then one CSV row per pair, as RFC 4180 asks
// (fields quoted where needed, rows ended by CR LF).
void WritePairsAsCsv(const BinaryRelation& result, std::ostream& out);

// A JSON array of [left, right] arrays of strings, one pair a line. Bytes
// that are not UTF-8 are written as the character of that code (\u00XX).
void WritePairsAsJson(const BinaryRelation& result, std::ostream& out);

// One N-Triples triple per pair (left, relation, right), the relation being
// the name of the stored relation shown, or else `result`.
void WritePairsAsNTriples(const BinaryRelation& result, std::ostream& out, const TermWords& words);
