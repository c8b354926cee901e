// Words as Graphviz labels.
//
// Words are bytes: valid UTF-8 is kept, any other byte is taken as Latin-1,
// as the program's windows show it. Labels are Graphviz HTML-like labels, so
// that no word can be mistaken for markup or for an escape of Graphviz's own
// ("\N" stays two characters): '<', '>', '&' and '"' become entities, a
// backslash an escaped backslash, a line end (LF, CR or CR LF) a line break,
// and other control characters their visible Unicode pictures (U+2400 on),
// which also keeps the SVG well-formed XML.
#pragma once

#include <string>

// The word's text as UTF-8: valid UTF-8 as it is, else every byte as Latin-1.
std::string WordAsUtf8(const char* word);

// The content of an HTML-like label that shows `word` exactly, its lines
// centred; the caller puts it between "<" and ">" (agstrdup_html).
std::string WordLabel(const char* word);
