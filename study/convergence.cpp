// The convergence study, printed as the table that the README shows: for each mesh,
// the errors of the method and of rounding (study.h says how each is measured).
// With --data it prints every figure in full, one mesh a line, for docs/plot.sh.
#include "shown_digits.h"
#include "study.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// VALUE to DIGITS significant digits, as the table writes it: 417, 26.0, 0.00781,
// 3810, 1.5e-11. With TRAILING_ZEROS false, 50 and 12.5 rather than 50.00 and 12.50.
std::string cell(double value, int digits, bool trailing_zeros = true)
{
    constexpr std::size_t enough = 64; // for any double in these formats
    constexpr double ten = 10.0;
    char text[enough];
    if (value >= std::pow(ten, digits - 1)) { // no digit after the point: write the integer
        const double unit = std::pow(ten, std::floor(std::log10(value)) - digits + 1);
        std::snprintf(text, sizeof text, "%.0f", std::round(value / unit) * unit);
        return text;
    }
    std::snprintf(text, sizeof text, trailing_zeros ? "%#.*g" : "%.*g", digits, value);
    std::string s = text;
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return study::plain_exponent(s);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<study::Row> rows = study::rows();
    if (argc > 1 && std::strcmp(argv[1], "--data") == 0) {
        std::printf("# The convergence study: f = %g along the bar, P = %g at its end, L = %g.\n",
                    study::load, study::end_load, study::length);
        std::printf("# rounding digits as the pages show them: %s\n",
                    study::shown_rounding_digits() ? "yes" : "no");
        std::printf("# elements h midpoint_double midpoint_float nodal_double nodal_float "
                    "force_double energy_double condition\n");
        for (const study::Row& r : rows)
            std::printf("%d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", r.elements, r.h,
                        r.in_double.midpoint, r.in_float.midpoint, r.in_double.nodal,
                        r.in_float.nodal, r.in_double.force, r.in_double.energy, r.condition);
    } else {
        std::printf("| elements | midpoint error, double | midpoint error, float | nodal error, "
                    "double | nodal error, float | force error, double | energy error, double | "
                    "condition number of K_FF |\n");
        std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const study::Row& r : rows)
            std::printf("| %d | %s | %s | %s | %s | %s | %s | %s |\n", r.elements,
                        cell(r.in_double.midpoint, 4).c_str(), cell(r.in_float.midpoint, 3).c_str(),
                        cell(r.in_double.nodal, 2).c_str(), cell(r.in_float.nodal, 3).c_str(),
                        cell(r.in_double.force, 4, false).c_str(),
                        cell(r.in_double.energy, 4).c_str(), cell(r.condition, 3).c_str());
    }
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
