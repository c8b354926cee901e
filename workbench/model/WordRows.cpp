/*
 * Finds which pair-list rows hold a word. Rows are decoded only until one shows the word; every
 * later row is then compared by token against the token that was found.
 */
#include "WordRows.h"

#include <cstring>
#include <string>

#include "Environment.h"
#include "PairRows.h"
#include "Vocab.h"

std::vector<std::size_t> RowsHolding(const PairRows& rows, const String& word) {
  if (rows.empty()) return {};
  const Vocab& vocab = *rows.Store()->vocab;
  const char* const wanted = word;
  const std::size_t wantedLength = std::strlen(wanted);
  std::string text;
  const auto shows = [&](const token& t) {
    text.clear();
    vocab.DecodeInto(t, text);
    return text.size() == wantedLength && std::memcmp(text.data(), wanted, wantedLength) == 0;
  };
  std::vector<std::size_t> found;
  std::size_t first = 0;
  // When no row shows the word, first ends at rows.size(), so the second loop runs zero times and
  // match is never read.
  token match{};
  for (; first < rows.size(); ++first) {
    const tpair& p = rows.Tokens(first);
    if (shows(p.first)) {
      match = p.first;
      break;
    }
    if (shows(p.second)) {
      match = p.second;
      break;
    }
  }
  for (std::size_t i = first; i < rows.size(); ++i) {
    const tpair& p = rows.Tokens(i);
    if (vocab.Equal(p.first, match) || vocab.Equal(p.second, match)) found.push_back(i);
  }
  return found;
}
