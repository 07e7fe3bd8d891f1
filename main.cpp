// fem1d: a one-dimensional linear finite-element example.
//
// The problem: an elastic bar of axial rigidity EA = 1 on 0 <= s <= L, L = 100, fixed
// at s = 0 and pushed toward that end by an axial force of 500 at s = L:
//
//     -d/ds (EA du/ds) = 0   on (0, L),
//     u(0) = 0               (fixed end: an essential condition, row 0 below),
//     EA du/ds(L) = -500     (end load: a natural condition, the last entry of b),
//
// whose exact solution is u(s) = -500 s. The numbers are round, not physical: a strain
// of -500 is far outside linear elasticity. Three equal linear elements of length
// h = L/3 give four nodes, node i at s = i h. Galerkin's solution is the best
// approximation of u in the energy norm among the elements' functions, and the line
// is one of them, so it is reproduced exactly: the nodal values should be -500 h i up
// to single-precision rounding. README.md derives the system and gives experiments
// with this file; docs/numerics.md explains the digits that come out, the residue in u0
// among them; study/ holds the same bar on finer meshes, assembled element by element.
//
// Build and run (README.md gives the command that also installs what is missing):
//     cmake --preset default && cmake --build --preset default && build/fem1d
//
// Output: A, an empty line, b, an empty line, then the four nodal values
// (about 0, -16666.7, -33333.3, -50000), one per line, with no line break after the
// last. The same four lines are written to output.txt in the current directory. The
// manual page, docs/fem1d.1.in, gives the format and the exit statuses: 0, 1 where
// output.txt or standard output cannot be written, 2 where an edit leaves the system
// without a unique solution, as removing the row u0 = 0 does.

#include <Eigen/Dense>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

// Every coefficient below is written through Eigen's checked element access, and those
// range checks must not be compiled out: the README's experiments edit the assembly
// loops, and an index outside the matrix must stop the run rather than write past it.
#if defined(NDEBUG) || defined(EIGEN_NO_DEBUG)
#error "fem1d must be built with Eigen's assertions enabled (no NDEBUG, no EIGEN_NO_DEBUG)"
#endif

using Eigen::MatrixXf;
using Eigen::VectorXf;

// The result file. It is opened only once the solution is known, so a run that stops
// before then leaves an older output.txt untouched; a failed write to standard output
// does not stop the run, which still replaces it.
std::ofstream outfile;

// A solve returns numbers even where the system has no unique solution, and says
// nothing. The factorisation's rank tells: only where A has full rank is x filled in;
// otherwise this says why on standard error, and x stays as it was.
template <typename Factorisation>
static bool solve_unique(const Factorisation& factors, const VectorXf& b, VectorXf& x,
                         const char* program)
{
    if (!factors.isInvertible()) {
        std::cerr << program << ": the system has no unique solution: its matrix has rank "
                  << factors.rank() << ", not " << factors.cols() << '\n';
        return false;
    }
    x = factors.solve(b);
    return true;
}

int main()
{
    constexpr double length = 100.0;                          // L
    constexpr int nodes = 4;                                  // N
    const float h = static_cast<float>(length / (nodes - 1)); // element length, 33.333332
    constexpr float end_load = -500.0F;                       // P, at s = L
    constexpr int last = nodes - 1;
    const char* const program = "fem1d";
    const char* const result_file = "output.txt";

    // 1. Assemble the stiffness matrix and the load vector. Each element adds
    //    (EA/h) [[1, -1], [-1, 1]] into the rows and columns of its two nodes; these
    //    loops write the sums directly, with EA = 1: 1/h on the last diagonal entry,
    //    whose node belongs to one element, 2/h on the interior ones, which belong to
    //    two, and -1/h beside the diagonal. study/study.cpp assembles element by element.
    //    Row 0 holds the support's equation instead: its 1 is written here, and the rest
    //    of the row is cleared after the loops.
    MatrixXf A(nodes, nodes);
    for (int row = 0; row < nodes; ++row)
        for (int col = 0; col < nodes; ++col)
            A(row, col) = 0;
    A(0, 0) = 1;           // fixed-value row: u0 = 0
    A(last, last) = 1 / h; // the last node belongs to one element only
    for (int j = 1; j <= nodes - 2; ++j)
        A(j, j) = 2 / h; // interior nodes belong to two elements
    for (int k = 0; k <= nodes - 2; ++k)
        A(k, k + 1) = -1 / h;
    for (int l = 1; l <= nodes - 1; ++l)
        A(l, l - 1) = -1 / h;
    // The superdiagonal loop wrote A(0,1); clear the rest of row 0 after it so the
    // row states u0 = 0 alone. Node 0's own equation holds the support's unknown
    // reaction, so it cannot serve to find u; without the row u0 = 0 nothing holds the
    // bar and the system has no solution. Column 0 keeps its -1/h: row 1 stays node
    // 1's own balance of forces, right for any prescribed u0. That costs A its
    // symmetry, and lets the QR solve leave a rounding residue in x(0) (docs/numerics.md).
    for (int m = 1; m <= nodes - 1; ++m)
        A(0, m) = 0;

    // The end load enters through the weak form's boundary term at s = L; there is
    // no load along the bar.
    VectorXf b(nodes);
    for (int n = 0; n <= nodes - 2; ++n)
        b(n) = 0;
    b(last) = end_load;

    // A failed write shows only in the stream's state, and its reason, errno, may be
    // changed by any later call, even one that succeeds (the solver allocates memory).
    // So each stream is checked right after it is written, and a failure is reported
    // at once: standard output's the first time only, as later writes do nothing.
    int status = EXIT_SUCCESS;
    const auto report = [&status, program](const char* failed, const char* target) {
        const int reason = errno; // before any other call can change it
        std::cerr << program << ": " << failed << ' ' << target << ": " << std::strerror(reason)
                  << '\n';
        status = EXIT_FAILURE;
    };
    bool stdout_failed = false;
    const auto check_stdout = [&stdout_failed, &report]() {
        if (!std::cout && !stdout_failed) {
            stdout_failed = true;
            report("cannot write", "standard output");
        }
    };

    // 2. Show the assembled system.
    std::cout << A << std::endl << std::endl;
    check_stdout();
    std::cout << b << std::endl << std::endl;
    check_stdout();

    // 3. Solve. A is not symmetric, so neither Cholesky nor LDLT applies. Column-pivoting
    //    QR needs no symmetry and its rank tells whether there is a unique solution to
    //    print and save. LU would give x(0) = 0 exactly and the others within a float of
    //    the exact values, where QR is a few ulps off; with partial pivoting it has no
    //    rank test, with full pivoting it has one and would serve as well
    //    (docs/numerics.md, "How the solvers work").
    VectorXf x;
    if (!solve_unique(A.colPivHouseholderQr(), b, x, program))
        return 2;

    // 4. Report the nodal values, with no line break after the last one.
    std::cout << x << std::flush;
    check_stdout();

    // 5. Save the same text, replacing any earlier result.
    outfile.open(result_file, std::ios::trunc);
    if (!outfile) {
        report("cannot open", result_file);
    } else {
        outfile << x;
        outfile.close(); // a full disk may only show when the buffer is flushed here
        if (!outfile)
            report("cannot write", result_file);
    }
    return status;
}
