// The convergence study: fem1d's bar, of length L and end load P as main.cpp states
// them, under a uniform load f along it, cut into more and more equal linear elements
// and solved with fem1d's QR, in float and in double. Its exact solution is a parabola,
// which linear elements can follow at the nodes only:
//
//     u(s) = (P + f L) s - f s^2/2,   N(s) = EA u'(s) = P + f (L - s),   EA = 1,
//
// (-N' = f, u(0) = 0 and N(L) = P). Each error is measured against it, in double, from
// the computed nodal values, with node i at s = i L / elements. study.cpp computes it,
// convergence.cpp prints it; the study's own inputs, f and the meshes, stand here.
#ifndef FEM1D_STUDY_H
#define FEM1D_STUDY_H

#include "fem1d_data.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace study {

// fem1d's bar, as main.cpp states it, and the study's own load along it.
constexpr double length = fem1d_data::length;     // L
constexpr double end_load = fem1d_data::end_load; // P, at s = L
// The study's load can be set when compiling, so that a test can make the pages for
// another (tests/CMakeLists.txt); the committed pages show this one.
#ifndef FEM1D_STUDY_LOAD
#define FEM1D_STUDY_LOAD 3.0
#endif
constexpr double load = FEM1D_STUDY_LOAD; // f, per unit length along the bar

// N(s) = P + f (L - s): the end load and the load beyond s. u is its integral from 0.
inline double exact_force(double s) { return end_load + (load * (length - s)); }
inline double exact_u(double s) { return ((end_load + (load * length)) * s) - (load * s * s / 2); }

// The largest displacement, max |u(s)| over the bar: at an end, or where the parabola
// turns, u'(s) = 0 at s = L + P/f, where that lies on the bar.
inline double largest_displacement()
{
    double largest = std::max(std::fabs(exact_u(0)), std::fabs(exact_u(length)));
    if (load != 0) {
        const double turn = length + (end_load / load);
        if (turn > 0 && turn < length)
            largest = std::max(largest, std::fabs(exact_u(turn)));
    }
    return largest;
}

// The bar's system on `elements` equal elements, in float or double.
template <typename Scalar> struct System {
    using Matrix = Eigen::Matrix<Scalar, Eigen::Dynamic, Eigen::Dynamic>;
    using Vector = Eigen::Matrix<Scalar, Eigen::Dynamic, 1>;
    Scalar h; // the element length, L / elements rounded to Scalar
    Matrix K; // the stiffness matrix, singular: nothing holds the bar
    Matrix A; // K with row 0 replaced by the support's equation u0 = 0
    Vector b; // the loads, with entry 0 replaced by the prescribed u0, 0
};

// Assembles the system under `load_along` per unit length along the bar (0 for fem1d's
// problem) and the end load. Defined for float and double in study.cpp.
template <typename Scalar> System<Scalar> assemble(int elements, Scalar load_along = 0);
extern template System<float> assemble<float>(int, float);
extern template System<double> assemble<double>(int, double);

// How far one solve is from the exact solution.
struct Errors {
    double midpoint = 0; // max over elements of |u_h - u| at the element's midpoint
    double nodal = 0;    // max over nodes of |x(i) - u(s_i)|
    double force = 0;    // max over element ends of |(x(i+1) - x(i)) / h - N(s)|
    double energy = 0;   // sqrt(integral of EA (u_h' - u')^2 ds)
};

// One mesh of the study.
struct Row {
    int elements;
    double h;
    Errors in_float, in_double;
    double condition; // of the stiffness block of the free nodes
};

constexpr int fewest = 3; // fem1d's mesh
constexpr int most = 384; // 3 times 2^7

// The most elements that the assembly program shows: it prints the whole of K at each
// step, so its output grows as the cube of the elements, and past this it no longer
// reads as steps. The convergence study covers finer meshes.
constexpr int assembly_most_shown = 24;

// The errors of the solve with column-pivoting QR, in float or double.
Errors solve_in_float(int elements);
Errors solve_in_double(int elements);

// The 2-norm condition number of the stiffness block of the free nodes, rows and
// columns 1 to `elements` of A.
double block_condition(int elements);

// The study: 3, 6, 12, ... elements up to `last`, each mesh twice as fine as the one
// before.
std::vector<Row> rows(int last = most);

// TEXT, a number as printf writes it, with its exponent written as the pages write it,
// without a plus sign or leading zeros: 1.1e-09 as 1.1e-9, 5e+08 as 5e8.
std::string plain_exponent(std::string text);

} // namespace study

#endif
