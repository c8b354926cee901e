/*
 * Writes the ternary base as RDF. Each tuple is decoded into three words, TermWords turns each
 * word into an RDF term, and the terms become serd nodes that borrow the terms' strings. A serd
 * writer streams those nodes to an std::ostream through ToStream. RdfTripleWriter holds the serd
 * environment and writer from construction until Finish, which its destructor also calls.
 * ExportRdf warms the vocabulary one batch of tuples ahead of decoding them, and it stops once the
 * stream fails.
 */
#include "RdfExport.h"

#include <serd/serd.h>

#include "PrefixTable.h"
#include "Ternary.h"
#include "WorkMeter.h"

namespace {

std::size_t ToStream(const void* buf, std::size_t len, void* stream) {
  auto& os = *static_cast<std::ostream*>(stream);
  os.write(static_cast<const char*>(buf), static_cast<std::streamsize>(len));
  // Reporting zero bytes taken tells serd the write fell short once the stream has failed.
  return os ? len : 0;
}

// A node over the whole of `text`, NUL bytes included (serd's own
// constructors stop at the first NUL).
SerdNode Node(SerdType type, const std::string& text) {
  SerdNode node = SERD_NODE_NULL;
  // The node only borrows the buffer of `text`, so `text` must stay alive and unchanged while the
  // node is in use.
  node.buf = reinterpret_cast<const uint8_t*>(text.c_str());
  node.n_bytes = text.size();
  node.type = type;
  for (const char c : text) {
    // Characters are counted as every byte that is not a UTF-8 continuation byte (10xxxxxx). For
    // example, "é" (0xC3 0xA9) adds two bytes and one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++node.n_chars;
    if (c == '\n' || c == '\r') node.flags |= SERD_HAS_NEWLINE;
    if (c == '"') node.flags |= SERD_HAS_QUOTE;
  }
  return node;
}

// The serd nodes of one term; they point into the term's strings.
struct TermNodes {
  SerdNode node = SERD_NODE_NULL;
  SerdNode datatype = SERD_NODE_NULL;
  SerdNode language = SERD_NODE_NULL;

  void Set(const RdfTerm& term) {
    switch (term.kind) {
      case RdfTerm::Kind::Iri:
        node = Node(SERD_URI, term.value);
        break;
      case RdfTerm::Kind::Blank:
        node = Node(SERD_BLANK, term.value);
        break;
      case RdfTerm::Kind::Literal:
        node = Node(SERD_LITERAL, term.value);
        break;
    }
    // An empty datatype or language stays SERD_NODE_NULL. Its type is SERD_NOTHING, which Datatype
    // and Language turn into nullptr for serd.
    datatype = term.datatype.empty() ? SERD_NODE_NULL : Node(SERD_URI, term.datatype);
    language = term.language.empty() ? SERD_NODE_NULL : Node(SERD_LITERAL, term.language);
  }
  const SerdNode* Datatype() const { return datatype.type == SERD_NOTHING ? nullptr : &datatype; }
  const SerdNode* Language() const { return language.type == SERD_NOTHING ? nullptr : &language; }
};

}  // namespace

void WarmBatch(const Ternary& ternary, int from) {
  token tokens[3 * kWarmBatch];
  std::size_t n = 0;
  // Three tokens per tuple fit exactly kWarmBatch tuples. The loop stops early at the last tuple,
  // so n may be smaller than the array.
  for (int i = from; i < ternary.count && i < from + kWarmBatch; ++i) {
    const tuple& t = ternary.items[i];
    tokens[n++] = t.rel;
    tokens[n++] = t.left;
    tokens[n++] = t.right;
  }
  ternary.vocab->WarmDecode(tokens, n);
}

RdfTripleWriter::RdfTripleWriter(std::ostream& os, RdfSyntax syntax, const TermWords& words)
    : words_(words) {
  SerdNode base = Node(SERD_URI, words.Base());
  env_ = serd_env_new(&base);
  const bool turtle = syntax == RdfSyntax::Turtle;
  // N-Triples is written in bulk only. Turtle also abbreviates repeated subjects and writes IRIs
  // as prefixed names from the environment.
  const SerdStyle style =
      turtle ? static_cast<SerdStyle>(SERD_STYLE_ABBREVIATED | SERD_STYLE_CURIED | SERD_STYLE_BULK)
             : SERD_STYLE_BULK;
  writer_ =
      serd_writer_new(turtle ? SERD_TURTLE : SERD_NTRIPLES, style, env_, nullptr, ToStream, &os);
  if (!turtle) return;
  // The base is declared first, under the empty prefix name.
  const std::string empty;
  SerdNode name = Node(SERD_LITERAL, empty);
  serd_writer_set_prefix(writer_, &name, &base);
  if (words.Prefixes() == nullptr) return;
  for (const PrefixTable::Prefix& prefix : words.Prefixes()->All()) {
    // The empty name is the base's.
    if (prefix.name.empty() || prefix.iri == words.Base()) continue;
    SerdNode n = Node(SERD_LITERAL, prefix.name);
    SerdNode u = Node(SERD_URI, prefix.iri);
    serd_writer_set_prefix(writer_, &n, &u);
  }
}

RdfTripleWriter::~RdfTripleWriter() { Finish(); }

void RdfTripleWriter::Finish() {
  // After the first call writer_ is null. A later Finish, or the destructor's, therefore does
  // nothing, and the serd objects are freed only once.
  if (writer_ == nullptr) return;
  serd_writer_finish(writer_);
  serd_writer_free(writer_);
  serd_env_free(env_);
  writer_ = nullptr;
  env_ = nullptr;
}

void RdfTripleWriter::Write(const std::string& left, const std::string& relation,
                            const std::string& right) {
  // terms_ are reused members, so their strings keep their capacity across calls. The nodes built
  // below point into them and are used before the next Write changes them.
  words_.TermOf(left, terms_[0], TermWords::Position::Subject);
  words_.TermOf(relation, terms_[1], TermWords::Position::Predicate);
  words_.TermOf(right, terms_[2], TermWords::Position::Object);
  TermNodes nodes[3];
  for (int k = 0; k < 3; ++k) nodes[k].Set(terms_[k]);
  // Only the object carries a datatype or language, since only a literal has them.
  serd_writer_write_statement(writer_, 0, nullptr, &nodes[0].node, &nodes[1].node, &nodes[2].node,
                              nodes[2].Datatype(), nodes[2].Language());
}

void ExportRdf(const Ternary& ternary, std::ostream& os, RdfSyntax syntax, const TermWords& words) {
  RdfTripleWriter writer(os, syntax, words);
  const Vocab& vocab = *ternary.vocab;
  std::string text[3];
  // Once the stream fails, the remaining tuples are not written.
  for (int i = 0; i < ternary.count && os; ++i) {
    // Warms at tuples 0, 64, 128, and so on, so each batch is brought in just before its first
    // tuple is decoded.
    if (i % kWarmBatch == 0) WarmBatch(ternary, i);
    workMeter::Tick();
    const tuple& t = ternary.items[i];
    // A slot whose three token values are all zero is skipped, though it still counts as a unit of
    // work.
    if (t.rel.value == 0 && t.left.value == 0 && t.right.value == 0) continue;
    // The tuple's order (relation, left, right) becomes the triple order (left, relation, right).
    const token order[3] = {t.left, t.rel, t.right};
    for (int k = 0; k < 3; ++k) {
      text[k].clear();
      vocab.DecodeInto(order[k], text[k]);
    }
    writer.Write(text[0], text[1], text[2]);
  }
}

FileWriteResult ExportRdfFile(const Ternary& ternary, const char* path, RdfSyntax syntax,
                              const TermWords& words) {
  return WriteFileSafely(path, [&](std::ostream& os) { ExportRdf(ternary, os, syntax, words); });
}
