// List<T>: copy-on-write singly linked list.
//
// Copies of a list share one anchor (List<T>::Anch) that counts the lists
// using it; the elements are copied only when a shared list is about to
// change (Detach). Elements hold their T by value (Elem) or through an owned
// pointer (ElemH); both kinds may be mixed in one list and keep their kind
// through a copy. Misuse (reading past the end, changing through a cursor
// without an element) writes "Error: <message>" to standard error and throws
// List<T>::Error; the list is unchanged when that happens.
//
// Printing a list writes each element with `os << value`, so every element
// type needs a stream operator.
#pragma once

#include <iostream>
#include <memory>
#include <ostream>

#include "FoundationExport.h"

// Base of everything that can be linked into a list chain. Owned by the
// chain it is linked into and destroyed through the virtual destructor.
struct ElemB {
  ElemB* next = nullptr;  // following element, null at the end

  ElemB() = default;
  ElemB(const ElemB&) = delete;
  ElemB& operator=(const ElemB&) = delete;
  virtual ~ElemB() = 0;
  // True for elements that hold their value through an owned pointer.
  virtual bool IsHolder() const { return false; }
};

inline ElemB::~ElemB() = default;

// Where Detach announces that a shared list is copied; std::cout unless a
// program replaces it (a console program keeps its output clean by pointing
// it elsewhere). Null silences the notice. Not owned.
NOREK_FOUNDATION_API std::ostream*& listCopyNotice();

// Makes the copy of an object held by pointer when a shared list is
// detached. Copy-constructs by default; a polymorphic element family
// overloads it (a non-template overload for its base) to clone the object.
template <class T>
T* CopyHeld(const T& value) {
  return new T(value);
}

template <class T>
class List {
 public:
  // Thrown after the message was written to standard error; carries no data.
  struct Error {};

  // Shared head of the chain: `next` is the first element, `refs` the number
  // of lists using it. Destroying it destroys every element, first to last.
  struct Anch : ElemB {
    int refs = 1;
    ~Anch() override {
      ElemB* e = next;
      while (e != nullptr) {
        ElemB* following = e->next;
        delete e;
        e = following;
      }
    }
  };

  // Element holding its value itself.
  struct Elem : ElemB {
    T val;
    explicit Elem(const T& v) : val(v) {}
  };

  // Element owning its value through `ptr` (may be null).
  struct ElemH : ElemB {
    T* ptr;
    explicit ElemH(T* p) : ptr(p) {}
    ~ElemH() override { delete ptr; }
    bool IsHolder() const override { return true; }
  };

  // Cursor over a list. `prev` is the element before `cur` (the anchor
  // before the first element); `cur` is null past the end. A cursor that
  // changes the list must be made after Detach(); a cursor for reading may be
  // made on a shared list. Changing the list through another cursor or
  // through the list invalidates it.
  struct Iter {
    ElemB* cur;
    ElemB* prev;

    // Starts at the first element of `list`.
    explicit Iter(const List& list) : cur(list.anch->next), prev(list.anch) {}

    bool AtEnd() const { return cur == nullptr; }
    // Moves to the following element; nothing at the end.
    void Next() {
      if (cur != nullptr) {
        prev = cur;
        cur = cur->next;
      }
    }
    // The current value; "Iterator is outside list" past the end.
    T& Get() const { return ValueOf(cur); }
    // Links a copy of `v` (an Elem) before `cur`; `cur` stays. Appends at the
    // end.
    void InsertBefore(const T& v) {
      if (prev == nullptr) Raise(Fault::InsertBesideMissing);
      Link(new Elem(v));
    }
    // Links an ElemH owning `p` before `cur`; `cur` stays. The list owns `p`
    // from the call on, also when the insertion is refused.
    void InsertBefore(T* p) {
      std::unique_ptr<T> owned(p);
      if (prev == nullptr) Raise(Fault::InsertBesideMissing);
      Link(new ElemH(owned.get()));
      owned.release();
    }
    // Puts an Elem holding a copy of `v` in the place of `cur`, which is
    // destroyed; `cur` becomes the new element.
    void Replace(const T& v) {
      if (cur == nullptr || prev == nullptr) Raise(Fault::ReplaceMissing);
      ElemB* e = new Elem(v);
      e->next = cur->next;
      prev->next = e;
      delete cur;
      cur = e;
    }
    // Unlinks and destroys `cur`; the cursor then stands on the element that
    // followed it (`prev` unchanged).
    void Remove() {
      if (cur == nullptr || prev == nullptr) Raise(Fault::RemoveMissing);
      ElemB* following = cur->next;
      prev->next = following;
      delete cur;
      cur = following;
    }

   private:
    void Link(ElemB* e) {
      e->next = cur;
      prev->next = e;
      prev = e;
    }
  };

  List() : anch(new Anch) {}
  List(const List& other) : anch(other.anch) { ++anch->refs; }
  virtual ~List() { Release(); }

  // Shares `other`'s anchor; nothing happens when both already share one.
  virtual List& operator=(const List& other) {
    if (anch != other.anch) {
      Release();
      anch = other.anch;
      ++anch->refs;
    }
    return *this;
  }

  // Makes the anchor private before a change: when it is shared, announces
  // the copy (listCopyNotice) and copies every element, keeping its kind.
  List& Detach() {
    if (anch->refs == 1) return *this;
    if (std::ostream* notice = listCopyNotice()) {
      *notice << "List will be copied on non-const operation\n";
    }
    auto fresh = std::make_unique<Anch>();
    ElemB* tail = fresh.get();
    for (ElemB* e = anch->next; e != nullptr; e = e->next) {
      tail->next = CopyOf(e);
      tail = tail->next;
    }
    --anch->refs;
    anch = fresh.release();
    return *this;
  }

  // Detaches, then puts an ElemH owning `p` in front; returns `p`. The list
  // owns `p` from the call on.
  T* Prepend(T* p) {
    std::unique_ptr<T> owned(p);
    Detach();
    ElemB* e = new ElemH(owned.get());
    owned.release();
    e->next = anch->next;
    anch->next = e;
    return p;
  }

  // The value at position `i` (from 0); "Index <i> is outside list" when
  // there is none.
  T& At(int i) const {
    ElemB* e = anch->next;
    for (int k = 0; e != nullptr && k < i; ++k) e = e->next;
    if (i < 0 || e == nullptr) Raise(Fault::IndexOutside, i);
    return ValueOf(e);
  }

  bool IsEmpty() const { return anch->next == nullptr; }

  // "Default printing of list", then one line " - elem #<n>: <value>" per
  // element, then an empty line.
  virtual void Print(std::ostream& os) const {
    os << "Default printing of list\n";
    int n = 0;
    for (ElemB* e = anch->next; e != nullptr; e = e->next) {
      os << " - elem #" << n++ << ": " << ValueOf(e) << '\n';
    }
    os << '\n';
  }

 protected:
  Anch* anch;  // never null

 private:
  // What a refused list operation met.
  enum class Fault {
    IndexOutside,         // At: no element at the index
    IteratorOutside,      // a cursor or element that is not in the list
    RemoveMissing,        // Remove without a current element
    InsertBesideMissing,  // InsertBefore without an element to insert beside
    ReplaceMissing,       // Replace without a current element
  };

  // Writes the message of `fault` to standard error and throws Error.
  [[noreturn]] static void Raise(Fault fault, int index = 0) {
    std::cerr << "Error: ";
    switch (fault) {
      case Fault::IndexOutside:
        std::cerr << "Index " << index << " is outside list";
        break;
      case Fault::IteratorOutside:
        std::cerr << "Iterator is outside list";
        break;
      case Fault::RemoveMissing:
        std::cerr << "Tried remove non-existing element";
        break;
      case Fault::InsertBesideMissing:
        std::cerr << "Tried insert before/after non-existing element";
        break;
      case Fault::ReplaceMissing:
        std::cerr << "Tried replace non-existing element";
        break;
    }
    std::cerr << '\n';
    throw Error{};
  }

  // The value of an element of this list's kinds; "Iterator is outside list"
  // for null, for a holder without an object and for a foreign element.
  static T& ValueOf(ElemB* e) {
    if (e != nullptr) {
      if (e->IsHolder()) {
        auto* h = dynamic_cast<ElemH*>(e);
        if (h != nullptr && h->ptr != nullptr) return *h->ptr;
      } else if (auto* v = dynamic_cast<Elem*>(e)) {
        return v->val;
      }
    }
    Raise(Fault::IteratorOutside);
  }

  // A new element of the same kind as `e` holding a copy of its value.
  static ElemB* CopyOf(ElemB* e) {
    if (e->IsHolder()) {
      auto* h = dynamic_cast<ElemH*>(e);
      if (h == nullptr) Raise(Fault::IteratorOutside);
      std::unique_ptr<T> copy(h->ptr != nullptr ? CopyHeld(*h->ptr) : nullptr);
      ElemB* result = new ElemH(copy.get());
      copy.release();
      return result;
    }
    auto* v = dynamic_cast<Elem*>(e);
    if (v == nullptr) Raise(Fault::IteratorOutside);
    return new Elem(v->val);
  }

  void Release() {
    if (--anch->refs == 0) delete anch;
  }
};
