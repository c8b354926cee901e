// help_scramble <text> <help file>: stores a readable help text in the form
// the help manager reads: lines ended by CR LF, every byte b stored as
// 256 - b. The readable text may end its lines with LF or CR LF; it must not
// hold a zero byte, which would end the stored text early.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: help_scramble <text> <help file>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "help_scramble: cannot read " << argv[1] << '\n';
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string stored;
  stored.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\0') {
      std::cerr << "help_scramble: " << argv[1] << " holds a zero byte\n";
      return 1;
    }
    if (c == '\n' && (i == 0 || text[i - 1] != '\r')) stored += '\r';
    stored += c;
  }
  for (char& c : stored) c = static_cast<char>(256 - static_cast<unsigned char>(c));
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
  out.close();
  if (!out) {
    std::cerr << "help_scramble: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
