// DocumentLink: what the main view needs of the document it shows.
//
// The document object lives in the application shell, which depends on the
// workbench and not the other way round; the view therefore reaches the
// document only through this interface. The document outlives the view.
#pragma once

#include "String.h"

class NorekView;

class DocumentLink {
 public:
  virtual ~DocumentLink() = default;
  // Gives the document a pointer back to the view that shows it.
  virtual void AttachView(NorekView* view) = 0;
  // Shows `title` (a database name, or "Untitled") as the document title.
  virtual void SetTitle(const String& title) = 0;
};
