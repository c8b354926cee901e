// The file formats triples go in and out in, chosen by a file's extension.
#pragma once

#include <string>

enum class ExchangeFormat {
  Literal,   // tab-separated text: any other extension
  NTriples,  // ".nt"
  Turtle,    // ".ttl"
  Csv,       // ".csv"
};

// The format of the file at `path`, by its extension, whatever its case.
ExchangeFormat FormatOfPath(const std::string& path);

// The extension the format's files have (".txt" for literal text).
const char* ExtensionOf(ExchangeFormat format);

// What its files are called in messages: "Text", "N-Triples", "Turtle",
// "CSV".
const char* NameOf(ExchangeFormat format);
