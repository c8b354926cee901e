// NorekView: the one view of the main window and the hub of the workbench.
//
// A child window filling the frame's client area. It routes the menu
// commands (the frame hands every command to the view first), holds the
// database path, the database-changed flag and the settings record, and
// paints its background through a Canvas. The view does not own the
// document (DocumentLink), which outlives it.
#pragma once

#include <wx/window.h>

#include "DatabaseDocument.h"
#include "DocumentLink.h"
#include "Settings.h"
#include "String.h"

class NorekView : public wxWindow {
 public:
  NorekView(wxWindow* parent, DocumentLink& doc);

  // The first update, once, after the window has been created: logs the
  // start of the workbench, links the document, registers the built-in
  // relations, reads and reports the settings and applies the capacities
  // they name.
  void InitialUpdate();

  // The database path without extension ("" untitled), the unsaved-changes
  // flag and the commands on the whole database.
  DatabaseDocument database;
  Settings settings;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);
  void OnPurge(wxCommandEvent& event);
  void OnBalance(wxCommandEvent& event);
  void OnPurgeDuplicates(wxCommandEvent& event);
  void OnLogDatabase(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);
  void OnHelpIndex(wxCommandEvent& event);

  DocumentLink& doc_;
  bool firstPaint_ = true;
};
