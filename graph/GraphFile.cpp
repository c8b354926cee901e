#include "GraphFile.h"

#include <string>

#include "GraphDrawing.h"

FileWriteResult WriteGraphFile(const char* path, const RelationGraph& graph) {
  PictureFormat format;
  if (!PictureFormatOf(path, format))
    return {false, "the name ends in none of .svg, .png, .dot", {}};
  std::string picture;
  try {
    GraphDrawing drawing(graph);
    picture = drawing.Render(format);
  } catch (const GraphvizError& e) {
    return {false, e.what(), {}};
  }
  return WriteFileSafely(path, [&picture](std::ostream& out) {
    out.write(picture.data(), static_cast<std::streamsize>(picture.size()));
  });
}
