// Writing a relation's picture to a file, the format chosen by the file's
// extension (PictureFormatOf). The file is written whole or not at all
// (the safe writer); a picture Graphviz cannot make leaves it untouched.
#pragma once

#include <functional>
#include <string>

#include "GraphDrawing.h"
#include "RelationGraph.h"
#include "SafeFile.h"

// Lays `graph` out (under the running command's progress: WorkCancelled
// leaves the file untouched) and writes its picture.
FileWriteResult WriteGraphFile(const char* path, const RelationGraph& graph);
// Writes the picture that `render` makes in the format the path names.
FileWriteResult WritePictureFile(const char* path,
                                 const std::function<std::string(PictureFormat)>& render);
