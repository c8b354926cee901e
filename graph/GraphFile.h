// Writing a relation's picture to a file, the format chosen by the file's
// extension (PictureFormatOf). The file is written whole or not at all
// (the safe writer); a picture Graphviz cannot make leaves it untouched.
#pragma once

#include "RelationGraph.h"
#include "SafeFile.h"

FileWriteResult WriteGraphFile(const char* path, const RelationGraph& graph);
