// fem1d's own system, the same floats, assembled by the study's element loop: row 0
// replaced by u0 = 0, column 0 kept. Beside it the variants that the pages compare it
// with (the solve without the support row, Cholesky, unpivoted QR, the study's load on
// other meshes), and the formatting in which the pages give their figures. The figures
// program prints what the pages give, and the method tests check what holds of them.
#ifndef FEM1D_STUDY_SHIPPED_H
#define FEM1D_STUDY_SHIPPED_H

#include "study.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace shipped {

using Eigen::MatrixXd;
using Eigen::MatrixXf;
using Eigen::VectorXd;
using Eigen::VectorXf;

// fem1d's data, as main.cpp states it (study.h), and h as main.cpp computes it.
constexpr int nodes = fem1d_data::nodes;
inline const float h = static_cast<float>(fem1d_data::length / (nodes - 1));
constexpr float end_load = fem1d_data::end_load;
inline const double unit_roundoff = std::ldexp(1.0, -24); // float's u, half of FLT_EPSILON
constexpr double tolerance_factor = 1e-5; // the pages' tolerance, times the largest value
constexpr int refined = 6;                // the elements of the pages' refined mesh
constexpr double prescribed_displacement =
    100;                            // g, where the README's experiments move the support
constexpr int assembly_example = 5; // the mesh of the README's assembly command

// Each float operation is rounded on its own here, as on amd64: no fused multiply-add
// and no x87 extended precision, so the pages' amd64 digits are this build's.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__FMA__)
constexpr bool amd64_digits = true;
#else
constexpr bool amd64_digits = false;
#endif

// arm64 fuses float operations and i386's x87 unit widens them: the pages say where
// their solve of the singular system lands.
#if defined(__aarch64__) || defined(__i386__)
constexpr bool arm64_or_i386 = true;
#else
constexpr bool arm64_or_i386 = false;
#endif

inline std::string digits(const char* format, double value)
{
    constexpr std::size_t enough = 64; // for any double in any of these formats
    char text[enough];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// As digits(), with the exponent written as the pages write it, without a plus sign
// or leading zeros: 6e-9, -5.4e10.
inline std::string plain_exponent(const char* format, double value)
{
    return study::plain_exponent(digits(format, value));
}

// The distance from a to b in units in the last place of b's float.
inline double ulps(double a, float b)
{
    const float spacing = std::nextafter(std::fabs(b), INFINITY) - std::fabs(b);
    return (a - static_cast<double>(b)) / static_cast<double>(spacing);
}

// The system, its solutions and the variants that the pages compare them with.
struct System {
    MatrixXf K, A;
    VectorXf b, x;
    VectorXd exact; // the exact solution of the stored system: P i / (1/h)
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

inline const System& sys()
{
    static const System system;
    return system;
}

// fem1d's A, in double, solved for the right-hand side B.
inline VectorXd A_solve(const VectorXd& b)
{
    return sys().A.cast<double>().colPivHouseholderQr().solve(b);
}

// K's factorisation, which the solve without the support row uses.
inline const Eigen::ColPivHouseholderQR<MatrixXf>& sliding_qr()
{
    static const Eigen::ColPivHouseholderQR<MatrixXf> qr(sys().K);
    return qr;
}

// The least-squares solution of K u = b of least norm, in double. K's null space is the
// rigid shifts, so it is any least-squares solution less its mean: here the one with
// u0 = 0 for the loads projected onto K's range, which sum to 0.
inline VectorXd least_norm()
{
    VectorXd in_range = sys().b.cast<double>();
    in_range.array() -= in_range.mean();
    in_range(0) = 0; // row 0 of A, u0 = 0, in place of K's row 0, which the others imply
    VectorXd u = A_solve(in_range);
    u.array() -= u.mean();
    return u;
}

// K with balanced loads, -P at node 0 and P at the last: solutions exist, a family.
struct Balanced {
    VectorXf x;
    double relative_residual;
};

inline const Balanced& balanced()
{
    static const Balanced result = [] {
        VectorXf b = VectorXf::Zero(nodes);
        b(0) = -end_load;
        b(nodes - 1) = end_load;
        const VectorXf x = sliding_qr().solve(b);
        const VectorXd r = b.cast<double>() - sys().K.cast<double>() * x.cast<double>();
        return Balanced {x, r.norm() / b.cast<double>().norm()};
    }();
    return result;
}

// fem1d's system with the study's load along the bar, f per unit length, on ELEMENTS
// elements, solved as fem1d solves it, and what the pages read off it.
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

inline Loaded loaded(int elements)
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

// The meshes that the pages name besides the study's, each found from what the study
// computes under its load, so that no load makes a page name the wrong one.

// The first mesh, from 4 elements up to the study's second finest, on which node 1 is
// off by more than κ(K_FF) ε, or 0 where none is.
inline int beyond_kappa_epsilon();

// The study's mesh on which float's midpoint error is least.
inline int study_best();

// The meshes around the fitted optimum, 4 elements apart: below, at and above it.
struct AroundTheOptimum {
    int below, at, above;
};
inline AroundTheOptimum around_the_optimum();

// A mesh past the study's second finest, 4, 8, ... 32 elements past it, on which float's
// midpoint error is larger than on the finest, or 0 where none of them is.
inline int larger_error_past_the_second_finest();

// The study's mesh from which the fit c n² of float's nodal error lies above it on every
// finer mesh too.
inline int envelope_from();

constexpr double percent = 100;
// The meshes from which the pages give how close 4 (2n + 1)²/π² comes to κ(K_FF).
constexpr int approximation_from = 48;

// Node 1's error relative to the exact solution of the stored system A u = b.
inline double node1_error(const MatrixXf& A, const VectorXf& b, const VectorXf& u)
{
    const double exact = A.cast<double>().colPivHouseholderQr().solve(b.cast<double>())(1);
    return std::fabs(u(1) - exact) / std::fabs(exact);
}

// K_FF's condition number on n elements in closed form: EA/h times the matrix with 2 on
// its diagonal, 1 in its last entry and -1 beside it has the eigenvalues
// 2 (1 - cos((2k - 1)π/(2n + 1))), k = 1 to n.
inline double closed_form_condition(int elements)
{
    const double pi = std::acos(-1.0);
    const double n = elements;
    return (1 - std::cos(((2 * n) - 1) * pi / ((2 * n) + 1))) / (1 - std::cos(pi / ((2 * n) + 1)));
}

// 4 (2n + 1)²/π², K_FF's condition number on n elements for large n.
inline double approximate_condition(int elements)
{
    const double pi = std::acos(-1.0);
    const double wavenumbers = (2 * static_cast<double>(elements)) + 1; // 2n + 1
    return 4 * wavenumbers * wavenumbers / (pi * pi);
}

// The float solve's errors under the study's load, on any mesh, the study's or not.
inline study::Errors float_errors(int elements) { return study::solve_in_float(elements); }

// The method's midpoint error times n², f L²/(8 EA), and the float nodal error at the
// study's finest mesh over n², the pages' fit of rounding as c n².
inline double midpoint_coefficient()
{
    constexpr double eight = 8; // f h²/(8 EA), with h = L/n
    return study::load * study::length * study::length / eight;
}
inline double fitted_rounding()
{
    return float_errors(study::most).nodal / (double(study::most) * study::most);
}

// VALUE rounded to hundreds, as the pages write a growth: 3600, 14600.
inline std::string hundreds(double value)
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
inline Beyond beyond_the_tolerance()
{
    const double tolerance = tolerance_factor * study::largest_displacement();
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

// x(1) as six digits print it, and the point halfway from it to the next six-digit value
// toward 0, past which x(1) would print as that one.
inline double x1_printed() { return std::stod(digits("%g", sys().x(1))); }
inline double x1_print_step()
{
    constexpr int printed_digits = 6;
    constexpr double base = 10;
    return std::pow(base, std::floor(std::log10(std::fabs(x1_printed()))) - (printed_digits - 1));
}
inline double x1_rounding_point()
{
    return x1_printed() - std::copysign(x1_print_step() / 2, x1_printed());
}

// fem1d's bar with EA = 1 + s/100, each element's stiffness EA at its midpoint over h,
// which is the exact integral for a linear EA: the nodal values and the exact u at node
// 1, u(s) = P 100 ln(1 + s/100).
struct VariableRigidity {
    MatrixXd K;
    VectorXd x;
    double exact;
};
constexpr double rigidity_scale = 100; // EA = 1 + s/rigidity_scale
inline const VariableRigidity& variable_rigidity()
{
    static const VariableRigidity result = [] {
        const int elements = nodes - 1;
        const double length = study::length / elements;
        MatrixXd K = MatrixXd::Zero(nodes, nodes);
        for (int e = 0; e < elements; ++e) {
            const double k = (1 + ((e + 0.5) * length / rigidity_scale)) / length;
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
        return VariableRigidity {K, x,
                                 static_cast<double>(end_load) * rigidity_scale *
                                     std::log1p(length / rigidity_scale)};
    }();
    return result;
}

// The solve of K u = b without the support row where the factorisation drops its last
// pivot: back substitution on the first three pivoted columns, the last pivoted
// unknown, u0, set to 0, as Eigen's solve does with three nonzero pivots.
inline VectorXf dropped_pivot_solve()
{
    const auto& qr = sliding_qr();
    const int kept = nodes - 1;
    const VectorXf c = qr.householderQ().transpose() * sys().b;
    VectorXf z = VectorXf::Zero(nodes);
    z.head(kept) =
        qr.matrixQR().topLeftCorner(kept, kept).triangularView<Eigen::Upper>().solve(c.head(kept));
    return qr.colsPermutation() * z;
}

// How many ulps node i's value is off the exact one, to the nearest half.
inline std::string half_ulps_off(int i)
{
    return digits("%g", std::round(2 * std::fabs(ulps(sys().exact(i), sys().x(i)))) / 2);
}
inline int beyond_kappa_epsilon()
{
    constexpr int first = 4;
    for (int elements = first; elements <= study::most / 2; ++elements) {
        const Loaded bar = loaded(elements);
        if (node1_error(bar.A, bar.b, bar.u) / unit_roundoff > study::block_condition(elements))
            return elements;
    }
    return 0;
}

inline int study_best()
{
    int best = study::fewest;
    for (int elements = study::fewest; elements <= study::most; elements *= 2)
        if (float_errors(elements).midpoint < float_errors(best).midpoint)
            best = elements;
    return best;
}

inline AroundTheOptimum around_the_optimum()
{
    constexpr int apart = 4;
    const double optimum = std::sqrt(std::sqrt(midpoint_coefficient() / fitted_rounding()));
    const int at = std::max(2 * apart, apart * static_cast<int>(std::lround(optimum / apart)));
    return {at - apart, at, at + apart};
}

inline int larger_error_past_the_second_finest()
{
    constexpr int apart = 4;
    constexpr int tries = 8;
    const double finest = float_errors(study::most).midpoint;
    for (int k = 1; k <= tries; ++k) {
        const int elements = (study::most / 2) + (k * apart);
        if (float_errors(elements).midpoint > finest)
            return elements;
    }
    return 0;
}

inline int envelope_from()
{
    int from = study::most;
    for (int elements = study::most; elements >= study::fewest; elements /= 2) {
        if (fitted_rounding() * elements * elements < float_errors(elements).nodal)
            break;
        from = elements;
    }
    return from;
}

} // namespace shipped

#endif
