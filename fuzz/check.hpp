// What every fuzz target uses: a check that stops the run with a message when a rule breaks.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(cond, what)                                                        \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: %s: %s\n", __FILE__, __LINE__, #cond, what); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
