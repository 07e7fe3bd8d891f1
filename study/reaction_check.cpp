// Checks the exercise of the README's "The output": study::reaction(), which the
// learner writes in reaction.cpp, on three bars assembled element by element and
// solved as fem1d solves them, against the exact reaction -(P + f L), which balances
// the loads. It prints R on each bar and exits with 0 where every R is right; otherwise
// its last line says what to write.
//
//     cmake --build --preset default --target reaction && build/study/reaction
#include "reaction.h"
#include "study.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Bar {
    int elements;
    double load_along; // f, per unit length
};

// fem1d's own bar, the experiment's load along it, and the same on a finer mesh.
constexpr Bar bars[] = {
    {study::fewest, 0}, {study::fewest, study::load}, {4 * study::fewest, study::load}};

// VALUE with seven significant digits, as the pages give R.
std::string number(double value)
{
    constexpr int room = 32; // a sign, seven digits, a point and an exponent, and more
    char text[room];
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// What is off in R, or nothing where R is right within TOLERANCE.
std::string what_is_off(double r, double exact, double l0, double tolerance)
{
    const auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
    if (!std::isfinite(r))
        return "R is not a finite number: does reaction() divide by 0?";
    if (near(r, exact))
        return "";
    if (r == 0)
        return "reaction() in study/reaction.cpp returns 0: write R there, from node 0's balance "
               "of forces; x holds the solved nodal values, h the element length, load_along "
               "the load per unit length along the bar, and EA = 1";
    if (near(r, -exact))
        return "R has the wrong sign: it is the force of the support on the bar, which balances "
               "the loads, so it points against them";
    if (l0 != 0 && near(r, exact + l0))
        return "R is off by f h/2 = " + number(l0) +
               ", node 0's share of the load along the bar: subtract l0 = f h/2";
    if (l0 != 0 && near(r, exact + (2 * l0)))
        return "R is off by f h = " + number(2 * l0) + ": subtract l0 = f h/2, do not add it";
    if (l0 != 0 && near(r, exact - l0))
        return "R is off by -f h/2 = " + number(-l0) +
               ": l0 is f h/2, node 0's half of the first element's load";
    return "R is off by " + number(r - exact) +
           ": solve node 0's balance, row 0 of K times x = l0 + R, for R, with l0 = f h/2";
}

} // namespace

int main()
{
    std::string first_fault;
    for (const Bar& bar : bars) {
        const auto f = static_cast<float>(bar.load_along);
        const study::System<float> system = study::assemble<float>(bar.elements, f);
        const Eigen::VectorXf x = system.A.colPivHouseholderQr().solve(system.b);
        const double r = study::reaction(x, system.h, f);
        const double exact = -(study::end_load + (bar.load_along * study::length));
        const double l0 = bar.load_along * system.h / 2;
        // Rounding leaves R a few float spacings off; a wrong formula, far more.
        const double tolerance =
            1e-4 * (std::fabs(study::end_load) + std::fabs(bar.load_along * study::length));
        const std::string fault = what_is_off(r, exact, l0, tolerance);
        std::printf(
            "%d elements, f = %g along the bar: R = %s from the solved values, exact %s: %s\n",
            bar.elements, bar.load_along, number(r).c_str(), number(exact).c_str(),
            fault.empty() ? "right" : "wrong");
        if (!fault.empty() && first_fault.empty())
            first_fault = fault;
    }
    if (!first_fault.empty()) {
        std::printf("%s\n", first_fault.c_str());
        return 1;
    }
    std::printf("reaction() is right on every bar\n");
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
