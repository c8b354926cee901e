// tarr<T>: fixed-capacity array with read, write and print hooks.
//
// Storage for `capacity` elements is allocated once (zeroed, see
// ZeroedBlock: its pages cost nothing until written) and replaced only by
// SetCapacity, or by growth when `growable` is on. T is a plain type whose
// all-zero bytes are its value made without arguments. Elements
// 0..count-1 are in use; 0 <= count <= capacity <= MaxCapacity() once grown.
// `full` records that an append met a full array; emptying the array
// (count = 0) and SetCapacity clear it. Appending to a full array throws
// DBError Capacity and keeps the elements; a growable array first doubles its
// storage (keeping the elements and their order) and throws DBError Capacity only
// at MaxCapacity(), std::bad_alloc when memory runs out. Derived arrays give the section
// name and the element format of a database file by overriding the hooks.
#pragma once

#include <climits>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string>

#include "DBError.h"
#include "WorkMeter.h"
#include "ZeroedBlock.h"

template <class T>
class tarr {
 public:
  int capacity;
  int count = 0;
  ZeroedBlock<T> items;
  bool full = false;
  // Off: the capacity is fixed. On: a full array grows on append.
  bool growable = false;

  // A negative capacity counts as 0.
  explicit tarr(int n) : capacity(n < 0 ? 0 : n), items(MakeZeroedBlock<T>(capacity)) {}
  tarr(const tarr&) = delete;
  tarr& operator=(const tarr&) = delete;
  virtual ~tarr() = default;

  // Name of the section this array reads and writes; empty here.
  virtual const char* Name() const { return ""; }
  // Reads one element into a shared static element and returns it; the
  // stream's state tells whether it was read. Reads nothing here and returns
  // a zero element.
  virtual T* ReadElem(std::istream& is) {
    (void)is;
    static T element{};
    element = T{};
    return &element;
  }
  // Writes one element in the file format; nothing here.
  virtual void WriteElem(std::ostream& os, const T& e) {
    (void)os;
    (void)e;
  }
  // Writes one element readably; nothing here.
  virtual void PrintElem(std::ostream& os, const T& e) {
    (void)os;
    (void)e;
  }

  // The most a growable array grows to; growth stops there.
  virtual int MaxCapacity() const { return INT_MAX; }

  // True when `more` further elements fit, after growing a growable array
  // that lacks room: its capacity doubles until they fit (starting from one
  // slot, stopping at MaxCapacity()), so a run of appends costs O(1) each,
  // amortised. Answers false, leaving the array as it was, when they cannot
  // fit; std::bad_alloc, when the larger storage cannot be had, leaves it as
  // it was too, and reaches the command, which reports the memory.
  bool MakeRoom(long long more = 1) {
    if (more <= static_cast<long long>(capacity) - count) return true;
    const long long needed = count + more;
    if (!growable || needed > MaxCapacity()) return false;
    long long n = capacity > 0 ? capacity : 1;
    while (n < needed) n *= 2;
    if (n > MaxCapacity()) n = MaxCapacity();
    Reallocate(static_cast<int>(n));
    return true;
  }

  // True when no further element can be stored: the array is full and
  // cannot grow (an allocation that would fail is not foreseen).
  bool AtLimit() const { return count >= capacity && (!growable || capacity >= MaxCapacity()); }

  // Stores `e` after the last element and returns true; when the array is
  // full and cannot grow, sets `full` and throws DBError Capacity.
  bool Append(const T& e) {
    if (!MakeRoom()) {
      full = true;
      throw DBError{DBErrorCode::Capacity};
    }
    items[count++] = e;
    return true;
  }

  // Element `i` when 0 <= i < count, else a zero element.
  T At(int i) const { return i >= 0 && i < count ? items[i] : T{}; }

  // Reads one section: a white-space-delimited word that must equal Name()
  // (false and nothing more read otherwise), then elements until one cannot
  // be read, each appended (DBError Capacity when full). An element read up to the
  // very end of the stream (no line end after it) still counts. The stream's
  // error state is cleared afterwards so the next section can be read.
  bool Read(std::istream& is) {
    std::string word;
    is >> word;
    if (word != Name()) return false;
    while (is.good()) {
      workMeter::Tick();
      T* e = ReadElem(is);
      if (is.fail()) break;
      Append(*e);
    }
    is.clear();
    return true;
  }

  // Moves the elements into new zeroed storage of `n` slots and clears
  // `full`; nothing changes when `n` < count.
  void SetCapacity(int n) {
    if (n < count) return;
    Reallocate(n);
    full = false;
  }

 private:
  // Moves the elements into new zeroed storage of `n` >= count slots.
  // Strong guarantee: std::bad_alloc leaves everything as it was.
  void Reallocate(int n) {
    // The number of elements to move is taken before the allocation and
    // bounded by `n`: the allocation may, as far as the compiler knows,
    // change `count`, and the copy must provably stay inside the `n` new
    // slots (callers guarantee count <= n, so nothing is left behind).
    const int moved = count < n ? count : n;
    ZeroedBlock<T> fresh = MakeZeroedBlock<T>(n);
    for (int i = 0; i < moved; ++i) fresh[i] = items[i];
    items = std::move(fresh);
    capacity = n;
  }
};
