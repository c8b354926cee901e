/*
 * Wraps one registered built-in as an Exec that reads its name, kind and count from that built-in;
 * Compo also owns a cloned generator, and FindAbstract looks a built-in up in the registry by
 * name.
 */
#include "Abstr.h"

#include "Abstract.h"
#include "Environment.h"
#include "IterA.h"

Abstr::Abstr(Abstract* builtIn) : abstract(builtIn) { name = NextTempToken(); }

String Abstr::Name() const { return abstract->name; }

int Abstr::Kind() const { return abstract->eval; }

int Abstr::Count() const { return abstract->Cardinality(); }

std::unique_ptr<IterN> Abstr::NewIter() const { return std::make_unique<IterA>(*this); }

std::unique_ptr<Exec> Abstr::Clone() const { return std::unique_ptr<Exec>(new Abstr(*this)); }

Compo::Compo(const Exec& left, const Abstr& right) : Abstr(right), generator(left.Clone()) {}

std::unique_ptr<IterN> Compo::NewIter() const { return std::make_unique<IterK>(*this); }

std::unique_ptr<Exec> Compo::Clone() const {
  auto copy = std::make_unique<Compo>(*generator, *this);
  // The constructor copied this object's name token, so the clone is given a fresh one.
  copy->name = NextTempToken();
  return copy;
}

Abstract* FindAbstract(const String& name) {
  for (List<Abstract>::Iter it(registry); !it.AtEnd(); it.Next()) {
    if (it.Get().name == name) return &it.Get();
  }
  return nullptr;
}
