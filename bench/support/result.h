#pragma once
// The last lines of every benchmark program: one per goal, in a form a script can read.
#include <cstdio>

namespace quorvane::bench {

inline void printResult(const char* name, double figure, double limit) {
    std::printf("RESULT %s: %.2f (goal <= %g)\n", name, figure, limit);
}

} // namespace quorvane::bench
