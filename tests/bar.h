// The tests' bar: fem1d's system for any number of equal elements, in float or double,
// with an optional uniform load along the bar beside the end load. The assembly is
// fem1d's: each element adds (1/h) [[1, -1], [-1, 1]] to its two nodes, in the type
// of the system, row 0 is replaced by u0 = 0 and column 0 is kept. With three elements
// in float and no load along the bar it is fem1d's own system, which the method tests
// solve again.
#ifndef FEM1D_TESTS_BAR_H
#define FEM1D_TESTS_BAR_H

#include <Eigen/Dense>

namespace bar {

constexpr double length = 100.0;    // L
constexpr double end_load = -500.0; // P, at s = L; EA = 1

template <typename Scalar> struct System {
    using Matrix = Eigen::Matrix<Scalar, Eigen::Dynamic, Eigen::Dynamic>;
    using Vector = Eigen::Matrix<Scalar, Eigen::Dynamic, 1>;
    Scalar h; // the element length, L / elements rounded to Scalar
    Matrix K; // the stiffness matrix, singular: nothing holds the bar
    Matrix A; // K with row 0 replaced by u0 = 0
    Vector b; // the loads, with node 0's entry 0 for u0 = 0
};

// The system of `elements` equal elements under a load of `load` per unit length along
// the bar (0 for fem1d's problem) and the end load. Each element takes its share of the
// load along the bar, load h / 2, to each of its two nodes: for a uniform load that is
// the load vector of the elements' own shape functions. Node 0's share goes to the
// support, since row 0 states u0 = 0.
template <typename Scalar> System<Scalar> assemble(int elements, Scalar load = 0)
{
    System<Scalar> s;
    const int nodes = elements + 1;
    s.h = static_cast<Scalar>(length / elements);
    const Scalar h = s.h;
    s.K = System<Scalar>::Matrix::Zero(nodes, nodes);
    s.b = System<Scalar>::Vector::Zero(nodes);
    for (int e = 0; e < elements; ++e) {
        s.K(e, e) += 1 / h;
        s.K(e + 1, e + 1) += 1 / h;
        s.K(e, e + 1) = -1 / h;
        s.K(e + 1, e) = -1 / h;
        s.b(e) += load * h / 2;
        s.b(e + 1) += load * h / 2;
    }
    s.A = s.K;
    s.A.row(0).setZero(); // the fixed-value row: u0 = 0, column 0 kept
    s.A(0, 0) = 1;
    s.b(0) = 0;
    s.b(elements) += static_cast<Scalar>(end_load);
    return s;
}

} // namespace bar

#endif
