// The one way engine code talks to the person at the keyboard.
//
// Message boxes, questions and file choices go through the current Prompter:
// the program installs one built on wxWidgets, the command line one on the
// console, tests a scripted fake. Every message box carries the caption
// "NorekDB". The Prompter is not owned by this module: whoever installs one
// keeps it alive until it is replaced.
#pragma once

#include "FoundationExport.h"
#include "String.h"

class NOREK_FOUNDATION_API Prompter {
 public:
  enum class Icon { Information, Error, Warning, Question };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
  enum class Reply { Ok, Cancel, Yes, No };

  // What a file dialog shows. `filter` has the form
  // "Text files (*.txt)|*.txt||"; `defaultExt` is ".txt" or ".ndb".
  struct FileChoice {
    bool forSaving = false;  // a save dialog confirms overwriting
    String title;            // empty: the platform's default caption
    String defaultExt;
    String fileName;  // proposed name, may be empty
    String filter;
  };

  virtual ~Prompter() = default;

  // Shows `text` with the icon and buttons; returns the button pressed.
  virtual Reply Message(const String& text, Icon icon, Buttons buttons = Buttons::Ok) = 0;

  // Lets the person choose a file; returns false when cancelled, else true
  // with the chosen path in `path`.
  virtual bool ChooseFile(const FileChoice& choice, String& path) = 0;
};

// The installed prompter. Before any is installed, a console prompter writes
// messages to standard error and answers every question with Cancel and
// every file choice as cancelled.
NOREK_FOUNDATION_API Prompter& prompter();

// Installs `p` (not owned); nullptr restores the console default.
NOREK_FOUNDATION_API void SetPrompter(Prompter* p);

// The filter of the file choices for text files.
constexpr const char* kTextFileFilter = "Text files (*.txt)|*.txt||";

// Lets the person choose a file through prompter() in a dialog titled
// `title`, proposing `name` (may be empty) with the extension `ext` and
// listing the files `filter` admits; false when the choice was cancelled.
NOREK_FOUNDATION_API bool ChooseFile(const char* title, bool forSaving, const char* ext,
                                     const String& name, const char* filter, String& path);
