// The convergence study as the method tests check it, computed once for all of them.
// Under an emulator it stops earlier (tests/method_test.cmake).
#ifndef FEM1D_TESTS_CHECKED_STUDY_H
#define FEM1D_TESTS_CHECKED_STUDY_H

#include "shown_digits.h"
#include "study.h"

#include <vector>

inline const std::vector<study::Row>& checked_study()
{
#ifdef FEM1D_STUDY_MOST
    static const std::vector<study::Row> rows = study::rows(FEM1D_STUDY_MOST);
#else
    static const std::vector<study::Row> rows = study::rows();
#endif
    return rows;
}

// On every platform, float's rounding error at the nodes is below the error of the
// method between them up to `rounding_below_up_to` elements and above it from
// `rounding_above_from` on; past `refining_stops_paying` elements refining makes float's
// midpoint error larger, not smaller.
constexpr int rounding_below_up_to = 24;
constexpr int rounding_above_from = 192;
constexpr int refining_stops_paying = 96;

// The first mesh of ROWS from which float's rounding at the nodes exceeds the error of
// the method between them on every finer mesh too, or 0 where none does.
inline int float_rounding_overtakes(const std::vector<study::Row>& rows)
{
    int from = 0;
    for (const study::Row& row : rows) {
        if (row.in_float.nodal <= row.in_double.midpoint)
            from = 0;
        else if (from == 0)
            from = row.elements;
    }
    return from;
}

#endif
