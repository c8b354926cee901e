/*
 * Holds the one installed Prompter, with a standard-error prompter as the fallback when none is
 * set. The free ChooseFile packs its arguments into a FileChoice and passes them to whichever
 * prompter is current.
 */
#include "Prompter.h"

#include <iostream>

namespace {

// The fallback: no display, no keyboard. Shows text on standard error.
class StderrPrompter : public Prompter {
 public:
  Reply Message(const String& text, Icon, Buttons buttons) override {
    std::cerr << static_cast<const char*>(text) << '\n';
    // With no one to answer, a message offering only Ok counts as accepted, and any other set of
    // buttons is answered with Cancel.
    return buttons == Buttons::Ok ? Reply::Ok : Reply::Cancel;
  }
  bool ChooseFile(const FileChoice&, String&) override { return false; }
};

Prompter* installed = nullptr;

}  // namespace

Prompter& prompter() {
  static StderrPrompter fallback;
  return installed ? *installed : fallback;
}

void SetPrompter(Prompter* p) { installed = p; }

bool ChooseFile(const char* title, bool forSaving, const char* ext, const String& name,
                const char* filter, String& path) {
  Prompter::FileChoice choice;
  choice.title = title;
  choice.forSaving = forSaving;
  choice.defaultExt = ext;
  choice.fileName = name;
  choice.filter = filter;
  return prompter().ChooseFile(choice, path);
}
