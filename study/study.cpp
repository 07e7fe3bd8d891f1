#include "study.h"

#include <algorithm>
#include <cmath>

namespace study {

// Assembly, the central idea of the finite-element method: the system of the whole bar
// is the sum of the elements' own. Element e joins node e to node e + 1. On it the two
// hat functions of its nodes have slopes -1/h and 1/h, so its stiffness, the integral
// of EA times their slopes' products, is (EA/h) [[1, -1], [-1, 1]], and its load, the
// integral of f times each hat function, is f h/2 at each node. Each entry is added into
// the rows and columns of the element's two nodes.
template <typename Scalar> System<Scalar> assemble(int elements, Scalar load_along)
{
    System<Scalar> s;
    const int nodes = elements + 1;
    s.h = static_cast<Scalar>(length / elements);
    const Scalar h = s.h;
    const Scalar ea = 1;
    s.K = System<Scalar>::Matrix::Zero(nodes, nodes);
    s.b = System<Scalar>::Vector::Zero(nodes);
    for (int e = 0; e < elements; ++e) {
        const int node[2] = {e, e + 1};
        const Scalar stiffness[2][2] = {{ea / h, -ea / h}, {-ea / h, ea / h}};
        const Scalar share = load_along * h / 2;
        for (int i = 0; i < 2; ++i) {
            s.b(node[i]) += share;
            for (int j = 0; j < 2; ++j)
                s.K(node[i], node[j]) += stiffness[i][j];
        }
    }
    // The end load is the weak form's boundary term at s = L: it enters the last node.
    s.b(elements) += static_cast<Scalar>(end_load);
    // The support: row 0, node 0's own balance, holds the unknown reaction, so it is
    // replaced by u0 = 0. Column 0 is kept, as in fem1d.
    s.A = s.K;
    s.A.row(0).setZero();
    s.A(0, 0) = 1;
    s.b(0) = 0;
    return s;
}

template System<float> assemble<float>(int, float);
template System<double> assemble<double>(int, double);

namespace {

    template <typename Scalar> Errors solve(int elements)
    {
        const System<Scalar> system = assemble<Scalar>(elements, static_cast<Scalar>(load));
        const Eigen::VectorXd x =
            system.A.colPivHouseholderQr().solve(system.b).template cast<double>();
        const double h = length / elements;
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
            // The element's force is the exact force at its midpoint, so a = -b = -f h/2.
            // With EA = 1 the strain is the force, so it is compared with N directly.
            const double strain = (x(e + 1) - x(e)) / h;
            const double a = strain - exact_force(left);
            const double b = strain - exact_force(right);
            errors.force = std::max({errors.force, std::fabs(a), std::fabs(b)});
            energy += h * ((a * a) + (a * b) + (b * b)) / 3;
        }
        errors.energy = std::sqrt(energy);
        return errors;
    }

} // namespace

Errors solve_in_float(int elements) { return solve<float>(elements); }
Errors solve_in_double(int elements) { return solve<double>(elements); }

// The block is symmetric positive definite and tridiagonal, so its condition number is
// the ratio of its largest eigenvalue to its smallest.
double block_condition(int elements)
{
    const System<double> system = assemble<double>(elements);
    const Eigen::MatrixXd block = system.A.bottomRightCorner(elements, elements);
    Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen;
    eigen.computeFromTridiagonal(block.diagonal(), block.diagonal(-1), Eigen::EigenvaluesOnly);
    const Eigen::VectorXd& lambda = eigen.eigenvalues(); // smallest first
    return lambda(elements - 1) / lambda(0);
}

std::string plain_exponent(std::string text)
{
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::size_t at = e + 1;
    if (text[at] == '+')
        text.erase(at, 1);
    else if (text[at] == '-')
        ++at;
    while (at + 1 < text.size() && text[at] == '0')
        text.erase(at, 1);
    return text;
}

std::vector<Row> rows(int last)
{
    std::vector<Row> result;
    for (int elements = fewest; elements <= last; elements *= 2)
        result.push_back({elements, length / elements, solve_in_float(elements),
                          solve_in_double(elements), block_condition(elements)});
    return result;
}

} // namespace study
