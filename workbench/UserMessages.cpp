/*
 * Builds user message events on the heap and queues them. QueueEvent takes ownership, so the
 * sender never deletes them.
 */
#include "UserMessages.h"

wxDEFINE_EVENT(EVT_USER_MESSAGE, UserMessageEvent);

UserMessageEvent::UserMessageEvent(int message, long wParam, long lParam)
    : wxEvent(message, EVT_USER_MESSAGE), wParam_(wParam), lParam_(lParam) {}

// wParam and lParam stay 0 for UM_APPLY.
UserMessageEvent::UserMessageEvent(const ApplyRequest& request)
    : wxEvent(UM_APPLY, EVT_USER_MESSAGE), apply_(request) {}

void PostUserMessage(wxEvtHandler& receiver, UserMessage message, long wParam, long lParam) {
  receiver.QueueEvent(new UserMessageEvent(message, wParam, lParam));
}

void PostApply(wxEvtHandler& receiver, const ApplyRequest& request) {
  receiver.QueueEvent(new UserMessageEvent(request));
}
