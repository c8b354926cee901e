/*
 * Prints each message as one "norek: " line, except information when quiet, and declines every
 * question and file choice.
 */
#include "ConsolePrompter.h"

Prompter::Reply ConsolePrompter::Message(const String& text, Icon icon, Buttons buttons) {
  if (!(quiet_ && icon == Icon::Information)) out_ << "norek: " << text << '\n';
  return buttons == Buttons::Ok ? Reply::Ok : Reply::Cancel;
}

bool ConsolePrompter::ChooseFile(const FileChoice&, String&) { return false; }
