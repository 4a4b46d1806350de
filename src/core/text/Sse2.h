#pragma once

// SSE2 is part of every x86-64 processor: the byte scans use it there and
// fall back to plain loops elsewhere.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KELVARO_SSE2 1
#endif
