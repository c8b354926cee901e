/*
 * Shows an operand dialog's relation as a zoomable, pannable picture in a frame floating beside
 * that dialog. GraphWindow has its GraphPicture lay the relation out as PNG bytes and decodes them
 * into bitmap_; GraphCanvas paints that bitmap at the picture's zoom and pan and turns mouse and
 * key input into zooming, panning, fitting and word clicks. Zoom changes call SharpenSoon, and the
 * timer handler reloads the bitmap when Sharpen reports a change.
 */
#include "GraphWindow.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "CpuClock.h"
#include "GraphFile.h"
#include "HelpMgr.h"
#include "Log.h"
#include "MacroCommands.h"
#include "OperandDlg.h"
#include "Progress.h"
#include "Prompter.h"
#include "WorkbenchPresenter.h"
#include "WxText.h"

// The drawing area: paints the picture and takes the mouse and the keys.
class GraphCanvas : public wxWindow {
 public:
  // wxWANTS_CHARS lets the arrow keys and Escape reach OnKey instead of moving focus between
  // controls.
  GraphCanvas(GraphWindow& owner, wxWindow* parent)
      : wxWindow(parent, GraphWindow::idCanvas, wxDefaultPosition, wxSize(480, 360),
                 wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
        owner_(owner) {
    SetName("Graph");
    SetBackgroundColour(*wxWHITE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &GraphCanvas::OnPaint, this);
    Bind(wxEVT_MOUSEWHEEL, &GraphCanvas::OnWheel, this);
    Bind(wxEVT_LEFT_DOWN, &GraphCanvas::OnDown, this);
    Bind(wxEVT_MOTION, &GraphCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &GraphCanvas::OnUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
    Bind(wxEVT_KEY_DOWN, &GraphCanvas::OnKey, this);
    // Skip lets the default size handling go on; the pan is then clamped to the new client size.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      e.Skip();
      Picture().Clamp(Width(), Height());
    });
  }

  GraphPicture& Picture() { return owner_.picture_; }
  double Width() const { return GetClientSize().x; }
  double Height() const { return GetClientSize().y; }

  void ZoomBy(double factor) {
    // Buttons and keys zoom about the centre of the canvas, whereas the wheel zooms about the
    // pointer.
    Picture().ZoomAt(factor, Width() / 2, Height() / 2);
    Zoomed();
  }
  // After any change of the zoom.
  void Zoomed() {
    Picture().Clamp(Width(), Height());
    Refresh();
    owner_.SharpenSoon();
  }
  void Fit() {
    Picture().Fit(Width(), Height());
    Refresh();
    owner_.SharpenSoon();
  }
  // A click (no drag) at `at` selects the pairs of the word there.
  void Click(const wxPoint& at) {
    RelationGraph::End end;
    if (Picture().NodeAt(at.x, at.y, end)) owner_.dialog_.SelectPairsOf(Picture().TextOf(end));
  }

 private:
  void OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (!owner_.bitmap_.IsOk()) return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    gc->SetInterpolationQuality(wxINTERPOLATION_GOOD);
    const GraphPicture& p = Picture();
    // The bitmap is stretched to the picture's shown size and moved left and up by the pan, so
    // with panX 100 the canvas's left edge shows the bitmap from 100 pixels into its shown width.
    gc->DrawBitmap(owner_.bitmap_, -p.panX, -p.panY, p.ShownWidth(), p.ShownHeight());
  }

  void OnWheel(wxMouseEvent& e) {
    // A rotation above zero zooms in by 1.25 and any other zooms out by 0.8, whatever its size;
    // 0.8 undoes 1.25 exactly.
    const double factor = e.GetWheelRotation() > 0 ? 1.25 : 0.8;
    Picture().ZoomAt(factor, e.GetX(), e.GetY());
    Zoomed();
  }

  void OnDown(wxMouseEvent& e) {
    SetFocus();
    dragging_ = true;
    moved_ = false;
    from_ = last_ = e.GetPosition();
    // Capturing the mouse keeps motion and the release arriving while the pointer is outside the
    // canvas during a drag.
    if (!HasCapture()) CaptureMouse();
  }
  void OnMotion(wxMouseEvent& e) {
    if (!dragging_ || !e.LeftIsDown()) return;
    const wxPoint at = e.GetPosition();
    // A press becomes a drag once the pointer has moved more than 3 pixels in x and y together: 2
    // right and 2 down (4) starts panning, 1 and 1 (2) does not.
    if (std::abs(at.x - from_.x) + std::abs(at.y - from_.y) > 3) moved_ = true;
    if (!moved_) return;
    Picture().Pan(at.x - last_.x, at.y - last_.y, Width(), Height());
    last_ = at;
    Refresh();
  }
  void OnUp(wxMouseEvent& e) {
    if (HasCapture()) ReleaseMouse();
    // A release without a drag is a click; capture loss clears dragging_, so an interrupted drag
    // ends with no click.
    if (dragging_ && !moved_) Click(e.GetPosition());
    dragging_ = false;
  }

  void OnKey(wxKeyEvent& e) {
    constexpr int step = 40;
    switch (e.GetKeyCode()) {
      case '+':
      case '=':
      case WXK_NUMPAD_ADD:
        ZoomBy(1.25);
        break;
      case '-':
      case WXK_NUMPAD_SUBTRACT:
        ZoomBy(0.8);
        break;
      case '0':
      case 'F':
        Fit();
        break;
      case '1':
        Picture().zoom = 1;
        Zoomed();
        break;
      case WXK_LEFT:
        // An arrow key pans as a 40-pixel drag in the opposite direction would, so Left brings
        // into view what lies to the left.
        PanBy(step, 0);
        break;
      case WXK_RIGHT:
        PanBy(-step, 0);
        break;
      case WXK_UP:
        PanBy(0, step);
        break;
      case WXK_DOWN:
        PanBy(0, -step);
        break;
      case WXK_ESCAPE:
        owner_.Close();
        break;
      default:
        e.Skip();
    }
  }
  void PanBy(int dx, int dy) {
    Picture().Pan(dx, dy, Width(), Height());
    Refresh();
  }

  GraphWindow& owner_;
  bool dragging_ = false;
  bool moved_ = false;
  wxPoint from_, last_;
};

GraphWindow::GraphWindow(OperandDlg& dialog)
    : wxFrame(&dialog, wxID_ANY, "Graph: " + dialog.GetTitle(), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT),
      dialog_(dialog) {
  // The check means the PNG handler is registered only once, however many graph windows are
  // opened.
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  auto* panel = new wxPanel(this);
  canvas_ = new GraphCanvas(*this, panel);
  // A note longer than the room beside the buttons ends in "...", and shows
  // whole as the note's tip.
  note_ = new wxStaticText(panel, idNote, "", wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
  note_->SetName("Note");
  note_->SetMinSize(FromDIP(wxSize(60, -1)));

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    int id;
    const char* label;
  } labels[] = {{idZoomIn, "Zoom &in"},
                {idZoomOut, "Zoom &out"},
                {idFit, "&Fit"},
                {idSave, "&Save..."},
                {wxID_HELP, "&Help"}};
  for (const auto& b : labels) buttons->Add(new wxButton(panel, b.id, b.label), 0, wxRIGHT, 4);
  buttons->Add(note_, 1, wxALIGN_CENTRE_VERTICAL | wxLEFT, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  top->Add(canvas_, 1, wxEXPAND);
  panel->SetSizer(top);
  auto* frameSizer = new wxBoxSizer(wxVERTICAL);
  frameSizer->Add(panel, 1, wxEXPAND);
  // SetSizerAndFit sets the minimum size from the controls; SetSize then gives the starting size
  // in device-independent pixels.
  SetSizerAndFit(frameSizer);
  SetSize(FromDIP(wxSize(640, 480)));
  // Beside its dialog, where it covers neither the pairs nor the callouts'
  // side of the dialog more than the screen requires.
  const wxRect beside = dialog.GetScreenRect();
  // The frame's left edge goes 12 DIP right of the dialog, level with its top.
  Move(beside.GetRight() + FromDIP(12), beside.GetTop());

  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { canvas_->ZoomBy(1.25); }, idZoomIn);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { canvas_->ZoomBy(0.8); }, idZoomOut);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { canvas_->Fit(); }, idFit);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); }, idSave);
  Bind(
      wxEVT_BUTTON, [](wxCommandEvent&) { HelpMgr::Help("Graph"); }, wxID_HELP);
  sharpen_.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (!picture_.Sharpen()) return;
    LoadBitmap();
    canvas_->Refresh();
  });
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    e.Skip();
    // The first showing fits the picture to the canvas, whose client size is real only then;
    // fitted_ also tells Follow to fit later layouts.
    if (e.IsShown() && !fitted_) {
      fitted_ = true;
      canvas_->Fit();
    }
  });
}

// A false result from Follow means the drawing was cancelled and the window destroyed itself, so
// no pointer to it is returned.
GraphWindow* GraphWindow::Open(OperandDlg& dialog) {
  auto* window = new GraphWindow(dialog);
  return window->Follow() ? window : nullptr;
}

bool GraphWindow::Follow() {
  SetTitle("Graph: " + dialog_.GetTitle());
  bool changed = false;
  const CpuClock start;
  const BinaryRelation* relation = dialog_.model.Relation();
  try {
    ProgressScope progress("Drawing the graph of '" +
                           Abbreviated(relation ? relation->Name() : String()) + "'");
    changed = picture_.Follow(relation);
  } catch (const GraphvizError& e) {
    PrompterMessages().ShowMessage(String("The graph cannot be drawn: ") + e.what(),
                                   Prompter::Icon::Error);
    return true;
  } catch (const WorkCancelled&) {
    ReportCancelled("Graph");
    // Cancelling destroys the window; the false result tells Open not to hand it out.
    Destroy();
    return false;
  }
  if (!changed) return true;
  LoadBitmap();
  ShowNote();
  // Once shown, a new layout is fitted to the canvas; before the first showing, the show handler
  // fits it.
  if (fitted_) canvas_->Fit();
  canvas_->Refresh();
  logStream() << "Graph of " << picture_.Graph().arrows.size() << " arrows laid out with "
              << picture_.Engine() << " and drawn in " << start.Seconds()
              << " s of CPU (the layout's process included)\n";
  return true;
}

void GraphWindow::LoadBitmap() {
  const std::string& png = picture_.Png();
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  // A PNG that fails to decode leaves an invalid bitmap, which OnPaint shows as a blank white
  // canvas.
  bitmap_ = image.IsOk() ? wxBitmap(image) : wxBitmap();
}

void GraphWindow::ShowNote() {
  const RelationGraph& g = picture_.Graph();
  const String note = g.Note();
  const auto counted = [](std::size_t n, const char* what) {
    // Plural by count: 1 gives "1 word", while 0 and 2 give "0 words" and "2 words".
    return wxString::Format("%zu %s%s", n, what, n == 1 ? "" : "s");
  };
  wxString text = counted(g.words.size(), "word");
  // The group count appears only when there are groups, as in "5 words, 2 groups, 7 arrows".
  if (!g.groups.empty()) text += ", " + counted(g.groups.size(), "group");
  text += ", " + counted(g.arrows.size(), "arrow");
  // A note from the graph replaces the counts; the tooltip holds the full label, since the static
  // text may cut it with an ellipsis.
  note_->SetLabel(note.Length() != 0 ? ToWxString(note) : text);
  note_->SetToolTip(note_->GetLabel());
  Layout();
}

bool GraphWindow::SaveTo(const wxString& path) {
  const String file = ToNorekString(path);
  const FileWriteResult written =
      WritePictureFile(file, [this](PictureFormat format) { return picture_.Picture(format); });
  if (written) {
    logStream() << "Graph written to '" << file << "'\n";
    return true;
  }
  PrompterMessages().ShowMessage("cannot write graph '" + file + "': " + written.reason,
                                 Prompter::Icon::Error);
  return false;
}

void GraphWindow::OnSave() {
  wxFileDialog choose(this, "Save graph", "", "graph.svg",
                      "SVG picture (*.svg)|*.svg|PNG picture (*.png)|*.png|DOT graph (*.dot)|*.dot",
                      wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (choose.ShowModal() != wxID_OK) return;
  wxString path = choose.GetPath();
  PictureFormat format;
  // A name without a known picture extension gets the chosen filter's extension, with the index
  // clamped to the three entries: "graph" with the PNG filter becomes "graph.png".
  if (!PictureFormatOf(path.utf8_string(), format)) {
    static const char* const extensions[] = {".svg", ".png", ".dot"};
    path += extensions[std::clamp(choose.GetFilterIndex(), 0, 2)];
  }
  SaveTo(path);
}

// Acts as a mouse click without a drag would at that canvas point, selecting the pairs of the word
// there.
void GraphWindow::ClickAt(const wxPoint& at) { canvas_->Click(at); }
