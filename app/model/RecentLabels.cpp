/*
 * Splits each path once into a name and folder components. For each file it then grows the number
 * of trailing folders shown until no other file of the same name shows the same ones.
 */
#include "RecentLabels.h"

#include <algorithm>
#include <cstddef>

namespace {

struct Split {
  std::string name;
  std::vector<std::string> folders;  // outermost first
  bool absolute = false;
  bool hasFolder = false;
};

Split SplitPath(const std::string& path) {
  Split s;
  const std::size_t slash = path.find_last_of('/');
  s.name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path without a slash keeps no folders, and hasFolder stays false.
  if (slash == std::string::npos) return s;
  s.hasFolder = true;
  s.absolute = path[0] == '/';
  std::size_t from = 0;
  while (from < slash) {
    const std::size_t end = std::min(path.find('/', from), slash);
    // Empty components from a doubled or leading slash are not kept, so "//a/f" has the one folder
    // "a".
    if (end > from) s.folders.push_back(path.substr(from, end - from));
    from = end + 1;
  }
  return s;
}

// The last `n` folders joined with '/'; all of them, from the root, when
// `n` is more than there are.
std::string Tail(const Split& s, std::size_t n) {
  const bool whole = n > s.folders.size();
  std::string out = whole && s.absolute ? "/" : "";
  for (std::size_t i = whole ? 0 : s.folders.size() - n; i < s.folders.size(); ++i) {
    // The root's "/" already ends in a slash, so no second one is added.
    if (!out.empty() && out.back() != '/') out += '/';
    out += s.folders[i];
  }
  return out.empty() ? "." : out;
}

}  // namespace

std::vector<std::string> RecentLabels(const std::vector<std::string>& paths) {
  std::vector<Split> split;
  for (const std::string& p : paths) split.push_back(SplitPath(p));
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < split.size(); ++i) {
    const Split& s = split[i];
    if (!s.hasFolder) {
      labels.push_back(s.name);
      continue;
    }
    // One folder, more while another file of the name shows the same ones.
    std::size_t n = 1;
    const auto clashes = [&](std::size_t depth) {
      for (std::size_t j = 0; j < split.size(); ++j)
        if (j != i && split[j].name == s.name && Tail(split[j], depth) == Tail(s, depth))
          return true;
      return false;
    };
    while (n <= s.folders.size() && clashes(n)) ++n;
    labels.push_back(s.name + " (" + Tail(s, n) + ")");
  }
  return labels;
}
