// GraphWindow: the window "Graph: <operand dialog's title>" that draws the
// relation of one operand dialog as a directed graph.
//
// A thin frame over a GraphPicture: it paints the picture's PNG image at the
// picture's zoom and pan, turns wheel, keys and drags into zoom and pan,
// and a click on a node into the selection of that word's pairs in the
// dialog. The dialog tells it when its relation, rows or title changed
// (Follow) and closes it when it closes itself.
//
// A layout runs under the commands' progress report: the program's progress
// dialog shows when it takes long, and its Cancel stops it. A cancelled
// first drawing opens no window; a cancelled redrawing closes the window,
// whose picture would no longer be the dialog's relation.
//
// Lifetime: a child of its operand dialog, so it is destroyed with it at
// the latest; the dialog holds only a weak reference.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "GraphPicture.h"

class OperandDlg;
class wxStaticText;
class GraphCanvas;

class GraphWindow : public wxFrame {
 public:
  enum : int { idZoomIn = 1101, idZoomOut, idFit, idSave, idCanvas, idNote };

  // The graph window of `dialog`, its relation drawn, not yet shown; null
  // when the person cancelled the drawing.
  static GraphWindow* Open(OperandDlg& dialog);

  // Draws the dialog's relation again when it changed, and takes its title.
  // False when the person cancelled the drawing: the window is destroyed.
  bool Follow();
  // Writes the picture to `path`, its format chosen by the extension;
  // reports a failure to the person and answers false.
  bool SaveTo(const wxString& path);

  const GraphPicture& Picture() const { return picture_; }
  // Clicks the canvas at window point (x, y), as a person would.
  void ClickAt(const wxPoint& at);

 private:
  friend class GraphCanvas;

  explicit GraphWindow(OperandDlg& dialog);

  void OnSave();
  void ShowNote();
  // Turns the picture's PNG into the bitmap painted.
  void LoadBitmap();
  // Renders the picture sharper a moment after the zoom stopped changing.
  void SharpenSoon() { sharpen_.StartOnce(250); }

  OperandDlg& dialog_;
  GraphPicture picture_;
  wxBitmap bitmap_;
  GraphCanvas* canvas_;
  wxStaticText* note_;
  bool fitted_ = false;  // the first picture is fitted to the window
  wxTimer sharpen_;
};
