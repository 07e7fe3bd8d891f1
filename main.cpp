// fem1d: a one-dimensional linear finite-element example.
//
// The problem: an elastic bar of unit axial stiffness on 0 <= s <= L, L = 100,
//
//     -d/ds (du/ds) = 0   on (0, L),
//     u(0) = 0            (the left end is fixed),
//     du/ds(L) = -500     (an axial force of -500 at the right end),
//
// whose exact solution is u(s) = -500 s. The end force points toward the fixed end,
// so it compresses the bar: the axial force du/ds is -500 all along it, and every
// point moves toward the fixed end, the right end by 50000. That is 500 times the
// bar's length, which only a linear model without units allows: the stiffness is 1
// and the load a round number, chosen for round results, not for a real bar.
//
// The bar is cut into three equal linear elements of length h = L/3, so there are
// four nodes, node i at s = i h. Linear elements reproduce a linear solution, so the
// nodal values should be -500 h i up to single-precision rounding.
//
// Each element adds (1/h) [[1, -1], [-1, 1]] to the rows and columns of its two
// nodes, so the assembled system A u = b is
//
//     [  1     0     0     0  ] [u0]   [   0  ]   <- fixed value: u0 = 0
//     [ -1/h  2/h  -1/h    0  ] [u1] = [   0  ]
//     [  0   -1/h   2/h  -1/h ] [u2]   [   0  ]
//     [  0    0    -1/h   1/h ] [u3]   [ -500 ]   <- end load on the last node
//
// Only row 0 is replaced by the fixed-value equation; column 0 keeps its -1/h, so A
// is not symmetric. That costs nothing here, since the -1/h in row 1 multiplies
// u0 = 0, and the QR solver below does not ask for symmetry.
//
// Build and run (README.md gives the command that also installs what is missing):
//     cmake --preset default && cmake --build --preset default && build/fem1d
//
// Output: A, an empty line, b, an empty line, then the four nodal values
// (about 0, -16666.7, -33333.3, -50000), one per line, with no line break after the
// last. The same four lines are written to output.txt in the current directory.
// The exit status is 0, or 1 when output.txt or standard output cannot be written.

#include <Eigen/Dense>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

// Every coefficient below is written through Eigen's checked element access; those
// range checks are part of the program and must not be compiled out.
#if defined(NDEBUG) || defined(EIGEN_NO_DEBUG)
#error "fem1d must be built with Eigen's assertions enabled (no NDEBUG, no EIGEN_NO_DEBUG)"
#endif

using Eigen::MatrixXf;
using Eigen::VectorXf;

// The result file. It is opened only once the solution is known, so a run that
// fails earlier leaves an older output.txt untouched.
std::ofstream outfile;

int main()
{
    constexpr double length = 100.0;                          // L
    constexpr int nodes = 4;                                  // N
    const float h = static_cast<float>(length / (nodes - 1)); // element length
    constexpr float end_load = -500.0F;
    constexpr int last = nodes - 1;
    const char* const program = "fem1d";
    const char* const result_file = "output.txt";

    // 1. Assemble the stiffness matrix and the load vector.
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
    // row states u0 = 0 alone. Column 0 is deliberately left as it is.
    for (int m = 1; m <= nodes - 1; ++m)
        A(0, m) = 0;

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

    // 3. Solve. A is tridiagonal but not symmetric, so use a general square solver.
    VectorXf x = A.colPivHouseholderQr().solve(b);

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
