// The figures and reasons that the README gives when it explains the method, computed
// again: the stored coefficients, why the system needs its support row and what a
// solve returns without it (the thresholds of rank() and solve() included), what the
// residual, the backward error and the condition number tell and the bound they give,
// what puts a residue in x(0), the support reaction and the size of the rounding
// errors. The system is fem1d's, the same floats, assembled by the study's element loop
// (study/study.cpp): row 0 replaced by u0 = 0, column 0 kept.
//
// Each figure is looked up in the README as the test formats it, so that a figure
// edited there fails here. What holds on every platform is checked everywhere; digits
// that the README gives for amd64 are checked where each float operation is rounded
// on its own, as on amd64.

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include "checked_study.h"
#include "source_tree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Eigen::MatrixXd;
using Eigen::MatrixXf;
using Eigen::VectorXd;
using Eigen::VectorXf;

constexpr int nodes = 4;
const float h = static_cast<float>(100.0 / (nodes - 1));
constexpr float end_load = -500.0F;
const double unit_roundoff = std::ldexp(1.0, -24); // float's u, half of FLT_EPSILON
constexpr double tolerance_factor = 1e-5; // the README's tolerance, times the largest value
constexpr int refined = 6;                // the elements of the README's refined mesh

// Each float operation is rounded on its own here, as on amd64: no fused multiply-add
// and no x87 extended precision, so the README's amd64 digits are this build's.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__FMA__)
constexpr bool amd64_digits = true;
#else
constexpr bool amd64_digits = false;
#endif

// arm64 fuses float operations and i386's x87 unit widens them: the README says where
// their solve of the singular system lands.
#if defined(__aarch64__) || defined(__i386__)
constexpr bool arm64_or_i386 = true;
#else
constexpr bool arm64_or_i386 = false;
#endif

std::string digits(const char* format, double value)
{
    constexpr std::size_t enough = 64; // for any double in any of these formats
    char text[enough];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// As digits(), with the exponent written as the README writes it, without a plus sign
// or leading zeros: 6e-9, -5.4e10.
std::string plain_exponent(const char* format, double value)
{
    std::string text = digits(format, value);
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::size_t start = e + 1;
    if (text[start] == '+')
        text.erase(start, 1);
    else if (text[start] == '-')
        ++start;
    while (start + 1 < text.size() && text[start] == '0')
        text.erase(start, 1);
    return text;
}

// The distance from a to b in units in the last place of b's float.
double ulps(double a, float b)
{
    const float spacing = std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
    return (a - static_cast<double>(b)) / static_cast<double>(spacing);
}

// The system, its solutions and the variants that the README compares them with.
struct System {
    MatrixXf K, A;
    VectorXf b, x;
    VectorXd exact; // the exact solution of the stored system: -500 i / (1/h)
    // Each computed once, since the figures below read them many times.
    VectorXf sliding;            // the solve without the support row
    VectorXf cholesky;           // A.llt(), which reads one triangle of A
    VectorXf unpivoted;          // Householder QR without pivoting
    VectorXd sigma;              // A's singular values, largest first
    double backward = 0;         // the normwise backward error of x
    double sliding_backward = 0; // and of the solve without the support row

    System()
    {
        const study::System<float> shipped = study::assemble<float>(nodes - 1);
        K = shipped.K;
        A = shipped.A;
        b = shipped.b;
        x = A.colPivHouseholderQr().solve(b);
        exact = VectorXd(nodes);
        for (int i = 0; i < nodes; ++i)
            exact(i) = static_cast<double>(end_load) * i / static_cast<double>(1 / h);
        sliding = K.colPivHouseholderQr().solve(b);
        cholesky = A.llt().solve(b);
        unpivoted = A.householderQr().solve(b);
        sigma = singular_values(A.cast<double>());
        backward = backward_error(A, x);
        sliding_backward = backward_error(K, sliding);
    }

    // ||b - M y|| / (||M|| ||y|| + ||b||), with the 2-norm of M, its largest singular
    // value, as in the condition number that the bound multiplies it by.
    [[nodiscard]] double backward_error(const MatrixXf& M, const VectorXf& y) const
    {
        return residual(M, y) /
               ((singular_values(M.cast<double>())(0) * y.cast<double>().norm()) + b.norm());
    }

    // The largest error of x1 to x3 relative to the exact solution of the stored system.
    [[nodiscard]] double largest_relative_error() const
    {
        double largest = 0;
        for (int i = 1; i < nodes; ++i)
            largest = std::max(largest, std::fabs(x(i) - exact(i)) / std::fabs(exact(i)));
        return largest;
    }

    // ||b - M y||, in double, so that no rounding of its own hides anything.
    [[nodiscard]] double residual(const MatrixXf& M, const VectorXf& y) const
    {
        return (b.cast<double>() - M.cast<double>() * y.cast<double>()).norm();
    }

    [[nodiscard]] double reaction() const { return (x(0) - x(1)) / h; }

    // The 2-norm condition number: the largest singular value over the smallest.
    static double condition(const MatrixXd& M)
    {
        const VectorXd sigma = singular_values(M);
        return sigma(0) / sigma(sigma.size() - 1);
    }

    // M's singular values, largest first: the square roots of the eigenvalues of
    // M^T M, found by Jacobi rotations, which zero its off-diagonal entries one by one.
    // Eigen's JacobiSVD would do, but added about 3.5 s to each compile of this file.
    static VectorXd singular_values(const MatrixXd& M)
    {
        MatrixXd S = M.transpose() * M;
        const Eigen::Index n = S.rows();
        constexpr int sweeps = 50; // far more than a small matrix needs
        for (int sweep = 0; sweep < sweeps; ++sweep)
            for (Eigen::Index p = 0; p < n; ++p)
                for (Eigen::Index q = p + 1; q < n; ++q) {
                    if (S(p, q) == 0)
                        continue;
                    const double theta = (S(q, q) - S(p, p)) / (2 * S(p, q));
                    const double t =
                        (theta >= 0 ? 1 : -1) / (std::fabs(theta) + std::hypot(theta, 1.0));
                    const double c = 1 / std::hypot(t, 1.0);
                    const Eigen::JacobiRotation<double> rotation(c, t * c);
                    S.applyOnTheLeft(p, q, rotation.adjoint());
                    S.applyOnTheRight(p, q, rotation);
                }
        VectorXd sigma = S.diagonal().cwiseMax(0.0).cwiseSqrt(); // K^T K may round below 0
        std::sort(sigma.data(), sigma.data() + n, [](double a, double b) { return a > b; });
        return sigma;
    }
};

const System& sys()
{
    static const System system;
    return system;
}

// fem1d's A, in double, solved for the right-hand side B.
VectorXd A_solve(const VectorXd& b)
{
    return sys().A.cast<double>().colPivHouseholderQr().solve(b);
}

// K's factorisation, which the solve without the support row uses.
const Eigen::ColPivHouseholderQR<MatrixXf>& sliding_qr()
{
    static const Eigen::ColPivHouseholderQR<MatrixXf> qr(sys().K);
    return qr;
}

// The least-squares solution of K u = b of least norm, in double. K's null space is the
// rigid shifts, so it is any least-squares solution less its mean: here the one with
// u0 = 0 for the loads projected onto K's range, which sum to 0.
VectorXd least_norm()
{
    VectorXd in_range = sys().b.cast<double>();
    in_range.array() -= in_range.mean();
    in_range(0) = 0; // row 0 of A, u0 = 0, in place of K's row 0, which the others imply
    VectorXd u = A_solve(in_range);
    u.array() -= u.mean();
    return u;
}

// K with balanced loads, 500 at node 0 and -500 at node 3: solutions exist, a family.
struct Balanced {
    VectorXf x;
    double relative_residual;
};

const Balanced& balanced()
{
    static const Balanced result = [] {
        VectorXf b(nodes);
        b << -end_load, 0, 0, end_load;
        const VectorXf x = sliding_qr().solve(b);
        const VectorXd r = b.cast<double>() - sys().K.cast<double>() * x.cast<double>();
        return Balanced {x, r.norm() / b.cast<double>().norm()};
    }();
    return result;
}

// fem1d's system with the README's load along the bar, 3 per unit length, on ELEMENTS
// elements, solved as fem1d solves it, and what the README reads off it.
struct Loaded {
    MatrixXf A; // the system as stored
    VectorXf b;
    float h;           // the element length as stored
    VectorXf u;        // the nodal values
    float share;       // each node's share of an element's load, f h/2
    float b_last;      // the last entry of b: the end load and the last node's share
    double reaction;   // node 0's own equation: (u0 - u1)/h less node 0's share
    double last_force; // the last element's force, (u_last - u_before)/h
};

Loaded loaded(int elements)
{
    const auto load = static_cast<float>(study::load);
    const study::System<float> bar = study::assemble<float>(elements, load);
    const VectorXf u = bar.A.colPivHouseholderQr().solve(bar.b);
    const float share = load * bar.h / 2;
    return {bar.A,
            bar.b,
            bar.h,
            u,
            share,
            bar.b(elements),
            ((u(0) - u(1)) / bar.h) - share,
            (u(elements) - u(elements - 1)) / bar.h};
}

constexpr int beyond = 16; // the elements of the mesh whose node 1 is off by more than κ ε
// The meshes that the README names besides the study's: around the fitted optimum, where
// float's midpoint error jumps from one to the next, the study's best, and one past 192
// where it is larger than at 384.
constexpr int around_optimum[] = {60, 64, 68};
constexpr int study_best = 96;
constexpr int past_192 = 196;
constexpr double percent = 100;

// Node 1's error relative to the exact solution of the stored system A u = b.
double node1_error(const MatrixXf& A, const VectorXf& b, const VectorXf& u)
{
    const double exact = A.cast<double>().colPivHouseholderQr().solve(b.cast<double>())(1);
    return std::fabs(u(1) - exact) / std::fabs(exact);
}

// K_FF's condition number on n elements in closed form: EA/h times the matrix with 2 on
// its diagonal, 1 in its last entry and -1 beside it has the eigenvalues
// 2 (1 - cos((2k - 1)π/(2n + 1))), k = 1 to n.
double closed_form_condition(int elements)
{
    const double pi = std::acos(-1.0);
    const double n = elements;
    return (1 - std::cos(((2 * n) - 1) * pi / ((2 * n) + 1))) / (1 - std::cos(pi / ((2 * n) + 1)));
}

// 4 (2n + 1)²/π², K_FF's condition number on n elements for large n.
double approximate_condition(int elements)
{
    const double pi = std::acos(-1.0);
    const double wavenumbers = (2 * static_cast<double>(elements)) + 1; // 2n + 1
    return 4 * wavenumbers * wavenumbers / (pi * pi);
}

// The float solve's errors under the study's load, on any mesh, the study's or not.
study::Errors float_errors(int elements) { return study::solve_in_float(elements); }

// The method's midpoint error times n², f L²/(8 EA), and the float nodal error at the
// study's finest mesh over n², the README's fit of rounding as c n².
double midpoint_coefficient()
{
    constexpr double eight = 8; // f h²/(8 EA), with h = L/n
    return study::load * study::length * study::length / eight;
}
double fitted_rounding()
{
    return float_errors(study::most).nodal / (double(study::most) * study::most);
}

// VALUE rounded to hundreds, as the README writes a growth: 3600, 14600.
std::string hundreds(double value)
{
    constexpr double hundred = 100;
    return digits("%.0f", std::round(value / hundred) * hundred);
}

// The study's meshes where float's nodal error exceeds the tolerance that fits fem1d's
// mesh, 1e-5 times the largest displacement: the first, and the first from which every
// finer mesh does.
struct Beyond {
    int first = 0, from = 0;
};
Beyond beyond_the_tolerance()
{
    const double tolerance = tolerance_factor * std::fabs(study::exact_u(study::length));
    Beyond result;
    for (int elements = study::fewest; elements <= study::most; elements *= 2) {
        const bool over = float_errors(elements).nodal > tolerance;
        if (over && result.first == 0)
            result.first = elements;
        if (over && result.from == 0)
            result.from = elements;
        if (!over)
            result.from = 0;
    }
    return result;
}

// How many ulps node i's value is off the exact one, to the nearest half.
std::string half_ulps_off(int i)
{
    return digits("%g", std::round(2 * std::fabs(ulps(sys().exact(i), sys().x(i)))) / 2);
}

// The README's prose as one line: each run of spaces and line breaks becomes one space,
// so that a sentence reads the same wherever it wraps. Its tables are left out: the
// convergence study's has a test of its own, and the table of platforms is read by the
// contract tests and CI.
std::string flat_readme()
{
    std::ifstream in(source_file("README.md"), std::ios::binary);
    std::string text;
    bool space = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('|', 0) == 0)
            continue;
        for (const char c : line + '\n') {
            if (c == ' ' || c == '\n' || c == '\r') {
                space = true;
                continue;
            }
            if (space && !text.empty())
                text += ' ';
            space = false;
            text += c;
        }
    }
    return text;
}

const std::string& readme()
{
    static const std::string text = flat_readme();
    return text;
}

// Whether the README holds FIGURE at AT as a number of its own, not as part of a
// longer one: 16.4 is not found in 116.4, 16.45 or -16.4.
bool number_at(const std::string& figure, std::size_t at)
{
    const std::string& text = readme();
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t end = at + figure.size();
    const char before = at > 0 ? text[at - 1] : ' ';
    const char after = end < text.size() ? text[end] : ' ';
    const char next = end + 1 < text.size() ? text[end + 1] : ' ';
    const bool starts = !is_digit(before) && before != '.' && (before != '-' || figure[0] == '-');
    const bool ends = !is_digit(after) && ((after != '.' && after != 'e') || !is_digit(next));
    return text.compare(at, figure.size(), figure) == 0 && starts && ends;
}

// How many times the README gives FIGURE as a number of its own.
std::size_t times_given(const std::string& figure)
{
    std::size_t count = 0;
    for (std::size_t at = readme().find(figure); at != std::string::npos;
         at = readme().find(figure, at + 1))
        count += number_at(figure, at) ? 1 : 0;
    return count;
}

// Whether the README gives FIGURE right after LEAD, the words that lead to it in its
// own sentence or table row, which the README holds once.
bool given_after(const std::string& lead, const std::string& figure, std::string* why)
{
    const std::size_t at = readme().find(lead);
    if (at == std::string::npos || readme().find(lead, at + 1) != std::string::npos) {
        *why = at == std::string::npos ? "the README has no \"" + lead + "\""
                                       : "the README has \"" + lead + "\" more than once";
        return false;
    }
    if (!number_at(figure, at + lead.size())) {
        *why = "the README gives \"" + lead + readme().substr(at + lead.size(), figure.size() + 4) +
               "\", not " + figure;
        return false;
    }
    return true;
}

TEST(Readme, IsRead)
{
    EXPECT_NE(times_given("fem1d"), 0U) << "no README at " << source_file("README.md");
}

// Whose digits a figure has: every build's, amd64's (each float operation rounded on its
// own), or those of the build that the study's table is for, where a solve's digits also
// follow the order in which Eigen's QR sums.
enum class Digits : std::uint8_t { any, amd64, study };

// Whether this build computes figures with DIGITS.
bool computes(Digits digits)
{
    return digits == Digits::any || (digits == Digits::amd64 && amd64_digits) ||
           (digits == Digits::study && study::shown_rounding_digits());
}

// One row per figure that the README gives: where, and how this build computes its text.
struct Figure {
    const char* name;
    Digits digits;
    std::vector<std::string> leads; // the words before each place that gives it
    std::function<std::string()> text;
};

const Figure figures[] = {
    // The stored coefficients and the exact solution of the stored system.
    {"HAsStored", Digits::any, {"is stored as the float "}, [] { return digits("%.8g", h); }},
    {"OneOverHAsStored", Digits::any, {"1/h and 2/h as "}, [] { return digits("%.9g", 1 / h); }},
    {"TwoOverHAsStored", Digits::any, {"0.0300000012 and "}, [] { return digits("%.9g", 2 / h); }},
    {"ExactSolutionAtNode1",
     Digits::any,
     {"with the stored 1/h: ", "8 of its ulps from "},
     [] { return digits("%.11g", sys().exact(1)); }},
    {"ExactSolutionAtNode2",
     Digits::any,
     {"-16666.666004, "},
     [] { return digits("%.11g", sys().exact(2)); }},
    {"ExactSolutionAtNode3",
     Digits::any,
     {"-33333.332009 and "},
     [] { return digits("%.11g", sys().exact(3)); }},
    // Cholesky, which reads one triangle of A only.
    {"CholeskyAtNode0",
     Digits::any,
     {"reports success and returns "},
     [] { return digits("%g", sys().cholesky(0)); }},
    {"CholeskyAtNode1",
     Digits::any,
     {"-515.464, "},
     [] { return digits("%g", sys().cholesky(1)); }},
    {"CholeskyAtNode2",
     Digits::any,
     {"-17182.1, "},
     [] { return digits("%g", sys().cholesky(2)); }},
    {"CholeskyAtNode3",
     Digits::any,
     {"-33848.8 and "},
     [] { return digits("%g", sys().cholesky(3)); }},
    // The solve without the support row.
    {"SlidingSolve",
     Digits::amd64,
     {"Eigen's QR gives about ", "The backward error does not tell: amd64's "},
     [] { return plain_exponent("%.2g", sys().sliding(0)); }},
    {"SlidingResidualBound",
     Digits::any,
     {"which puts ‖b - K u‖ at "},
     [] { return digits("%g", std::fabs(sys().b.sum()) / 2); }},
    {"SlidingRelativeResidualBound",
     Digits::any,
     {"for the end load at "},
     [] { return digits("%g", std::fabs(sys().b.sum()) / 2 / sys().b.norm()); }},
    {"SlidingRelativeResidual",
     Digits::amd64,
     {"amd64's solve leaves "},
     [] { return digits("%.4g", sys().residual(sys().K, sys().sliding) / sys().b.norm()); }},
    {"SlidingBackwardError",
     Digits::amd64,
     {"at every node give "},
     [] { return plain_exponent("%.2g", sys().sliding_backward); }},
    // The conditioning.
    {"LargestSingularValue",
     Digits::any,
     {"its singular values are "},
     [] { return digits("%.6g", sys().sigma(0)); }},
    {"SecondSingularValue",
     Digits::any,
     {"1.00045, "},
     [] { return digits("%.3g", sys().sigma(1)); }},
    {"ThirdSingularValue",
     Digits::any,
     {"0.0974, "},
     [] { return digits("%.3g", sys().sigma(2)); }},
    {"SmallestSingularValue",
     Digits::any,
     {"0.0466 and "},
     [] { return digits("%.3g", sys().sigma(3)); }},
    {"ConditionNumber",
     Digits::any,
     {"own condition number, "},
     [] { return digits("%.3g", sys().sigma(0) / sys().sigma(3)); }},
    {"ConditionNumberWithRow0Scaled",
     Digits::any,
     {"with row 0 scaled to 1/h it is "},
     [] {
         MatrixXd scaled = sys().A.cast<double>();
         scaled(0, 0) = 1 / h;
         return digits("%.3g", System::condition(scaled));
     }},
    {"ConditionNumberOfTheStiffnessBlock",
     Digits::any,
     {"its condition number, κ(K_FF) = ", "is about four times ", "19.9 for the exact "},
     [] { return digits("%.3g", study::block_condition(nodes - 1)); }},
    {"UnitRoundoff",
     Digits::any,
     {"2^-24 ≈ "},
     [] { return plain_exponent("%.1g", unit_roundoff); }},
    {"LargestRelativeErrorInUnitRoundoffs",
     Digits::amd64,
     {"relative to its own value, is "},
     [] { return digits("%.3g", sys().largest_relative_error() / unit_roundoff); }},
    {"Tolerance",
     Digits::any,
     {"largest magnitude, "},
     [] { return digits("%.1g", tolerance_factor * sys().x.cwiseAbs().maxCoeff()); }},
    // The residual and the backward error.
    {"Residual",
     Digits::amd64,
     {"‖r‖ is about "},
     [] { return digits("%.2g", sys().residual(sys().A, sys().x)); }},
    {"BackwardError",
     Digits::amd64,
     {"A's largest singular value, is about "},
     [] { return plain_exponent("%.1g", sys().backward); }},
    {"ComponentwiseBackwardErrorOfRow0",
     Digits::any,
     {"componentwise backward error is "},
     [] {
         const System& s = sys();
         const double row0 = std::fabs(s.b(0) - s.A.row(0).cast<double>().dot(s.x.cast<double>()));
         return digits(
             "%g", row0 / (s.A.row(0).cwiseAbs().cast<double>().dot(s.x.cwiseAbs().cast<double>()) +
                           std::fabs(s.b(0))));
     }},
    // The reaction, here and with a load along the bar.
    {"Reaction",
     Digits::amd64,
     {"computed floats it is "},
     [] { return digits("%.7g", sys().reaction()); }},
    {"ReactionWithALoadAlongTheBar",
     Digits::any,
     {"(#a-load-along-the-bar) it is ", "The support reaction, EA (u0 - u1)/h - 50, is "},
     [] { return digits("%.4g", loaded(3).reaction); }},
    {"NodeShareOfTheLoad",
     Digits::any,
     {"its share, f h/2 = ", "reaction, EA (u0 - u1)/h - "},
     [] { return digits("%g", loaded(3).share); }},
    {"LastLoadEntry",
     Digits::any,
     {"so b is (0, 100, 100, "},
     [] { return digits("%g", loaded(3).b_last); }},
    {"LastElementForce",
     Digits::any,
     {"(u3 - u2)/h, is "},
     [] { return digits("%.4g", loaded(3).last_force); }},
    {"LastElementForceOnSixElements",
     Digits::any,
     {"(u6 - u5)/h, is "},
     [] { return digits("%.4g", loaded(refined).last_force); }},
    {"FloatRoundingOvertakesFrom",
     Digits::amd64,
     {"the error of the method between them from "},
     [] { return digits("%g", float_rounding_overtakes(checked_study())); }},
    // The error scale.
    {"FloatSpacingNearX1",
     Digits::any,
     {"Floats near x(1) are "},
     [] { return digits("%.10g", std::nextafter(-sys().x(1), INFINITY) + sys().x(1)); }},
    {"FloatSpacingNearX3",
     Digits::any,
     {"near x(2) and x(3), "},
     [] { return digits("%.10g", std::nextafter(-sys().x(3), INFINITY) + sys().x(3)); }},
    {"X1", Digits::amd64, {"x(1) is computed as "}, [] { return digits("%.15g", sys().x(1)); }},
    {"UlpsOffAtNode1", Digits::amd64, {"-16666.650390625, "}, [] { return half_ulps_off(1); }},
    {"UlpsOffAtNode2", Digits::amd64, {"x(2) and x(3) are "}, [] { return half_ulps_off(2); }},
    {"UlpsOffAtNode3",
     Digits::amd64,
     {"x(2) and x(3) are 5 and "},
     [] { return half_ulps_off(3); }},
    {"X1BeyondTheRoundingPoint",
     Digits::amd64,
     {"because it lies "},
     [] {
         const double rounding_point = -16666.65; // six digits round to -16666.6 beyond it
         return digits("%.1g", ulps(rounding_point, sys().x(1)));
     }},
    // The residue in x(0).
    {"X0", Digits::amd64, {"x(0) comes out as "}, [] { return digits("%g", sys().x(0)); }},
    {"X0InFltEpsilon",
     Digits::amd64,
     {"rather than 0: about "},
     [] { return digits("%.2g", sys().x(0) / FLT_EPSILON); }},
    {"X0RelativeToTheSolution",
     Digits::amd64,
     {"for every build below, but only "},
     [] { return plain_exponent("%.1g", sys().x(0) / sys().x.cwiseAbs().maxCoeff()); }},
    // Where the solve of K lands, and why: rank() and solve() use different thresholds.
    {"LastDiagonalEntryOfKsTriangularFactor",
     Digits::amd64,
     {"diagonal entry of K's triangular factor, 0 in exact arithmetic, is "},
     [] { return plain_exponent("%.3g", sliding_qr().matrixQR()(nodes - 1, nodes - 1)); }},
    {"RankThreshold",
     Digits::any,
     {"its threshold here is "},
     [] { return plain_exponent("%.2g", sliding_qr().threshold() * sliding_qr().maxPivot()); }},
    {"PivotThreshold",
     Digits::any,
     {"drops a pivot only below about "},
     [] {
         // The factorisation keeps the last pivot while its column's norm exceeds the
         // largest column norm times FLT_EPSILON times sqrt(1/n): Eigen's threshold_helper.
         return plain_exponent("%.2g", sliding_qr().maxPivot() * FLT_EPSILON / 2);
     }},
    {"LeastNormSolution",
     Digits::any,
     {"which is ("},
     [] { return digits("%g", least_norm()(0)); }},
    {"LeastNormSolutionAtNode1",
     Digits::any,
     {"which is (10416.7, "},
     [] { return digits("%g", least_norm()(1)); }},
    {"LeastNormSolutionAtNode2",
     Digits::any,
     {"10416.7, 6250, "},
     [] { return digits("%g", least_norm()(2)); }},
    {"LeastNormSolutionAtNode3",
     Digits::any,
     {"6250, -2083.33, "},
     [] { return digits("%g", least_norm()(3)); }},
    {"BalancedLoadsRelativeResidual",
     Digits::amd64,
     {"with a relative residual of "},
     [] { return plain_exponent("%.3g", balanced().relative_residual); }},
    {"BalancedLoadsSolution",
     Digits::amd64,
     {"the solve returns x = ("},
     [] { return digits("%.5g", balanced().x(0)); }},
    // The normwise bound and the measured errors.
    {"NormwiseBound",
     Digits::amd64,
     {"The bound, 2 κ(A) η, is here "},
     [] {
         return digits("%.2g", 2 * System::condition(sys().A.cast<double>()) * sys().backward /
                                   unit_roundoff);
     }},
    {"NormwiseError",
     Digits::amd64,
     {"the measured error, ‖x - x*‖/‖x*‖, is "},
     [] {
         return digits("%.2g", (sys().x.cast<double>() - sys().exact).norm() / sys().exact.norm() /
                                   unit_roundoff);
     }},
    {"SixElementsNode1Error",
     Digits::amd64,
     {"16.4, and node 1 is "},
     [] {
         const Loaded six = loaded(refined);
         const double exact =
             six.A.cast<double>().colPivHouseholderQr().solve(six.b.cast<double>())(1);
         return digits("%.4g", std::fabs(six.u(1) - exact) / std::fabs(exact) / unit_roundoff);
     }},
    {"SixElementsCondition",
     Digits::any,
     {"κ(K_FF) on six elements, "},
     [] { return digits("%.4g", study::block_condition(refined)); }},
    {"DataRounding",
     Digits::any,
     {"solving the stored float system exactly leaves "},
     [] {
         const Loaded three = loaded(nodes - 1);
         const VectorXd x =
             three.A.cast<double>().colPivHouseholderQr().solve(three.b.cast<double>());
         double off = 0;
         for (int i = 0; i < nodes; ++i)
             off = std::max(off, std::fabs(x(i) - study::exact_u(i * study::length / (nodes - 1))));
         return digits("%.3g", off);
     }},
    {"X0WithoutPivoting",
     Digits::amd64,
     {"unpivoted, QR leaves "},
     [] { return digits("%g", sys().unpivoted(0)); }},
    {"X1WithoutPivoting",
     Digits::amd64,
     {"-1.14389e-05, and "},
     [] { return digits("%.9g", sys().unpivoted(1)); }},
    // The rule of thumb, κ ε, relative to a node's value, and a node beyond it.
    {"Node1ErrorInUnitRoundoffs",
     Digits::amd64,
     {"here node 1 is "},
     [] { return digits("%.3g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff); }},
    {"Node1ErrorInKappaEpsilon",
     Digits::amd64,
     {"ε off x*, "},
     [] {
         return digits("%.2g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff /
                                   study::block_condition(nodes - 1));
     }},
    {"SixteenElementsCondition",
     Digits::any,
     {"where κ(K_FF) is "},
     [] { return digits("%.4g", study::block_condition(beyond)); }},
    {"SixteenElementsNode1Error",
     Digits::study,
     {"437.7, node 1 is "},
     [] {
         const Loaded bar = loaded(beyond);
         return digits("%.3g", node1_error(bar.A, bar.b, bar.u) / unit_roundoff);
     }},
    {"SixteenElementsNode1ErrorInKappaEpsilon",
     Digits::study,
     {"604 ε off, "},
     [] {
         const Loaded bar = loaded(beyond);
         return digits("%.3g", node1_error(bar.A, bar.b, bar.u) / unit_roundoff /
                                   study::block_condition(beyond));
     }},
    // The closed form of K_FF's condition number and its approximation 4 (2n + 1)²/π².
    {"ApproximateConditionOnThreeElements",
     Digits::any,
     {"the approximation, "},
     [] { return digits("%.3g", approximate_condition(nodes - 1)); }},
    {"ApproximateConditionFrom48Elements",
     Digits::any,
     {"on three elements, is within "},
     [] {
         double worst = 0;
         constexpr int from = 48;
         for (int elements = from; elements <= study::most; elements *= 2)
             worst = std::max(worst, std::fabs((approximate_condition(elements) /
                                                study::block_condition(elements)) -
                                               1));
         return digits("%.1g", percent * worst);
     }},
    // The study's rounding as the mesh is refined.
    {"LargestDisplacementUnderTheLoad",
     Digits::any,
     {"largest displacement, ", "It exceeds 1e-5 times "},
     [] { return digits("%g", std::fabs(study::exact_u(study::length))); }},
    {"FloatNodalErrorGrowth",
     Digits::study,
     {"∝ n²: here "},
     [] { return hundreds(float_errors(study::most).nodal / float_errors(study::fewest).nodal); }},
    {"ConditionGrowth",
     Digits::any,
     {"while κ(K_FF) grows "},
     [] {
         return hundreds(study::block_condition(study::most) /
                         study::block_condition(study::fewest));
     }},
    {"FloatNodalErrorFirstBeyondTheTolerance",
     Digits::study,
     {"the tolerance that fits `fem1d`'s mesh, here at "},
     [] { return digits("%g", beyond_the_tolerance().first); }},
    {"FloatNodalErrorBeyondTheToleranceFrom",
     Digits::study,
     {"and again from "},
     [] { return digits("%g", beyond_the_tolerance().from); }},
    {"MidpointErrorTimesTheSquareOfTheElements",
     Digits::any,
     {"f h²/(8 EA), which is ", "The method's midpoint error is "},
     [] { return digits("%g", midpoint_coefficient()); }},
    {"FloatNodalErrorAt384",
     Digits::study,
     {"c = ", "more than on 384, "},
     [] { return digits("%.3g", float_errors(study::most).nodal); }},
    {"FittedRoundingCoefficient",
     Digits::study,
     {"384² ≈ "},
     [] { return plain_exponent("%.1e", fitted_rounding()); }},
    {"FittedOptimum",
     Digits::study,
     {"where they meet, near n = "},
     [] {
         return digits("%.2g", std::sqrt(std::sqrt(midpoint_coefficient() / fitted_rounding())));
     }},
    {"FitAt96",
     Digits::study,
     {"the fit predicts "},
     [] { return digits("%.3g", fitted_rounding() * study_best * study_best); }},
    {"FloatNodalErrorAt96",
     Digits::study,
     {"at 96 elements, where "},
     [] { return digits("%.3g", float_errors(study_best).nodal); }},
    {"FloatMidpointErrorAt60",
     Digits::study,
     {"neighbouring meshes, "},
     [] { return digits("%.3g", float_errors(around_optimum[0]).midpoint); }},
    {"FloatMidpointErrorAt64",
     Digits::study,
     {"at 60 elements, "},
     [] { return digits("%#.3g", float_errors(around_optimum[1]).midpoint); }},
    {"FloatMidpointErrorAt68",
     Digits::study,
     {"2.30 at 64 and "},
     [] { return digits("%.3g", float_errors(around_optimum[2]).midpoint); }},
    {"FloatMidpointErrorAt96",
     Digits::study,
     {"least at 96, "},
     [] { return digits("%.3g", float_errors(study_best).midpoint); }},
    {"FloatMidpointErrorAt196",
     Digits::study,
     {"outside the study, it is "},
     [] { return digits("%.3g", float_errors(past_192).midpoint); }},
    {"FloatNodalErrorAt3",
     Digits::study,
     {"and float's solve "},
     [] { return digits("%.3g", float_errors(study::fewest).nodal); }},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Figure& figure, std::ostream* os) { *os << figure.name; }

class ReadmeFigure : public ::testing::TestWithParam<Figure> {};

// Each figure stands where the README states it, right after the words that lead to it.
// Where its digits are another build's (amd64's, and this build fuses or widens float
// operations; the study's, and this build rounds or sums otherwise), the README must
// still give it where the row reads it, and the builds whose digits they are check them.
TEST_P(ReadmeFigure, IsWhatThisBuildComputes)
{
    const Figure& figure = GetParam();
    if (!computes(figure.digits)) {
        for (const std::string& lead : figure.leads) {
            const std::size_t at = readme().find(lead);
            EXPECT_TRUE(at != std::string::npos && readme().find(lead, at + 1) == std::string::npos)
                << "the README must hold \"" << lead << "\" once, before the figure";
        }
        return;
    }
    const std::string text = figure.text();
    for (const std::string& lead : figure.leads) {
        std::string why;
        EXPECT_TRUE(given_after(lead, text, &why)) << why;
    }
}

INSTANTIATE_TEST_SUITE_P(, ReadmeFigure, ::testing::ValuesIn(figures),
                         [](const auto& info) { return std::string(info.param.name); });

// The sentence of the README around position AT: from the end of the sentence before to
// the end of its own.
std::string sentence_at(std::size_t at)
{
    const std::string& text = readme();
    const std::size_t before = text.rfind(". ", at);
    const std::size_t start = before == std::string::npos ? 0 : before + 2;
    const std::size_t end = text.find(". ", at);
    return text.substr(start, (end == std::string::npos ? text.size() : end + 1) - start);
}

// A figure of three characters or more that the README also gives elsewhere, where no
// test reads it, could be wrong there: every place that gives it must be one that a row
// of the table above reads. The x(0) residues are also the output's and the table of
// platforms', which the contract tests read.
TEST(Readme, GivesEachFigureOnlyWhereItIsChecked)
{
    if (!amd64_digits)
        GTEST_SKIP() << "the README's amd64 figures are not this build's";
    std::map<std::string, std::vector<std::size_t>> read_at; // each figure's checked places
    std::map<std::string, std::string> rows;                 // and the rows that read it
    for (const Figure& figure : figures) {
        if (std::string(figure.name) == "X0" || !computes(figure.digits))
            continue;
        const std::string text = figure.text();
        rows[text] += std::string(rows[text].empty() ? "" : "; ") + figure.name;
        for (const std::string& lead : figure.leads) {
            rows[text] += " after \"" + lead + "\"";
            const std::size_t at = readme().find(lead);
            if (at != std::string::npos)
                read_at[text].push_back(at + lead.size());
        }
    }
    for (const auto& [text, places] : read_at) {
        if (text.size() < 3)
            continue;
        for (std::size_t at = readme().find(text); at != std::string::npos;
             at = readme().find(text, at + 1)) {
            if (!number_at(text, at) || std::find(places.begin(), places.end(), at) != places.end())
                continue;
            ADD_FAILURE() << "README.md gives " << text << " where no test reads it, in: \""
                          << sentence_at(at) << "\"\nThe method tests read " << text
                          << " as the figure " << rows.at(text)
                          << " (tests/method_test.cpp, table figures). If this "
                             "sentence states that figure, add the words before it to that row's "
                             "leads; if it states another quantity that is also "
                          << text << ", give it a row of its own, or write it without the number.";
        }
    }
}

// R is minus the total load on any mesh, whatever EA is: the hat functions sum to 1, so
// K's rows sum to 0. With EA = 1 + s/100, which is not constant on an element, the nodal
// values are off the exact u(s) = -50000 ln(1 + s/100), and R is 500 all the same.
TEST(Method, ReactionIsExactWhateverTheRigidity)
{
    const int elements = nodes - 1;
    const double length = study::length / elements;
    MatrixXd K = MatrixXd::Zero(nodes, nodes);
    for (int e = 0; e < elements; ++e) {
        const double k =
            (1 + ((e + 0.5) * length / 100)) / length; // EA's mean over the element, over h
        K(e, e) += k;
        K(e + 1, e + 1) += k;
        K(e, e + 1) -= k;
        K(e + 1, e) -= k;
    }
    MatrixXd A = K;
    A.row(0).setZero();
    A(0, 0) = 1;
    VectorXd b = VectorXd::Zero(nodes);
    b(nodes - 1) = end_load;
    const VectorXd x = A.colPivHouseholderQr().solve(b);
    EXPECT_NEAR(K.row(0).dot(x), 500, 1e-9);
    const double exact = -50000 * std::log1p(length / 100);
    EXPECT_GT(std::fabs(x(1) - exact), 50);
    for (const auto& [lead, value] :
         {std::pair {"are off (", x(1)}, std::pair {"against the exact ", exact}}) {
        std::string why;
        EXPECT_TRUE(given_after(lead, digits("%g", value), &why)) << why;
    }
}

// Without the support row K is singular: a rigid shift stretches nothing, and the loads,
// which do not add up to 0, cannot be balanced by any u. QR's rank test tells, on every
// platform; its solve returns numbers all the same, and LU divides by a zero pivot.
TEST(Method, WithoutTheSupportRowThereIsNoSolution)
{
    const System& s = sys();
    EXPECT_TRUE((s.K * VectorXf::Ones(nodes)).isZero(0)) << "K times a rigid shift";
    EXPECT_EQ(s.b.sum(), end_load);
    const auto qr = s.K.colPivHouseholderQr();
    EXPECT_EQ(qr.rank(), nodes - 1);
    EXPECT_FALSE(qr.isInvertible());
    const VectorXf lu = s.K.partialPivLu().solve(s.b);
    EXPECT_TRUE(lu.hasNaN()) << lu.transpose();
    EXPECT_TRUE((lu.array() == -INFINITY).any()) << lu.transpose();
    const VectorXf& sliding = s.sliding;
    EXPECT_TRUE(sliding.allFinite()) << "numbers, and no error";
    EXPECT_GE(s.residual(s.K, sliding), 250 * (1 - 1e-6)) << "the loads' sum stays in it";
    // The solve divides by each pivot that the factorisation took for nonzero. Where it
    // took the last, a rounding residue, as where each operation is rounded on its own,
    // the solve ends far off; where it did not, as on arm64 and i386, it lands on a
    // least-squares solution.
    constexpr double far_off = 1e9;
    const bool far = std::fabs(sliding(0)) > far_off;
    EXPECT_EQ(qr.nonzeroPivots(), far ? nodes : nodes - 1) << sliding.transpose();
    // The pivoting takes K's columns in the order 1, 2, 3, 0, so u0 is the last pivoted
    // unknown: where the last pivot is dropped, the solve sets it to 0.
    const Eigen::VectorXi order = qr.colsPermutation().indices();
    EXPECT_EQ(order, (Eigen::VectorXi(nodes) << 1, 2, 3, 0).finished())
        << order.transpose() << ": the README says 1, 2, 3, 0";
    if (!far) {
        EXPECT_EQ(sliding(order(nodes - 1)), 0.0F) << sliding.transpose();
    }
    if (amd64_digits) {
        for (int i = 0; i < nodes; ++i)
            EXPECT_EQ(plain_exponent("%.2g", sliding(i)), "-5.4e10") << "node " << i;
    } else if (arm64_or_i386 || !far) {
        const std::vector<std::string> leads {"it gives ", "it gives 0, ", "-4166.67, ",
                                              "-12500 and "};
        for (int i = 0; i < nodes; ++i) {
            std::string why;
            EXPECT_TRUE(given_after(leads[i], digits("%g", sliding(i)), &why)) << why;
        }
        EXPECT_NEAR(s.residual(s.K, sliding), 250, 1e-3) << "the least that any u leaves";
    }

    const auto with_row = s.A.colPivHouseholderQr();
    EXPECT_EQ(with_row.rank(), nodes);
    EXPECT_TRUE(with_row.isInvertible());
    EXPECT_LT(s.residual(s.A, s.x), 1e-3);
}

// The condition number of the stiffness block of the free nodes grows like the square
// of the number of elements: doubling them makes it about 4 times larger.
TEST(Method, ConditionGrowsLikeTheSquareOfTheElements)
{
    constexpr int fewest = 6;
    constexpr int most = 48;
    for (int elements = fewest; elements <= most; elements *= 2) {
        const double growth =
            study::block_condition(elements) / study::block_condition(elements / 2);
        EXPECT_NEAR(growth, 4, 0.5) << elements / 2 << " to " << elements << " elements";
    }
}

// The closed form gives the study's condition number on every mesh.
TEST(Method, ConditionNumberHasAClosedForm)
{
    for (int elements = study::fewest; elements <= study::most; elements *= 2)
        EXPECT_NEAR(closed_form_condition(elements) / study::block_condition(elements), 1, 1e-9)
            << elements << " elements";
}

// Float's rounding at the nodes grows about like K_FF's condition number, which grows
// like n²: as a power of n between n^1.5 and n^2.5 on every build (n^1.7 where the
// digits are the study's, n^2.1 with i386's x87 unit), and there slower than κ(K_FF),
// as the README's figures say. On any build it exceeds the tolerance that fits fem1d's
// mesh on the study's two finest meshes. Where the digits are the study's, the fit c n²
// at the finest mesh lies above it from 48 elements on: the envelope that the README
// takes.
TEST(Method, FloatRoundingOutgrowsTheToleranceOnFineMeshes)
{
    const double growth = float_errors(study::most).nodal / float_errors(study::fewest).nodal;
    const double power =
        std::log(growth) / std::log(static_cast<double>(study::most) / study::fewest);
    EXPECT_NEAR(power, 2, 0.5) << "float's nodal error grows like n^" << power
                               << ", not about like κ(K_FF) ∝ n², as the README says";
    if (study::shown_rounding_digits()) {
        EXPECT_LT(growth,
                  study::block_condition(study::most) / study::block_condition(study::fewest))
            << "float's nodal error grows faster than κ(K_FF), and the README's figures say slower";
    }
    const double tolerance = tolerance_factor * std::fabs(study::exact_u(study::length));
    for (const int elements : {study::most / 2, study::most})
        EXPECT_GT(float_errors(elements).nodal, tolerance)
            << elements
            << " elements: float's nodal error is within the tolerance, which the "
               "README says it exceeds there on any build";
    if (!study::shown_rounding_digits())
        return;
    constexpr int envelope_from = 48;
    for (int elements = envelope_from; elements <= study::most; elements *= 2)
        EXPECT_LE(float_errors(elements).nodal,
                  fitted_rounding() * elements * elements * (1 + 1e-9))
            << elements
            << " elements: above the fit c n², which the README calls an envelope "
               "from "
            << envelope_from << " elements on";
}

// Full-pivoting LU tests the rank too, finding K's 3, and on A gives digits as good as
// partial pivoting's: it would serve for the square system as well as QR.
TEST(Method, FullPivotingLuFindsTheRankAndServes)
{
    const System& s = sys();
    const auto full_on_k = s.K.fullPivLu();
    EXPECT_EQ(full_on_k.rank(), nodes - 1);
    EXPECT_FALSE(full_on_k.isInvertible());
    const VectorXf full = s.A.fullPivLu().solve(s.b);
    EXPECT_EQ(full(0), 0.0F);
    for (int i = 1; i < nodes; ++i)
        EXPECT_LE(std::fabs(ulps(static_cast<float>(s.exact(i)), full(i))), 1) << "node " << i;
}

// Cholesky reads one triangle only, so on A it reports success and returns another
// system's solution.
TEST(Method, CholeskyDoesNotNoticeTheMissingSymmetry)
{
    EXPECT_EQ(sys().A.llt().info(), Eigen::Success);
    EXPECT_GT(std::fabs(sys().cholesky(0) - sys().x(0)), 100);
}

// The residual is tiny against the system's size: the normwise backward error is below
// the unit roundoff.
TEST(Method, BackwardErrorIsBelowTheUnitRoundoff) { EXPECT_LT(sys().backward, unit_roundoff); }

// The residue comes from the orthogonal factorisation with column 0 kept, whatever the
// pivoting: QR without pivoting leaves one too; LU, and QR with A(1,0) cleared, give 0.
TEST(Method, KeptColumnAndQrPutTheResidueInX0)
{
    const System& s = sys();
    EXPECT_NE(s.x(0), 0.0F);
    EXPECT_NE(s.unpivoted(0), 0.0F);
    EXPECT_LT(std::fabs(s.x(0)) / s.x.cwiseAbs().maxCoeff(), 1e-9);
    EXPECT_GT(std::fabs(s.x(0)), FLT_EPSILON) << "FLT_EPSILON is no tolerance for it";

    const VectorXf lu = s.A.partialPivLu().solve(s.b);
    EXPECT_EQ(lu(0), 0.0F);
    for (int i = 1; i < nodes; ++i) // one float at most from the float nearest the exact value
        EXPECT_LE(std::fabs(ulps(static_cast<float>(s.exact(i)), lu(i))), 1) << "node " << i;

    MatrixXf cleared = s.A;
    cleared(1, 0) = 0;
    EXPECT_EQ(cleared.colPivHouseholderQr().solve(s.b)(0), 0.0F);
}

// The support reaction from the row that was replaced: EA (u0 - u1)/h, 500 for the
// exact solution. With the load along the bar, less node 0's share, it is 200 on every
// mesh, up to rounding, since the nodal values are exact.
TEST(Method, ReactionBalancesTheLoads)
{
    EXPECT_EQ((0 - (end_load * h)) / h, 500.0F);
    EXPECT_NEAR(sys().reaction() + end_load, 0.0, 1e-3);
    constexpr int most = 24;
    for (int elements = nodes - 1; elements <= most; elements *= 2)
        EXPECT_NEAR(loaded(elements).reaction, 200, 0.05) << elements << " elements";
}

// With the load along the bar, each element's force, constant along it, is the exact
// force N(s) = -200 - 3 s at the element's midpoint, up to rounding: off by f h/2 at both
// ends, the loaded end and the fixed end alike.
TEST(Method, ElementForceIsTheExactForceAtTheMidpoint)
{
    const int elements = nodes - 1;
    const Loaded bar = loaded(elements);
    for (int e = 0; e < elements; ++e) {
        const double force = (bar.u(e + 1) - bar.u(e)) / bar.h;
        EXPECT_NEAR(force, study::exact_force((e + 0.5) * bar.h), 0.05) << "element " << e;
    }
}

// R + P is the sum of the free rows' residuals, whatever x is, since K's columns sum to
// 0: no check that the residual does not make already.
TEST(Method, ReactionPlusEndLoadIsTheFreeRowsResidual)
{
    const System& s = sys();
    const VectorXf arbitrary = VectorXf::LinSpaced(nodes, 7, -3000);
    for (const VectorXf& x : {s.x, s.sliding, s.cholesky, arbitrary}) {
        const VectorXd u = x.cast<double>();
        const VectorXd r = s.b.cast<double>() - s.A.cast<double>() * u;
        const double reaction = (u(0) - u(1)) / static_cast<double>(h);
        EXPECT_NEAR(reaction + end_load, r.tail(nodes - 1).sum(), 1e-9 * u.cwiseAbs().maxCoeff())
            << x.transpose();
    }
}

// The standard way: the prescribed column moves to the right-hand side, which leaves the
// free nodes' block symmetric positive definite, for Cholesky; node 0's row, set aside,
// gives the reaction. It solves the equations that fem1d's A holds, for any g.
TEST(Method, PartitionedSolveGivesFem1dsSolution)
{
    const System& s = sys();
    const int free = nodes - 1;
    const MatrixXd K = s.K.cast<double>();
    const MatrixXd K_ff = K.bottomRightCorner(free, free);
    const Eigen::LLT<MatrixXd> cholesky(K_ff);
    ASSERT_EQ(cholesky.info(), Eigen::Success) << "symmetric positive definite";
    for (const double g : {0.0, 100.0}) {
        VectorXd b = s.b.cast<double>();
        b(0) = g;
        const VectorXd u_f = cholesky.solve(b.tail(free) - K.bottomLeftCorner(free, 1) * g);
        const VectorXd u = A_solve(b);
        EXPECT_LT((u.tail(free) - u_f).cwiseAbs().maxCoeff(), 1e-9 * 50000) << "g = " << g;
        EXPECT_NEAR(u(0), g, 1e-9) << "g = " << g;
        const double reaction = (K(0, 0) * g) + K.row(0).tail(free).dot(u_f);
        EXPECT_NEAR(reaction, 500, 1e-6) << "g = " << g;
    }
}

// The computed values are a few ulps off the exact solution of the stored system (8 at
// most where each operation is rounded on its own), below the stiffness block's
// condition number times the unit roundoff relative, and far inside the README's
// tolerance, 1e-5 times the largest magnitude.
TEST(Method, ErrorsAreAFewUnitsInTheLastPlace)
{
    const System& s = sys();
    const double units = amd64_digits ? 8.5 : 16;
    for (int i = 1; i < nodes; ++i) {
        EXPECT_LE(std::fabs(ulps(s.exact(i), s.x(i))), units) << "node " << i;
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)) / std::fabs(s.exact(i)),
                  study::block_condition(nodes - 1) * unit_roundoff)
            << "node " << i;
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)), tolerance_factor * 50000) << "node " << i;
    }
}

} // namespace
