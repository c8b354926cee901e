#include "BuiltinLinks.h"

#include "BuiltinRelation.h"

namespace {

// The registered built-in of type B named `name`; null before the
// built-ins are registered.
template <class B>
B* Builtin(const char* name) {
  return dynamic_cast<B*>(FindAbstract(name));
}

}  // namespace

void LinkEntryDialog(EntryDialog& d) {
  if (auto* e = Builtin<entry>("entry")) e->dialog = &d;
}

void UnlinkEntryDialog(const EntryDialog& d) {
  if (auto* e = Builtin<entry>("entry"); e && e->dialog == &d) e->dialog = nullptr;
}

void LinkCheckDialog(CheckDialog& d) {
  if (auto* c = Builtin<check>("check")) c->dialog = &d;
}

void UnlinkCheckDialog(const CheckDialog& d) {
  if (auto* c = Builtin<check>("check"); c && c->dialog == &d) c->dialog = nullptr;
}
