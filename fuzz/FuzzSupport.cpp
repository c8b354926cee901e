/*
 * Interposes the C library's fopen and fopen64 so that, while a FileGuard lives, opens are limited
 * to read-only relative names inside the working directory. The real openers are looked up lazily
 * through dlsym with RTLD_NEXT. Setup prepares the process once: it makes a temporary scratch
 * folder and changes into it, so the sample files and every later relative name land there. It
 * then proves the guard works before any input runs. ResetStore, CheckStore and CheckWords give
 * the global store `env` its start state and abort on a broken invariant. The libFuzzer entry
 * points call Setup once and the target's TestInput per input.
 */
#include "FuzzSupport.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "AbstractRegistry.h"
#include "DBError.h"
#include "Environment.h"
#include "Prompter.h"

namespace {

// Set by FileGuard's constructor and cleared by its destructor; GuardedOpen checks names only
// while it is true.
bool guarded = false;

// A relative name without any ".." part, opened for reading only.
bool Allowed(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr || path[0] == '\0' || path[0] == '/') return false;
  // Any 'w', 'a' or '+' in the mode means writing, so "r+" is refused as well as "w".
  if (std::strpbrk(mode, "wa+") != nullptr) return false;
  const char* part = path;
  while (true) {
    const char* end = std::strchr(part, '/');
    // The length of the current name part, up to the next slash or the end. In "a/../b" the parts
    // are "a" (1) and ".." (2), and the second is refused. Only a part that is exactly ".."
    // counts, so "..x" passes.
    const std::size_t length = end ? static_cast<std::size_t>(end - part) : std::strlen(part);
    if (length == 2 && part[0] == '.' && part[1] == '.') return false;
    if (!end) return true;
    part = end + 1;
  }
}

using OpenFn = FILE* (*)(const char*, const char*);

FILE* GuardedOpen(const char* symbol, OpenFn& real, const char* path, const char* mode) {
  if (guarded && !Allowed(path, mode)) {
    // A refused name looks to the caller like a missing file.
    errno = ENOENT;
    return nullptr;
  }
  // Resolved on the first call, guarded or not, and kept in the caller's static `real`.
  if (!real) real = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, symbol));
  return real(path, mode);
}

// Answers every message with Ok and cancels every file choice, silently.
class SilentPrompter : public Prompter {
 public:
  Reply Message(const String&, Icon, Buttons) override { return Reply::Ok; }
  bool ChooseFile(const FileChoice&, String&) override { return false; }
};

// Set by Setup once the folder exists; RemoveScratch deletes it at exit, and Setup's guard check
// reuses its last name part.
std::filesystem::path scratch;

void RemoveScratch() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal at exit from throwing.
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
}

std::string ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  // Reads raw bytes, NULs included. A file that cannot be opened yields an empty string, which
  // FillScratch's Require turns into an abort.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sound files the inputs' file commands may name: the sample database and
// its literal text, two macros of which one runs the other, a table.
void FillScratch() {
  const std::string sample = ReadWhole(NOREK_SAMPLE_TEXT);
  fuzz::Require(!sample.empty(), "the sample text can be read");
  fuzz::WriteFile("sample.txt", sample);
  std::istringstream in(sample);
  // The sample is imported into the store before saving, so sample.ndb holds exactly the sample's
  // tuples on the store Setup just reset.
  env.ImportLiteral(in);
  std::ofstream database("sample.ndb", std::ios::binary);
  env.Save(database);
  // a.mac ends by running b.mac, and b.mac imports sample.txt, so one macro reaches both files by
  // relative name.
  fuzz::WriteFile("a.mac", "r1 = parent * parent ;\ngrand = r1 | ~r1 ;\n> runmacro 'b.mac' ;\n");
  fuzz::WriteFile("b.mac", "> import 'sample.txt' ;\nx , y ;\n");
  fuzz::WriteFile("table.txt", "city\tcountry\tpeople\nParis\tFrance\t2\nRome\tItaly\t3\n");
}

}  // namespace

// The C library's openers, wrapped so that FileGuard can refuse a name.
// std::ifstream and std::ofstream reach the file system through these.
extern "C" FILE* fopen(const char* __restrict path, const char* __restrict mode) {
  // Each wrapper keeps its own pointer, so fopen and fopen64 each resolve their own symbol.
  static OpenFn real = nullptr;
  return GuardedOpen("fopen", real, path, mode);
}

extern "C" FILE* fopen64(const char* __restrict path, const char* __restrict mode) {
  static OpenFn real = nullptr;
  return GuardedOpen("fopen64", real, path, mode);
}

namespace fuzz {

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "norek fuzz: invariant broken: %s\n", what);
  // Aborting makes libFuzzer report the broken invariant as a crash together with its input.
  std::abort();
}

void WriteFile(const char* name, const std::string& content) {
  // Called by the targets before they create a FileGuard, since a guard refuses every write.
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << content;
  Require(static_cast<bool>(out), "a scratch file can be written");
}

FileGuard::FileGuard() { guarded = true; }
FileGuard::~FileGuard() { guarded = false; }

void Setup() {
  static SilentPrompter silent;
  SetPrompter(&silent);
  // mkdtemp replaces the Xs in place, so `pattern` then holds the folder's real name.
  char pattern[] = "/tmp/norek_fuzz_XXXXXX";
  Require(mkdtemp(pattern) != nullptr, "a scratch folder can be made");
  scratch = pattern;
  Require(chdir(pattern) == 0, "the scratch folder becomes the working directory");
  std::atexit(RemoveScratch);
  RegisterAbstracts();
  ResetStore();
  FillScratch();
  // Runs on the store FillScratch left holding the sample; the ResetStore after it drops any
  // entries it added.
  CheckWords();
  ResetStore();
  // The guard must hold, or a run could touch files outside the folder.
  {
    FileGuard guard;
    Require(!std::ifstream("/etc/hostname"), "the guard refuses absolute names");
    // This names the existing sample.txt by way of "..", so only the ".." rule can make the open
    // fail.
    Require(!std::ifstream("../" + scratch.filename().string() + "/sample.txt"),
            "the guard refuses names leaving the folder");
    Require(!std::ofstream("written.txt"), "the guard refuses writing");
    Require(static_cast<bool>(std::ifstream("sample.txt")), "the guard lets reading through");
  }
  // Setup therefore also requires /etc/hostname to exist and be readable once the guard is gone.
  Require(static_cast<bool>(std::ifstream("/etc/hostname")), "the guard ends with its scope");
}

void ResetStore() {
  env.Empty();
  env.vocab->SetCapacity(250);
  env.ternary->SetCapacity(250);
  // The tree is created only when missing, so it is kept across resets.
  if (!env.vocab->tree) env.vocab->tree = std::make_unique<Tree<token2>>();
  env.pairOrder = 1;
}

void CheckStore() {
  const Vocab& vocab = *env.vocab;
  const Ternary& base = *env.ternary;
  Require(vocab.count >= 0 && vocab.count <= vocab.capacity, "vocabulary count within capacity");
  Require(vocab.capacity <= Vocab::kMaxCapacity, "vocabulary capacity below the packed range");
  Require(base.count >= 0 && base.count <= base.capacity, "ternary count within capacity");
  Require(base.vocab == &vocab, "the ternary base reads the store's vocabulary");
  for (int i = 0; i < vocab.count; ++i) {
    const tpair& e = vocab.items[i];
    Require((e.first != token() && !e.first.IsRef()) || Vocab::IsShortEntry(e),
            "vocabulary entry head is packed, or the entry holds a short word");
    // A reference must point strictly backwards, so following rests always descends and every
    // chain ends.
    Require(!e.second.IsRef() || e.second.Entry() < i, "vocabulary rest names an earlier entry");
  }
  for (int i = 0; i < base.count; ++i) {
    const tuple& t = base.items[i];
    for (const token& k : {t.rel, t.left, t.right}) {
      Require(!k.IsRef() || k.Entry() < vocab.count, "ternary token within the vocabulary");
      // Walk the chain: it must end within count steps.
      token at = k;
      int steps = 0;
      while (at.IsRef()) {
        // Steps are bounded by count + 1; with count 3, a fifth hop aborts.
        Require(steps++ <= vocab.count, "vocabulary chain ends");
        at = vocab.items[at.Entry()].second;
      }
      (void)vocab.Decode(k);
    }
  }
}

void CheckWords() {
  Vocab& vocab = *env.vocab;
  // The set removes repeated references, so each word is decoded and encoded once.
  std::set<std::uint32_t> words;
  for (int i = 0; i < env.ternary->count; ++i) {
    const tuple& t = env.ternary->items[i];
    for (const token& k : {t.rel, t.left, t.right}) {
      if (k.IsRef()) words.insert(k.value);
    }
  }
  for (std::uint32_t ref : words) {
    const String word = vocab.Decode(token(ref));
    if (word.Length() == 0) continue;  // a chain that does not descend
    token again;
    try {
      again = vocab.Encode(word);
    } catch (const DBError& e) {
      // Only an unpackable word is skipped; any other DBError is taken for a full vocabulary and
      // ends the check without CheckStore.
      if (e.code == DBErrorCode::Unpackable) continue;  // cut anew, a piece is too small to pack
      return;                     // the vocabulary is full
    }
    Require(std::string(vocab.Decode(again)) == std::string(word),
            "a word encoded again decodes to itself");
  }
  CheckStore();
}

}  // namespace fuzz

// libFuzzer's entry points, the same for every target.

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The string copy keeps every byte, including NULs.
  fuzz::TestInput(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
