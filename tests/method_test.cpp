// The figures that the README gives when it explains the method, computed again: the
// stored coefficients, why the system is solvable, what puts a residue in x(0), the
// support reaction and the size of the rounding errors. The system is fem1d's, the
// same floats, assembled here from the elements' contributions: row 0 replaced by
// u0 = 0, column 0 kept.

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Eigen::MatrixXf;
using Eigen::VectorXf;

constexpr int nodes = 4;
const float h = static_cast<float>(100.0 / (nodes - 1));
constexpr float end_load = -500.0F;

// This processor rounds each float operation on its own, as amd64 does, so the README's
// digits of x(0) are this build's.
#if defined(__x86_64__) && !defined(__FMA__)
constexpr bool amd64_digits = true;
#else
constexpr bool amd64_digits = false;
#endif

std::string digits(const char* format, double value)
{
    constexpr std::size_t enough = 64; // for any double in any of these formats
    char text[enough];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Each element adds (1/h) [[1, -1], [-1, 1]] to its two nodes.
MatrixXf stiffness()
{
    MatrixXf K = MatrixXf::Zero(nodes, nodes);
    for (int e = 0; e + 1 < nodes; ++e) {
        K(e, e) += 1 / h;
        K(e + 1, e + 1) += 1 / h;
        K(e, e + 1) = -1 / h;
        K(e + 1, e) = -1 / h;
    }
    return K;
}

class Method : public ::testing::Test {
protected:
    void SetUp() override
    {
        K = stiffness();
        A = K;
        A.row(0).setZero(); // the fixed-value row: u0 = 0, column 0 kept
        A(0, 0) = 1;
        b = VectorXf::Zero(nodes);
        b(nodes - 1) = end_load;
        x = A.colPivHouseholderQr().solve(b);
    }

    MatrixXf K, A;
    VectorXf b, x;
};

TEST_F(Method, StoresHAndItsQuotientsAsFloats)
{
    EXPECT_EQ(digits("%.8g", h), "33.333332");
    EXPECT_EQ(digits("%.9g", 1 / h), "0.0300000012");
    EXPECT_EQ(digits("%.9g", 2 / h), "0.0600000024");
    EXPECT_EQ(A(1, 1), 2 / h) << "an interior node's 1/h + 1/h is the float 2/h";
}

// Without the support row, the bar slides freely: K is singular, yet the solve returns
// numbers, about -5.4e10, with no error. With it, A is well conditioned.
TEST_F(Method, SupportRowMakesTheSystemSolvable)
{
    const VectorXf sliding = K.colPivHouseholderQr().solve(b);
    for (int i = 0; i < nodes; ++i)
        EXPECT_EQ(digits("%.2g", sliding(i)), "-5.4e+10") << "node " << i;

    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(A.cast<double>());
    const double condition = svd.singularValues()(0) / svd.singularValues()(nodes - 1);
    EXPECT_EQ(digits("%.3g", condition), "168");
}

// Column 0 has the largest norm, so pivoting takes it first, and its reflection mixes
// the row u0 = 0 with row 1: x(0) is then computed from x1 and x2 and keeps their
// rounding errors. With A(1,0) cleared, the same solver gives exactly 0.
TEST_F(Method, KeptColumnZeroPutsTheResidueInX0)
{
    Eigen::Index largest = 0;
    A.colwise().norm().maxCoeff(&largest);
    EXPECT_EQ(largest, 0);
    EXPECT_EQ(A.colPivHouseholderQr().colsPermutation().indices()(0), 0);

    EXPECT_NE(x(0), 0.0F);
    if (amd64_digits) {
        EXPECT_EQ(digits("%g", x(0)), "1.14389e-05");
        EXPECT_EQ(digits("%.3g", x(0) / FLT_EPSILON), "96") << "x(0) in units of FLT_EPSILON";
        EXPECT_EQ(digits("%.1g", x(0) / x.cwiseAbs().maxCoeff()), "2e-10");
    }

    MatrixXf cleared = A;
    cleared(1, 0) = 0;
    const VectorXf y = cleared.colPivHouseholderQr().solve(b);
    EXPECT_EQ(y(0), 0.0F);
}

// The support reaction comes from the row that was replaced, node 0's balance:
// EA (u0 - u1)/h with EA = 1: 500 for the exact solution, and it balances the end load.
TEST_F(Method, ReactionBalancesTheEndLoad)
{
    EXPECT_EQ((0 - end_load * h) / h, 500.0F);
    const float reaction = (x(0) - x(1)) / h;
    EXPECT_NEAR(reaction + end_load, 0.0F, 1e-3F);
    if (amd64_digits) {
        EXPECT_EQ(digits("%.7g", reaction), "499.9995");
    }
}

// The computed values are a few units in the last place off the exact solution of the
// stored system, u_i = -500 h i with the float h (about 8 at most where each
// operation is rounded on its own), and far inside the tolerance that the README gives
// for the printed values: 1e-5 times the largest magnitude.
TEST_F(Method, ErrorsAreAFewUnitsInTheLastPlace)
{
    const double units = amd64_digits ? 8.5 : 16;
    for (int i = 1; i < nodes; ++i) {
        const double exact = static_cast<double>(end_load) * h * i;
        const double ulp = std::nextafter(std::fabs(x(i)), INFINITY) - std::fabs(x(i));
        EXPECT_LE(std::fabs(x(i) - exact), units * ulp) << "node " << i;
        EXPECT_LE(std::fabs(x(i) - exact), 1e-5 * 50000) << "node " << i;
    }
    EXPECT_EQ(digits("%.8g", static_cast<double>(end_load) * h), "-16666.666");
    if (amd64_digits) {
        EXPECT_EQ(digits("%.8g", x(1)), "-16666.65");
    }
    EXPECT_EQ(digits("%.9g", 50000.0F - std::nextafter(50000.0F, 0.0F)), "0.00390625")
        << "the spacing of floats near 50000";
}

} // namespace
