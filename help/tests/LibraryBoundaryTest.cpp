// One copy of the foundation across the Manulet boundary: the program and
// the help library must reach the same prompter (and the same String code),
// whatever the order in which they were linked.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "HelpMgr.h"
#include "Prompter.h"
#include "ScriptedPrompter.h"

namespace {

// The file that holds the code at `address`.
std::string FileHolding(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) != 0 && info.dli_fname ? info.dli_fname : "";
}

TEST(LibraryBoundary, ProgramAndManuletResolveOneFoundation) {
  // What a lookup that starts at Manulet finds: its own copy first, if it
  // carried one.
  void* manulet = dlopen(FileHolding(reinterpret_cast<void*>(&HelpMgr::SetFile)).c_str(),
                         RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(manulet, nullptr) << dlerror();
  void* manuletPrompter = dlsym(manulet, "_Z8prompterv");
  dlclose(manulet);
  ASSERT_NE(manuletPrompter, nullptr) << "Manulet no longer reaches prompter()";
  EXPECT_EQ(manuletPrompter, reinterpret_cast<void*>(&prompter));
  const std::string holder = FileHolding(reinterpret_cast<void*>(&prompter));
  EXPECT_EQ(holder, FileHolding(reinterpret_cast<void*>(&SetPrompter)));
  EXPECT_NE(holder.find("libfoundation"), std::string::npos) << holder;
}

TEST(LibraryBoundary, ManuletShowsItsMessagesThroughTheProgramsPrompter) {
  ScriptedPrompter prompts;
  SetPrompter(&prompts);
  HelpMgr::SetFile("no_such_help_file.hlp");
  HelpMgr::Help("Index");
  SetPrompter(nullptr);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_NE(prompts.shown[0].text.find("'no_such_help_file.hlp'"), std::string::npos);
}

}  // namespace
