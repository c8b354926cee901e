// MessageBoxIcons: icons for the toolkit's message boxes.
//
// GTK 3 message boxes show no icon of their own, so a result, a failure and
// a question look alike. While an object of this class lives, every message
// box that is shown gets the icon of its kind from the icon theme
// ("dialog-information", "dialog-warning", "dialog-question",
// "dialog-error"). Objects are scoped to one box being shown; they must be
// made and destroyed on the user-interface thread.
#pragma once

class MessageBoxIcons {
 public:
  MessageBoxIcons();
  ~MessageBoxIcons();
  MessageBoxIcons(const MessageBoxIcons&) = delete;
  MessageBoxIcons& operator=(const MessageBoxIcons&) = delete;

 private:
  unsigned signal_;     // the "show" signal of every widget
  unsigned long hook_;  // the emission hook on it
};
