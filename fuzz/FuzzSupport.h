// Shared set-up of the fuzz targets.
//
// Every target runs in one process against the one global store `env`.
// The entry points libFuzzer calls are defined here once for all targets:
// the process is prepared by Setup() before the first input, and every
// input goes to the target's TestInput(), the one function a target
// defines. Before each input a target calls ResetStore(); after it,
// CheckStore() aborts the run when the store broke one of its invariants,
// so the fuzzer reports it like a crash.
#pragma once

#include <string>

namespace fuzz {

// Defined by each target: tests one input, given as it came (bytes as
// they are, NULs included).
void TestInput(const std::string& input);

// Once per process, before the first input: a private scratch folder
// becomes the working directory (holding a few sound files that file
// commands may name, removed at exit), the log keeps discarding, a silent
// prompter answers every message and the built-in relations are
// registered; the words of the sample database must encode back to
// themselves (CheckWords), and the store is left as ResetStore() leaves it.
void Setup();

// Empties the store and gives it its start state: capacities 250 and 250,
// the vocabulary's search tree on, pairOrder 1.
void ResetStore();

// Aborts unless the store is sound: counts within capacities, every
// vocabulary entry's head packed and its rest packed or a reference to an
// earlier entry (so every chain ends), every token of the ternary base
// packed, empty or a reference to an entry in use.
void CheckStore();

// Aborts unless every word the ternary base names through the vocabulary,
// decoded and encoded again, decodes to the same text: the search tree
// finds the words the entries hold. May add entries (a word can be cut into
// other pieces than a file's); stops quietly when the vocabulary fills up.
void CheckWords();

// Aborts with `what` on the standard error stream unless `ok`.
void Require(bool ok, const char* what);

// Writes `content` byte for byte to `name` in the working directory.
void WriteFile(const char* name, const std::string& content);

// While a FileGuard lives, files can only be opened for reading, and only
// by a relative name that stays inside the working directory; every other
// open fails as if the file did not exist. Guards the code under test
// against names taken from the input (absolute paths, devices that never
// end, "..").
class FileGuard {
 public:
  FileGuard();
  ~FileGuard();
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
};

}  // namespace fuzz
