// The assembly of fem1d's system, shown step by step: each element's matrix and its
// share of the load, the stiffness matrix K after adding them, and at the end A, K with
// row 0 replaced by the support's equation u0 = 0, and b, as fem1d prints them.
//
//     build/study/assembly [ELEMENTS]        3 elements, fem1d's mesh, by default
//
// The loop is study/study.cpp's, in float as fem1d computes, and its sums are compared
// with what the study's assembly returns: a change there that this program did not
// follow would otherwise show steps that no longer add up to the system that is solved.
#include "study.h"

#include <Eigen/Dense>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

using Matrix = study::System<float>::Matrix;
using Vector = study::System<float>::Vector;

constexpr long most_shown = study::assembly_most_shown;

// ELEMENTS from the command line, or 0 where it is not a whole number from 1 to
// most_shown.
int elements_from(const char* text)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > most_shown)
        return 0;
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv)
{
    const int elements = argc > 1 ? elements_from(argv[1]) : study::fewest;
    if (argc > 2 || elements == 0) {
        std::cerr << "usage: assembly [ELEMENTS], with ELEMENTS a whole number from 1 to "
                  << most_shown << " (" << study::fewest << " if not given)\n";
        return 2;
    }
    const int nodes = elements + 1;
    const auto h = static_cast<float>(study::length / elements);
    const float ea = 1;
    const float load_along = 0; // fem1d's bar has no load along it, only the end load

    std::cout << elements << (elements == 1 ? " element" : " elements") << " of length h = " << h
              << ", EA = " << ea << ", no load along the bar, end load P = " << study::end_load
              << " at node " << elements << "\n";

    Matrix K = Matrix::Zero(nodes, nodes);
    Vector b = Vector::Zero(nodes);
    for (int e = 0; e < elements; ++e) {
        const int node[2] = {e, e + 1};
        Matrix stiffness(2, 2);
        stiffness << ea / h, -ea / h, -ea / h, ea / h;
        const float share = load_along * h / 2;
        for (int i = 0; i < 2; ++i) {
            b(node[i]) += share;
            for (int j = 0; j < 2; ++j)
                K(node[i], node[j]) += stiffness(i, j);
        }
        std::cout << "\nElement " << e + 1 << ", from node " << node[0] << " to node " << node[1]
                  << ": (EA/h) [[1, -1], [-1, 1]] =\n"
                  << stiffness << "\nand f h/2 = " << share
                  << " to each of its two nodes. K after adding it:\n"
                  << K << "\n";
    }
    b(elements) += static_cast<float>(study::end_load);
    std::cout << "\nThe end load enters the last node's entry of the load vector:\n" << b << "\n";

    // The support's equation, as fem1d and the study write it: row 0 holds u0 = 0 alone,
    // column 0 keeps its -1/h, and b's entry 0 is the prescribed displacement.
    Matrix A = K;
    A.row(0).setZero();
    A(0, 0) = 1;
    b(0) = 0;

    const study::System<float> solved = study::assemble<float>(elements);
    if (K != solved.K || A != solved.A || b != solved.b) {
        std::cerr << "assembly: these steps no longer give the system of study/study.cpp\n";
        return 1;
    }

    std::cout << "\nRow 0 replaced by u0 = 0 and b's entry 0 by 0: A and b, printed as fem1d "
                 "prints them\n"
              << A << "\n\n"
              << b << "\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}
