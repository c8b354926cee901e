#include "RdfImport.h"

#include <serd/serd.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "Environment.h"
#include "PrefixTable.h"
#include "StoreCheckpoint.h"
#include "TripleAppender.h"

namespace {

constexpr std::size_t kPageSize = 1 << 16;

std::string_view View(const SerdNode* node) {
  return {reinterpret_cast<const char*>(node->buf), node->n_bytes};
}

// The bytes of the input, handed to serd a page at a time from a file or
// from memory. serd takes a NUL byte for the end of the input, yet N-Triples
// allows one inside a literal: each NUL is handed over as the escape
// \u0000, which means the same there, and its place is kept so that a NUL
// anywhere else can be reported as what it is.
struct ByteSource {
  std::FILE* file = nullptr;
  std::string_view text;
  std::size_t at = 0;
  TextPosition position;  // just after the bytes made ready
  std::string ready;      // bytes ready for serd, from `taken` on
  std::size_t taken = 0;
  bool inputEnded = false;
  long nulLine = 0;  // where the first NUL stands in what serd sees
  long nulColumn = 0;
  int error = 0;                      // errno of a failed read
  std::int64_t* bytesRead = nullptr;  // when set: counts the bytes read so far

  // Reads up to `n` more bytes of the input into `ready`.
  void Fill(std::size_t n) {
    std::string raw(n, '\0');
    std::size_t got;
    if (file != nullptr) {
      got = std::fread(raw.data(), 1, n, file);
      if (got < n && std::ferror(file)) error = errno != 0 ? errno : EIO;
    } else {
      got = std::min(n, text.size() - at);
      std::memcpy(raw.data(), text.data() + at, got);
      at += got;
    }
    if (got < n) inputEnded = true;
    if (bytesRead != nullptr) *bytesRead += static_cast<std::int64_t>(got);
    const char* p = raw.data();
    const char* end = p + got;
    while (p < end) {
      const char* nul =
          static_cast<const char*>(std::memchr(p, '\0', static_cast<std::size_t>(end - p)));
      const char* stop = nul != nullptr ? nul : end;
      ready.append(p, stop);
      position.Advance(p, static_cast<std::size_t>(stop - p));
      if (nul == nullptr) break;
      if (nulLine == 0) {
        nulLine = position.Line();
        nulColumn = position.Column();
      }
      static constexpr char escape[] = "\\u0000";
      ready.append(escape, 6);
      position.Advance(escape, 6);
      p = nul + 1;
    }
  }

  std::size_t Read(char* buf, std::size_t n) {
    if (taken > 0 && taken >= ready.size() / 2) {
      ready.erase(0, taken);
      taken = 0;
    }
    while (ready.size() - taken < n && !inputEnded && error == 0) Fill(n);
    const std::size_t count = std::min(n, ready.size() - taken);
    std::memcpy(buf, ready.data() + taken, count);
    taken += count;
    return count;
  }

  static std::size_t Serve(void* buf, std::size_t size, std::size_t nmemb, void* stream) {
    return static_cast<ByteSource*>(stream)->Read(static_cast<char*>(buf), size * nmemb);
  }
  static int Failed(void* stream) { return static_cast<ByteSource*>(stream)->error != 0; }
};

// The first place where `needle` stands in the input, for errors that serd
// does not place (an undefined prefix is only found once a statement is
// complete).
void Locate(const ByteSource& source, const std::string& path, const std::string& needle,
            ExchangeError& error) {
  std::string line;
  std::unique_ptr<std::istream> in;
  if (source.file != nullptr)
    in = std::make_unique<std::ifstream>(path, std::ios::binary);
  else
    in = std::make_unique<std::istringstream>(std::string(source.text));
  for (long n = 1; std::getline(*in, line); ++n) {
    const std::size_t at = line.find(needle);
    if (at != std::string::npos) {
      error.line = n;
      error.column = static_cast<long>(at) + 1;
      return;
    }
  }
}

// One reading of an RDF document into the store.
class RdfReader {
 public:
  RdfReader(RdfSyntax syntax, const TermWords& words, const std::string& name)
      : syntax_(syntax), words_(words), appender_(env) {
    error_.file = name;
    if (syntax_ == RdfSyntax::Turtle) {
      // Relative IRIs are taken relative to the document's own address.
      SerdNode base = DocumentUri(name);
      env_ = serd_env_new(&base);
      serd_node_free(&base);
      // Anonymous nodes are numbered from 1 in every document; the number of
      // this reading keeps them apart from those of other documents.
      std::random_device random;
      char id[16];
      std::snprintf(id, sizeof id, "x%08x", static_cast<unsigned>(random()));
      anonymousSuffix_ = id;
    }
  }
  ~RdfReader() { serd_env_free(env_); }
  RdfReader(const RdfReader&) = delete;
  RdfReader& operator=(const RdfReader&) = delete;

  RdfImportResult Read(ByteSource& source, const std::string& path) {
    RdfImportResult result;
    source_ = &source;
    StoreCheckpoint checkpoint;
    SerdReader* reader = serd_reader_new(syntax_ == RdfSyntax::Turtle ? SERD_TURTLE : SERD_NTRIPLES,
                                         this, nullptr, OnBase, OnPrefix, OnStatement, nullptr);
    serd_reader_set_strict(reader, true);
    serd_reader_set_error_sink(reader, OnError, this);
    SerdStatus st = serd_reader_start_source_stream(
        reader, ByteSource::Serve, ByteSource::Failed, &source,
        reinterpret_cast<const uint8_t*>(error_.file.c_str()), kPageSize);
    while (st == SERD_SUCCESS) st = serd_reader_read_chunk(reader);
    serd_reader_end_stream(reader);
    serd_reader_free(reader);
    if (failure_) std::rethrow_exception(failure_);
    if (!failed_ && st == SERD_FAILURE && source.error == 0) appender_.Finish();
    result.triples = appender_.Added();
    if (source.error != 0) {
      checkpoint.Restore();
      result.status = RdfImportResult::Status::Unreadable;
      result.reason = std::strerror(source.error);
      result.triples = 0;
      return result;
    }
    if (failed_ && source.nulLine != 0 && error_.line == source.nulLine) {
      // The escape stands for a NUL byte outside a literal.
      error_.column = source.nulColumn;
      error_.what = "a NUL byte outside a literal";
    } else if (!failed_ && st != SERD_FAILURE) {
      failed_ = true;
      error_.what = "the document could not be read to its end";
    }
    if (failed_) {
      if (!locate_.empty()) Locate(source, path, locate_, error_);
      // Without a better place, the error stands where the reading got to.
      if (error_.line == 0) {
        error_.line = source.position.Line();
        error_.column = source.position.Column();
      }
      checkpoint.Restore();
      result.status = RdfImportResult::Status::Unsound;
      result.error = error_;
      result.triples = 0;
    }
    return result;
  }

 private:
  static SerdNode DocumentUri(const std::string& name) {
    if (serd_uri_string_has_scheme(reinterpret_cast<const uint8_t*>(name.c_str())))
      return serd_node_new_uri_from_string(reinterpret_cast<const uint8_t*>(name.c_str()), nullptr,
                                           nullptr);
    std::unique_ptr<char, decltype(&std::free)> absolute(realpath(name.c_str(), nullptr),
                                                         &std::free);
    const std::string path = absolute ? absolute.get() : name;
    return serd_node_new_file_uri(reinterpret_cast<const uint8_t*>(path.c_str()), nullptr, nullptr,
                                  true);
  }

  // Keeps the first error; serd often adds a second one about the same
  // place.
  void Fail(const std::string& what, const std::string& locateText = std::string()) {
    if (failed_) return;
    failed_ = true;
    error_.what = what;
    locate_ = locateText;
  }

  static SerdStatus OnError(void* handle, const SerdError* e) {
    auto& self = *static_cast<RdfReader*>(handle);
    if (self.failed_) return SERD_SUCCESS;
    char text[512];
    va_list args;
    va_copy(args, *e->args);
    std::vsnprintf(text, sizeof text, e->fmt, args);
    va_end(args);
    std::string what = text;
    while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
    for (char& c : what)
      if (c == '`') c = '\'';
    self.Fail(what);
    self.error_.line = e->line;
    self.error_.column = e->col;
    // At the end of the input serd gives no column: the end is the place.
    if (e->col == 0 && self.source_ != nullptr) {
      self.error_.line = self.source_->position.Line();
      self.error_.column = self.source_->position.Column();
    }
    return SERD_SUCCESS;
  }

  static SerdStatus OnBase(void* handle, const SerdNode* uri) {
    auto& self = *static_cast<RdfReader*>(handle);
    return self.env_ != nullptr ? serd_env_set_base_uri(self.env_, uri) : SERD_SUCCESS;
  }

  static SerdStatus OnPrefix(void* handle, const SerdNode* name, const SerdNode* uri) {
    auto& self = *static_cast<RdfReader*>(handle);
    if (self.env_ == nullptr) return SERD_SUCCESS;
    const SerdStatus st = serd_env_set_prefix(self.env_, name, uri);
    SerdNode absolute = serd_env_expand_node(self.env_, uri);
    if (absolute.type != SERD_NOTHING) {
      try {
        self.Adopt(std::string(View(name)), std::string(View(&absolute)));
      } catch (...) {
        self.failure_ = std::current_exception();
        serd_node_free(&absolute);
        return SERD_ERR_INTERNAL;
      }
    }
    serd_node_free(&absolute);
    return st;
  }

  // Keeps the prefix `name` for `iri`, as the file declared it, with the
  // database's words, unless the IRI lies under the base (whose words are
  // ordinary) or keeping it would change what a word in the store means: a word written `<IRI>`
  // that the prefix covers would get a second spelling, so the prefix is not kept and such IRIs
  // stay in brackets; a word that begins with `name:` would turn into a prefixed word, so the
  // prefix is kept under the first free name of name2, name3... (ns2...
  // for the empty name).
  void Adopt(const std::string& name, const std::string& iri) {
    PrefixTable* table = words_.Prefixes();
    const std::string& base = words_.Base();
    if (table == nullptr || table->WithIri(iri) != nullptr ||
        iri.compare(0, base.size(), base) == 0 || !PrefixTable::IsPrefixName(name) ||
        !IsAbsoluteIri(iri))
      return;
    // Words read so far are in the store, where the scans below see them.
    appender_.Finish();
    if (SomeWordBegins("<" + iri)) return;
    // A shorter prefix may spell some of the IRIs now.
    const PrefixTable::Prefix* covering = table->Covering(iri);
    if (covering != nullptr &&
        SomeWordBegins(covering->name + ":" + iri.substr(covering->iri.size())))
      return;
    const std::string stem = name.empty() ? "ns" : name;
    std::string chosen = name;
    for (int n = 2; table->Named(chosen) != nullptr || SomeWordBegins(chosen + ":"); ++n)
      chosen = stem + std::to_string(n);
    table->Add(chosen, iri);
  }

  // Whether a word of the store's tuples begins with `head`.
  static bool SomeWordBegins(const std::string& head) {
    const Ternary& base = *env.ternary;
    const Vocab& vocab = *env.vocab;
    std::string word;
    for (int i = 0; i < base.count; ++i) {
      const tuple& t = base.items[i];
      for (const token w : {t.rel, t.left, t.right}) {
        word.clear();
        vocab.DecodeInto(w, word);
        if (word.compare(0, head.size(), head) == 0) return true;
      }
    }
    return false;
  }

  // The absolute IRI an IRI node names (a relative IRI or a prefixed name
  // in Turtle); false when it cannot be made absolute.
  bool Absolute(const SerdNode* node, std::string& iri) {
    if (node->type == SERD_URI && syntax_ == RdfSyntax::NTriples) {
      iri.assign(View(node));
      return true;
    }
    if (env_ == nullptr) {
      const std::string written(View(node));
      Fail("expected an IRI between '<' and '>', found '" + written + "'", written);
      return false;
    }
    SerdNode absolute = serd_env_expand_node(env_, node);
    if (absolute.type == SERD_NOTHING) {
      const std::string written(View(node));
      Fail("the prefix of '" + written + "' is not declared", written);
      return false;
    }
    iri.assign(View(&absolute));
    serd_node_free(&absolute);
    return true;
  }

  bool AppendIri(const SerdNode* node, TermWords::Position at, std::string& out) {
    if (node->type == SERD_URI && syntax_ == RdfSyntax::NTriples) {
      words_.AppendIriWord(View(node), out, at);
      return true;
    }
    if (!Absolute(node, iri_)) return false;
    words_.AppendIriWord(iri_, out, at);
    return true;
  }

  bool AppendWord(const SerdNode* node, TermWords::Position at, const SerdNode* datatype,
                  const SerdNode* language, std::string& out) {
    out.clear();
    switch (node->type) {
      case SERD_URI:
      case SERD_CURIE:
        return AppendIri(node, at, out);
      case SERD_BLANK: {
        const std::string_view label = View(node);
        TermWords::AppendBlankWord(label, out);
        if (env_ == nullptr || label.size() < 2 ||
            !std::isdigit(static_cast<unsigned char>(label[1])))
          return true;
        // serd's Turtle reader names anonymous nodes b1, b2... and turns a
        // label of the file that begins so into B1...: the file's label is
        // given back, and the anonymous nodes are kept apart from those of
        // other documents by the number of this reading.
        if (label[0] == 'B') out[2] = 'b';
        const bool anonymous =
            label[0] == 'b' && label.find_first_not_of("0123456789", 1) == std::string::npos;
        if (anonymous) out += anonymousSuffix_;
        return true;
      }
      case SERD_LITERAL: {
        const bool typed = datatype != nullptr && datatype->type != SERD_NOTHING;
        if (typed && !Absolute(datatype, iri_)) return false;
        const std::string_view lang =
            language != nullptr && language->type != SERD_NOTHING ? View(language) : "";
        TermWords::AppendLiteralWord(View(node), typed ? std::string_view(iri_) : "", lang, out);
        return true;
      }
      default:
        Fail("an unknown kind of term");
        return false;
    }
  }

  static SerdStatus OnStatement(void* handle, SerdStatementFlags, const SerdNode*,
                                const SerdNode* subject, const SerdNode* predicate,
                                const SerdNode* object, const SerdNode* datatype,
                                const SerdNode* language) {
    auto& self = *static_cast<RdfReader*>(handle);
    if (self.failed_) return SERD_ERR_BAD_SYNTAX;
    try {
      using Position = TermWords::Position;
      if (!self.AppendWord(predicate, Position::Predicate, nullptr, nullptr, self.relation_) ||
          !self.AppendWord(subject, Position::Subject, nullptr, nullptr, self.left_) ||
          !self.AppendWord(object, Position::Object, datatype, language, self.right_))
        return SERD_ERR_BAD_SYNTAX;
      self.appender_.Add(self.relation_, self.left_, self.right_);
    } catch (...) {
      // No exception may cross serd's C frames: it is thrown again once
      // the reader is freed.
      self.failure_ = std::current_exception();
      return SERD_ERR_INTERNAL;
    }
    return SERD_SUCCESS;
  }

  RdfSyntax syntax_;
  const TermWords& words_;
  TripleAppender appender_;
  SerdEnv* env_ = nullptr;  // Turtle only: base and prefixes
  std::string anonymousSuffix_;
  std::string relation_, left_, right_, iri_;
  bool failed_ = false;
  ExchangeError error_;
  std::string locate_;  // text whose first place in the input the error names
  std::exception_ptr failure_;
  const ByteSource* source_ = nullptr;  // the input being read
};

}  // namespace

RdfImportResult ImportRdfFile(const std::string& path, RdfSyntax syntax, const TermWords& words,
                              std::int64_t* bytesRead) {
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                          &std::fclose);
  if (!file) {
    RdfImportResult result;
    result.status = RdfImportResult::Status::Unreadable;
    result.reason = std::strerror(errno);
    return result;
  }
  ByteSource source;
  source.file = file.get();
  source.bytesRead = bytesRead;
  RdfReader reader(syntax, words, path);
  return reader.Read(source, path);
}

RdfImportResult ImportRdfText(const std::string& text, const std::string& name, RdfSyntax syntax,
                              const TermWords& words) {
  ByteSource source;
  source.text = text;
  RdfReader reader(syntax, words, name);
  return reader.Read(source, name);
}
