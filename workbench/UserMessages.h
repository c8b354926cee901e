// The messages between the workbench dialogs and the main view.
//
// A message is a number (1025 to 1032) with two integer arguments, carried
// by a UserMessageEvent; UM_APPLY carries an ApplyRequest instead. It is
// always posted: the receiver handles it from the event loop after the
// sender's own handler has returned, and messages are handled in the order
// in which they were posted, also inside the nested loops of modal dialogs.
// Receivers bind the event type EVT_USER_MESSAGE with the message number as
// the event id:
//
//   Bind(EVT_USER_MESSAGE, [this](UserMessageEvent&) { OnOperatorClosed(); },
//        UM_OPERATOR_CLOSED);
//
// A message posted to a window that is destroyed before it is handled is
// dropped with the window's pending events.
#pragma once

#include <wx/event.h>

#include "OperatorModel.h"

enum UserMessage {
  UM_OPERAND_CHANGED = 1025,  // wParam: operand dialog id (0: operator dialog)
  UM_OPERAND_CLOSED = 1026,   // wParam: id of the closed operand dialog
  UM_APPLY = 1027,            // Apply(): the operator to apply (PostApply)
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
  // The message UM_APPLY asking for `request`.
  explicit UserMessageEvent(const ApplyRequest& request);

  int Message() const { return GetId(); }
  long WParam() const { return wParam_; }
  long LParam() const { return lParam_; }
  // What UM_APPLY asks for; the default request for any other message.
  const ApplyRequest& Apply() const { return apply_; }

  wxEvent* Clone() const override { return new UserMessageEvent(*this); }

 private:
  long wParam_ = 0;
  long lParam_ = 0;
  ApplyRequest apply_;
};

wxDECLARE_EVENT(EVT_USER_MESSAGE, UserMessageEvent);

// Queues `message` for `receiver`; it is handled after the current handler
// returns, after every message posted before it. `receiver` must not be null.
void PostUserMessage(wxEvtHandler& receiver, UserMessage message, long wParam = 0, long lParam = 0);
// Queues UM_APPLY asking for `request`, as PostUserMessage queues.
void PostApply(wxEvtHandler& receiver, const ApplyRequest& request);
