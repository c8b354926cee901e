// Fuzz target: the database file reader.
//
// Reads the input as a database file, lists and counts the store, saves it
// and reads the saved file back: whatever part of the input was accepted
// must survive a save and a reopen unchanged.
#include <sstream>
#include <vector>

#include "DBError.h"
#include "Environment.h"
#include "FuzzSupport.h"

namespace {

std::vector<tpair> Entries() {
  return {env.vocab->items.get(), env.vocab->items.get() + env.vocab->count};
}
std::vector<tuple> Tuples() {
  return {env.ternary->items.get(), env.ternary->items.get() + env.ternary->count};
}

}  // namespace

void fuzz::TestInput(const std::string& input) {
  fuzz::ResetStore();
  std::istringstream in(input);
  try {
    env.Open(in);
  } catch (const DBError&) {
    // An array filled up; what was read before stays.
  }
  fuzz::CheckStore();

  std::ostringstream dump;
  env.Dump(dump);
  const int relations = env.RelationCount();
  fuzz::Require(relations >= 0 && relations <= env.ternary->count,
                "relation count within the base");

  std::ostringstream saved;
  env.Save(saved);
  const std::vector<tpair> entries = Entries();
  const std::vector<tuple> tuples = Tuples();

  std::istringstream again(saved.str());
  fuzz::Require(env.Open(again), "a saved database reads back soundly");
  fuzz::CheckStore();
  const std::vector<tpair> entriesAgain = Entries();
  const std::vector<tuple> tuplesAgain = Tuples();
  fuzz::Require(entries.size() == entriesAgain.size() &&
                    std::equal(entries.begin(), entries.end(), entriesAgain.begin()),
                "the vocabulary survives a save and a reopen");
  fuzz::Require(tuples == tuplesAgain, "the ternary base survives a save and a reopen");
  fuzz::Require(env.RelationCount() == relations, "the relation count survives a reopen");
  fuzz::CheckWords();
}
