// CpuClock: the CPU time spent since it was made by this process and by
// its children that have ended and been waited for (a layout's process),
// for reports of how long drawing a picture took.
#pragma once

#include <sys/resource.h>

class CpuClock {
 public:
  CpuClock() : start_(Now()) {}
  double Seconds() const { return Now() - start_; }

 private:
  static double Now() {
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
      rusage used{};
      getrusage(who, &used);
      total += Of(used.ru_utime) + Of(used.ru_stime);
    }
    return total;
  }
  static double Of(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

  double start_;
};
