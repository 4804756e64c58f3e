// The floating point that every answer relies on: each operation on doubles
// rounded to IEEE double precision, as on x86-64. Included by every module
// that works with doubles, so that a build that cannot give those results
// stops here instead of printing different answers.
#ifndef TOLVANE_IEEE_DOUBLE_H_
#define TOLVANE_IEEE_DOUBLE_H_

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<double>::is_iec559 &&
                  std::numeric_limits<double>::digits == 53,
              "Tolvane needs IEEE 754 double precision");

// An evaluation method other than 0 keeps intermediate results in more than
// double precision (the x87 unit of 32-bit x86 keeps 80 bits), and the
// answers then differ from x86-64's in their last bits and printed digits.
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error \
    "Tolvane needs doubles evaluated in double precision (FLT_EVAL_METHOD 0); on 32-bit x86 compile with -msse2 -mfpmath=sse"
#endif

#endif  // TOLVANE_IEEE_DOUBLE_H_
