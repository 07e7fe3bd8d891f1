// Prints the convergence study of tests/convergence.h as a table, one mesh a line, for
// docs/plot.sh to draw and tests/convergence_plot_test.sh to read the figure against.

#include "convergence.h"

#include <cstdio>

int main()
{
    std::printf("# The convergence study: f = %g along the bar, P = %g at its end.\n",
                convergence::load, bar::end_load);
    std::printf("# rounding digits as docs/convergence.svg shows them: %s\n",
                convergence::shown_rounding_digits ? "yes" : "no");
    std::printf("# elements h midpoint_double midpoint_float nodal_double nodal_float force_double "
                "energy_double condition\n");
    for (const convergence::Row& row : convergence::study())
        std::printf("%d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", row.elements, row.h,
                    row.in_double.midpoint, row.in_float.midpoint, row.in_double.nodal,
                    row.in_float.nodal, row.in_double.force, row.in_double.energy, row.condition);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
