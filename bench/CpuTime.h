#pragma once
// The calling thread's CPU time: what a frame costs the main thread, whatever else the machine runs.
#include <ctime>

namespace bench_cpu {

inline double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

}  // namespace bench_cpu
