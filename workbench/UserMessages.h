// The messages between the workbench dialogs and the main view.
//
// A message is a number (1025 to 1032) with two integer arguments, carried
// by a UserMessageEvent. It is always posted: the receiver handles it from
// the event loop after the sender's own handler has returned, and messages
// are handled in the order in which they were posted, also inside the
// nested loops of modal dialogs. Receivers bind the event type
// EVT_USER_MESSAGE with the message number as the event id:
//
//   Bind(EVT_USER_MESSAGE, &NorekView::OnApply, this, UM_APPLY);
//
// A message posted to a window that is destroyed before it is handled is
// dropped with the window's pending events.
#pragma once

#include <wx/event.h>

enum UserMessage {
  UM_OPERAND_CHANGED = 1025,  // wParam: operand dialog id (0: operator dialog)
  UM_OPERAND_CLOSED = 1026,   // wParam: id of the closed operand dialog
  UM_APPLY = 1027,            // wParam: operator index 0-4; lParam: 1 to invert the filter
  UM_OPERATOR_CLOSED = 1028,  // the operator dialog closed
  UM_ENTRY_ADD = 1029,        // to an operand dialog: the entry dialog's Add
  UM_DB_CHANGED = 1030,       // a relation was saved or edited
  UM_SCRIPT_CLOSED = 1031,    // the script dialog closed
  UM_SCRIPT_RESULT = 1032,    // the script dialog has a result to show
};
static_assert(UM_OPERAND_CHANGED == 1025 && UM_SCRIPT_RESULT == 1032,
              "the messages are the protocol's numbers 1025 to 1032");

// One posted user message. It does not travel to parent windows: only the
// receiver it was posted to handles it.
class UserMessageEvent : public wxEvent {
 public:
  UserMessageEvent(int message, long wParam, long lParam);

  int Message() const { return GetId(); }
  long WParam() const { return wParam_; }
  long LParam() const { return lParam_; }

  wxEvent* Clone() const override { return new UserMessageEvent(*this); }

 private:
  long wParam_;
  long lParam_;
};

wxDECLARE_EVENT(EVT_USER_MESSAGE, UserMessageEvent);

// Queues `message` for `receiver`; it is handled after the current handler
// returns, after every message posted before it. `receiver` must not be null.
void PostUserMessage(wxEvtHandler& receiver, UserMessage message, long wParam = 0, long lParam = 0);
