// The convergence study: the bar under a uniform load along it, f = 3 per unit length
// pointing away from the fixed end, beside the end load P = -500, cut into more and
// more elements and solved as fem1d solves, in float and in double. Its exact solution
// is a parabola, which linear elements can follow at the nodes only:
//
//     u(s) = -200 s - 1.5 s^2,   N(s) = EA u'(s) = -200 - 3 s,
//
// (-N' = f, u(0) = 0 and N(L) = P). Each error below is measured against it, in double
// from the computed nodal values, with node i at s = i L / elements.
#ifndef FEM1D_TESTS_CONVERGENCE_H
#define FEM1D_TESTS_CONVERGENCE_H

#include "bar.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

namespace convergence {

// Where the rounding errors, float's and double's, have the digits that
// docs/convergence.svg and the README show: amd64, where each operation is rounded on
// its own (no fused multiply-add), with Eigen 3.4.0 vectorizing in SSE's packets. On the
// finer meshes the digits also follow the order in which the QR sums, and AVX's longer
// packets, no vectorization (as on armhf or mips), Eigen 3.3.7 and Eigen 5.0.1 each sum
// in another.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__FMA__) &&                               \
    defined(EIGEN_VECTORIZE_SSE2) && !defined(EIGEN_VECTORIZE_AVX) && EIGEN_WORLD_VERSION == 3 &&  \
    EIGEN_MAJOR_VERSION == 4 && EIGEN_MINOR_VERSION == 0
constexpr bool shown_rounding_digits = true;
#else
constexpr bool shown_rounding_digits = false;
#endif

constexpr double load = 3.0; // f, per unit length

// N(s) = P + f (L - s), the end load and the load beyond s, and u its integral from 0.
inline double exact_force(double s) { return bar::end_load + (load * (bar::length - s)); }
inline double exact_u(double s)
{
    return ((bar::end_load + (load * bar::length)) * s) - (load * s * s / 2);
}

// How far one solve is from the exact solution.
struct Errors {
    double midpoint = 0; // max over elements of |u_h - u| at the element's midpoint
    double nodal = 0;    // max over nodes of |x_i - u(s_i)|
    double force = 0;    // max over element ends of |(x_{i+1} - x_i) / h - N(s)|
    double energy = 0;   // sqrt(integral of EA (u_h' - u')^2 ds)
};

// Solves the system of `elements` elements in Scalar with column-pivoting QR.
template <typename Scalar> Errors solve(int elements)
{
    const bar::System<Scalar> system = bar::assemble<Scalar>(elements, static_cast<Scalar>(load));
    const Eigen::VectorXd x =
        system.A.colPivHouseholderQr().solve(system.b).template cast<double>();
    const double h = bar::length / elements;
    Errors errors;
    double energy = 0;
    for (int i = 0; i <= elements; ++i)
        errors.nodal = std::max(errors.nodal, std::fabs(x(i) - exact_u(i * h)));
    for (int e = 0; e < elements; ++e) {
        const double left = e * h;
        const double right = (e + 1) * h;
        const double middle = (left + right) / 2;
        errors.midpoint =
            std::max(errors.midpoint, std::fabs(((x(e) + x(e + 1)) / 2) - exact_u(middle)));
        // u_h' is constant over the element and u' linear, so their difference is
        // linear, from a to b, and its square integrates to h (a^2 + a b + b^2) / 3.
        const double strain = (x(e + 1) - x(e)) / h;
        const double a = strain - exact_force(left);
        const double b = strain - exact_force(right);
        errors.force = std::max({errors.force, std::fabs(a), std::fabs(b)});
        energy += h * ((a * a) + (a * b) + (b * b)) / 3;
    }
    errors.energy = std::sqrt(energy);
    return errors;
}

// The 2-norm condition number of the stiffness block of the free nodes, rows and
// columns 1 to `elements` of A, in double. The block is symmetric positive definite and
// tridiagonal, so it is the ratio of its largest eigenvalue to its smallest.
inline double block_condition(int elements)
{
    const bar::System<double> system = bar::assemble<double>(elements);
    const Eigen::MatrixXd block = system.A.bottomRightCorner(elements, elements);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen;
    eigen.computeFromTridiagonal(block.diagonal(), block.diagonal(-1), Eigen::EigenvaluesOnly);
    const Eigen::VectorXd& lambda = eigen.eigenvalues(); // smallest first
    return lambda(elements - 1) / lambda(0);
}

struct Row {
    int elements;
    double h;
    Errors in_float, in_double;
    double condition;
};

constexpr int fewest = 3; // fem1d's mesh
constexpr int most = 384; // 3 times 2^7

// The study: 3, 6, 12, ... elements, each mesh half as fine as the next.
inline std::vector<Row> study(int last = most)
{
    std::vector<Row> rows;
    for (int elements = fewest; elements <= last; elements *= 2)
        rows.push_back({elements, bar::length / elements, solve<float>(elements),
                        solve<double>(elements), block_condition(elements)});
    return rows;
}

// The study as the tests check it, computed once for all of them. Under an emulator it
// stops earlier (tests/method_test.cmake).
inline const std::vector<Row>& checked_study()
{
#ifdef FEM1D_STUDY_MOST
    static const std::vector<Row> rows = study(FEM1D_STUDY_MOST);
#else
    static const std::vector<Row> rows = study();
#endif
    return rows;
}

// The first mesh of ROWS where float's rounding at the nodes exceeds the error of the
// method between them, or 0 where none does.
inline int float_rounding_overtakes(const std::vector<Row>& rows)
{
    for (const Row& row : rows)
        if (row.in_float.nodal > row.in_double.midpoint)
            return row.elements;
    return 0;
}

} // namespace convergence

#endif
