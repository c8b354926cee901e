/*
 * Gets the picture's format from the path, has `render` make it and hands the bytes to the safe
 * writer; a GraphvizError becomes a failed result, not an exception.
 */
#include "GraphFile.h"

FileWriteResult WritePictureFile(const char* path,
                                 const std::function<std::string(PictureFormat)>& render) {
  PictureFormat format;
  if (!PictureFormatOf(path, format))
    return {false, "the name ends in none of .svg, .png, .dot", {}};
  std::string picture;
  try {
    picture = render(format);
  } catch (const GraphvizError& e) {
    return {false, e.what(), {}};
  }
  return WriteFileSafely(path, [&picture](std::ostream& out) {
    out.write(picture.data(), static_cast<std::streamsize>(picture.size()));
  });
}

FileWriteResult WriteGraphFile(const char* path, const RelationGraph& graph) {
  return WritePictureFile(path, [&graph](PictureFormat format) {
    // A fresh drawing each call; Render lays it out for SVG and PNG.
    GraphDrawing drawing(graph);
    return drawing.Render(format);
  });
}
