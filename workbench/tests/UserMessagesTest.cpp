/*
 * Tests the delivery of posted user messages. A Receiver binds every message from
 * UM_OPERAND_CHANGED to UM_SCRIPT_RESULT and records each event it handles. The tests check four
 * things: posting handles nothing at once, delivery follows posting order, a message posted from
 * inside a handler comes after those already queued, and deleting a receiver leaves none of its
 * messages pending.
 */
#include <gtest/gtest.h>
#include <wx/app.h>

#include <vector>

#include "UserMessages.h"

namespace {

struct Received {
  int message;
  long wParam;
  ApplyRequest apply;
};

// Records every message it handles; the message UM_APPLY also posts
// UM_DB_CHANGED to itself and notes when its handler returns.
class Receiver : public wxEvtHandler {
 public:
  Receiver() {
    for (int m = UM_OPERAND_CHANGED; m <= UM_SCRIPT_RESULT; ++m)
      Bind(EVT_USER_MESSAGE, &Receiver::OnMessage, this, m);
  }
  void OnMessage(UserMessageEvent& e) {
    received.push_back({e.Message(), e.WParam(), e.Apply()});
    if (e.Message() == UM_APPLY) {
      PostUserMessage(*this, UM_DB_CHANGED);
      // If the post above had run the handler at once, UM_DB_CHANGED would already be the last
      // entry, so finding UM_APPLY still last shows that the post only queued it.
      applyReturnedBeforeRepost = received.back().message == UM_APPLY;
    }
  }
  std::vector<Received> received;
  bool applyReturnedBeforeRepost = false;
};

TEST(UserMessagesTest, PostedMessagesWaitAndArriveInPostingOrder) {
  Receiver r;
  PostUserMessage(r, UM_OPERAND_CLOSED, 3);
  PostApply(r, {Operator::DoubleComposition, true});
  PostUserMessage(r, UM_OPERAND_CHANGED, 2);
  EXPECT_TRUE(r.received.empty()) << "posting handles nothing at once";
  // UM_DB_CHANGED is queued while UM_APPLY is handled in the first pass, so a second pass gives it
  // its turn.
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessPendingEvents();
  ASSERT_EQ(r.received.size(), 4u);
  EXPECT_EQ(r.received[0].message, UM_OPERAND_CLOSED);
  EXPECT_EQ(r.received[0].wParam, 3);
  EXPECT_EQ(r.received[1].message, UM_APPLY);
  EXPECT_EQ(r.received[1].apply.op, Operator::DoubleComposition);
  EXPECT_TRUE(r.received[1].apply.invertFilter);
  EXPECT_EQ(r.received[2].message, UM_OPERAND_CHANGED);
  EXPECT_EQ(r.received[3].message, UM_DB_CHANGED) << "posted from a handler: after the others";
  EXPECT_TRUE(r.applyReturnedBeforeRepost);
}

TEST(UserMessagesTest, MessagesOfADestroyedReceiverAreDropped) {
  // Empties the queue left by earlier tests, so that the pending check below sees only this
  // receiver's message.
  wxTheApp->ProcessPendingEvents();
  ASSERT_FALSE(wxTheApp->HasPendingEvents());
  auto* r = new Receiver;
  PostApply(*r, {});
  ASSERT_TRUE(wxTheApp->HasPendingEvents());
  delete r;
  EXPECT_FALSE(wxTheApp->HasPendingEvents()) << "nothing is left to deliver to the receiver";
}

}  // namespace
