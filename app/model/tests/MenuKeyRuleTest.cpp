// Which main-menu keys act from the other windows of the program.
#include <gtest/gtest.h>

#include "MenuKeyRule.h"

namespace {

TEST(MenuKeyRuleTest, TextFieldsKeepTheirKeysAndAnsweringDialogsKeepTheirStore) {
  using C = MenuKeyCommand;
  // Each row gives the command's kind, the window's two flags in the order the rule takes them,
  // and whether the key runs: TextEditing with text set does not run, and StoreChanging in a modal
  // window does not.
  const struct {
    C command;
    bool modal;
    bool text;
    bool runs;
  } cases[] = {
      {C::Other, false, false, true},         {C::Other, true, true, true},
      {C::TextEditing, false, false, true},   {C::TextEditing, true, false, true},
      {C::TextEditing, false, true, false},   {C::StoreChanging, false, true, true},
      {C::StoreChanging, true, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunsFromOtherWindow(c.command, {c.modal, c.text}), c.runs)
        << static_cast<int>(c.command) << c.modal << c.text;
}

}  // namespace
