// The figures and reasons that the README gives when it explains the method, computed
// again: the stored coefficients, why the system needs its support row and what a
// solve returns without it, the conditioning, the residual, what puts a residue in
// x(0), the support reaction and the size of the rounding errors. The system is
// fem1d's, the same floats, assembled here from the elements' contributions: row 0
// replaced by u0 = 0, column 0 kept.
//
// Each figure is looked up in the README as the test formats it, so that a figure
// edited there fails here. What holds on every platform is checked everywhere; digits
// that the README gives for amd64 are checked where each float operation is rounded
// on its own, as on amd64.

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using Eigen::MatrixXd;
using Eigen::MatrixXf;
using Eigen::VectorXd;
using Eigen::VectorXf;

constexpr int nodes = 4;
const float h = static_cast<float>(100.0 / (nodes - 1));
constexpr float end_load = -500.0F;
const double unit_roundoff = std::ldexp(1.0, -24); // float's u, half of FLT_EPSILON

// Each float operation is rounded on its own here, as on amd64: no fused multiply-add
// and no x87 extended precision, so the README's amd64 digits are this build's.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__FMA__)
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
    VectorXf sliding;    // the solve without the support row
    VectorXf cholesky;   // A.llt(), which reads one triangle of A
    VectorXf unpivoted;  // Householder QR without pivoting
    VectorXd sigma;      // A's singular values, largest first
    double backward = 0; // the normwise backward error of x

    System()
    {
        // Each element adds (1/h) [[1, -1], [-1, 1]] to its two nodes.
        K = MatrixXf::Zero(nodes, nodes);
        for (int e = 0; e + 1 < nodes; ++e) {
            K(e, e) += 1 / h;
            K(e + 1, e + 1) += 1 / h;
            K(e, e + 1) = -1 / h;
            K(e + 1, e) = -1 / h;
        }
        A = K;
        A.row(0).setZero(); // the fixed-value row: u0 = 0, column 0 kept
        A(0, 0) = 1;
        b = VectorXf::Zero(nodes);
        b(nodes - 1) = end_load;
        x = A.colPivHouseholderQr().solve(b);
        exact = VectorXd(nodes);
        for (int i = 0; i < nodes; ++i)
            exact(i) = static_cast<double>(end_load) * i / static_cast<double>(1 / h);
        sliding = K.colPivHouseholderQr().solve(b);
        cholesky = A.llt().solve(b);
        unpivoted = A.householderQr().solve(b);
        sigma = singular_values(A.cast<double>());
        backward =
            residual(A, x) / ((A.cast<double>().norm() * x.cast<double>().norm()) + b.norm());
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
        VectorXd sigma = S.diagonal().cwiseSqrt();
        std::sort(sigma.data(), sigma.data() + n, [](double a, double b) { return a > b; });
        return sigma;
    }
};

const System& sys()
{
    static const System system;
    return system;
}

// How many ulps node i's value is off the exact one, to the nearest half.
std::string half_ulps_off(int i)
{
    return digits("%g", std::round(2 * std::fabs(ulps(sys().exact(i), sys().x(i)))) / 2);
}

std::string read_readme()
{
    std::ifstream in(FEM1D_SOURCE_DIR "/README.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the README gives the figure as a number of its own, not as part of a longer
// one: 16.4 is not found in 116.4 or 16.45.
bool readme_gives(const std::string& figure)
{
    static const std::string readme = read_readme();
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = readme.find(figure); at != std::string::npos;
         at = readme.find(figure, at + 1)) {
        const std::size_t end = at + figure.size();
        const char before = at > 0 ? readme[at - 1] : ' ';
        const char after = end < readme.size() ? readme[end] : ' ';
        const char next = end + 1 < readme.size() ? readme[end + 1] : ' ';
        const bool starts =
            !is_digit(before) && before != '.' && (before != '-' || figure[0] == '-');
        const bool ends = !is_digit(after) && ((after != '.' && after != 'e') || !is_digit(next));
        if (starts && ends)
            return true;
    }
    return false;
}

TEST(Readme, IsRead) { EXPECT_TRUE(readme_gives("fem1d")) << "no README at " FEM1D_SOURCE_DIR; }

// One row per figure that the README gives: how this build computes its text.
struct Figure {
    const char* name;
    bool amd64_only;
    std::function<std::string()> text;
};

const Figure figures[] = {
    // The stored coefficients and the exact solution of the stored system.
    {"HAsStored", false, [] { return digits("%.8g", h); }},
    {"OneOverHAsStored", false, [] { return digits("%.9g", 1 / h); }},
    {"TwoOverHAsStored", false, [] { return digits("%.9g", 2 / h); }},
    {"ExactSolutionAtNode1", false, [] { return digits("%.11g", sys().exact(1)); }},
    {"ExactSolutionAtNode2", false, [] { return digits("%.11g", sys().exact(2)); }},
    {"ExactSolutionAtNode3", false, [] { return digits("%.11g", sys().exact(3)); }},
    // Cholesky, which reads one triangle of A only.
    {"CholeskyAtNode0", false, [] { return digits("%g", sys().cholesky(0)); }},
    {"CholeskyAtNode1", false, [] { return digits("%g", sys().cholesky(1)); }},
    {"CholeskyAtNode2", false, [] { return digits("%g", sys().cholesky(2)); }},
    {"CholeskyAtNode3", false, [] { return digits("%g", sys().cholesky(3)); }},
    // The solve without the support row.
    {"SlidingSolve", true, [] { return plain_exponent("%.2g", sys().sliding(0)); }},
    {"SlidingResidual", true,
     [] { return digits("%.4g", sys().residual(sys().K, sys().sliding)); }},
    {"SlidingResidualBound", false, [] { return digits("%g", std::fabs(sys().b.sum()) / 2); }},
    {"LoadNorm", false, [] { return digits("%g", sys().b.norm()); }},
    // The conditioning.
    {"LargestSingularValue", false, [] { return digits("%.6g", sys().sigma(0)); }},
    {"SecondSingularValue", false, [] { return digits("%.3g", sys().sigma(1)); }},
    {"ThirdSingularValue", false, [] { return digits("%.3g", sys().sigma(2)); }},
    {"SmallestSingularValue", false, [] { return digits("%.3g", sys().sigma(3)); }},
    {"ConditionNumber", false, [] { return digits("%.3g", sys().sigma(0) / sys().sigma(3)); }},
    {"ConditionNumberWithRow0Scaled", false,
     [] {
         MatrixXd scaled = sys().A.cast<double>();
         scaled(0, 0) = 1 / h;
         return digits("%.3g", System::condition(scaled));
     }},
    {"ConditionNumberOfTheStiffnessBlock", false,
     [] {
         return digits("%.3g", System::condition(sys().A.cast<double>().bottomRightCorner(3, 3)));
     }},
    {"UnitRoundoff", false, [] { return plain_exponent("%.1g", unit_roundoff); }},
    {"ConditionNumberTimesUnitRoundoff", false,
     [] { return plain_exponent("%.1g", sys().sigma(0) / sys().sigma(3) * unit_roundoff); }},
    // The residual and the backward error.
    {"Residual", true, [] { return digits("%.2g", sys().residual(sys().A, sys().x)); }},
    {"BackwardError", true, [] { return plain_exponent("%.1g", sys().backward); }},
    // The reaction and the error scale.
    {"Reaction", true, [] { return digits("%.7g", sys().reaction()); }},
    {"FloatSpacingNearX1", false,
     [] { return digits("%.10g", std::nextafter(-sys().x(1), INFINITY) + sys().x(1)); }},
    {"FloatSpacingNearX3", false,
     [] { return digits("%.10g", std::nextafter(-sys().x(3), INFINITY) + sys().x(3)); }},
    {"X1", true, [] { return digits("%.15g", sys().x(1)); }},
    {"UlpsOffAtNode1", true, [] { return half_ulps_off(1); }},
    {"UlpsOffAtNode2", true, [] { return half_ulps_off(2); }},
    {"UlpsOffAtNode3", true, [] { return half_ulps_off(3); }},
    {"X1BeyondTheRoundingPoint", true,
     [] {
         const double rounding_point = -16666.65; // six digits round to -16666.6 beyond it
         return digits("%.1g", ulps(rounding_point, sys().x(1)));
     }},
    // The residue in x(0).
    {"X0", true, [] { return digits("%g", sys().x(0)); }},
    {"X0InFltEpsilon", true, [] { return digits("%.2g", sys().x(0) / FLT_EPSILON); }},
    {"X0RelativeToTheSolution", true,
     [] { return plain_exponent("%.1g", sys().x(0) / sys().x.cwiseAbs().maxCoeff()); }},
    {"X0WithoutPivoting", true, [] { return digits("%g", sys().unpivoted(0)); }},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Figure& figure, std::ostream* os) { *os << figure.name; }

class ReadmeFigure : public ::testing::TestWithParam<Figure> {};

TEST_P(ReadmeFigure, IsWhatThisBuildComputes)
{
    const Figure& figure = GetParam();
    if (figure.amd64_only && !amd64_digits)
        GTEST_SKIP() << "amd64's digits, and this build fuses or widens float operations";
    const std::string text = figure.text();
    EXPECT_TRUE(readme_gives(text)) << "the README does not give " << text;
}

INSTANTIATE_TEST_SUITE_P(, ReadmeFigure, ::testing::ValuesIn(figures),
                         [](const auto& info) { return std::string(info.param.name); });

// Without the support row K is singular: a rigid shift stretches nothing, and the loads,
// which do not add up to 0, cannot be balanced by any u. The solve returns numbers all
// the same; the rank and the residual tell, on every platform.
TEST(Method, WithoutTheSupportRowThereIsNoSolution)
{
    const System& s = sys();
    EXPECT_TRUE((s.K * VectorXf::Ones(nodes)).isZero(0)) << "K times a rigid shift";
    EXPECT_EQ(s.b.sum(), end_load);
    const auto qr = s.K.colPivHouseholderQr();
    EXPECT_EQ(qr.rank(), nodes - 1);
    EXPECT_FALSE(qr.isInvertible());
    const VectorXf& sliding = s.sliding;
    EXPECT_TRUE(sliding.allFinite()) << "numbers, and no error";
    EXPECT_GE(s.residual(s.K, sliding), 250 * (1 - 1e-6)) << "the loads' sum stays in it";
    if (amd64_digits) {
        for (int i = 0; i < nodes; ++i)
            EXPECT_EQ(plain_exponent("%.2g", sliding(i)), "-5.4e10") << "node " << i;
    } else {
        // Fused or widened operations land on a solution of the balanced part instead.
        const char* const shown[] = {"0", "-4166.67", "-12500", "-25000"};
        for (int i = 0; i < nodes; ++i) {
            EXPECT_EQ(digits("%g", sliding(i)), shown[i]) << "node " << i;
            EXPECT_TRUE(readme_gives(shown[i])) << shown[i];
        }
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
    const auto block_condition = [](int elements) {
        const double spacing = 100.0 / elements;
        MatrixXd K = MatrixXd::Zero(elements, elements); // nodes 1 to elements
        for (int i = 0; i < elements; ++i) {
            K(i, i) = (i + 1 < elements ? 2 : 1) / spacing;
            if (i + 1 < elements)
                K(i, i + 1) = K(i + 1, i) = -1 / spacing;
        }
        return System::condition(K);
    };
    constexpr int fewest = 6;
    constexpr int most = 48;
    for (int elements = fewest; elements <= most; elements *= 2) {
        const double growth = block_condition(elements) / block_condition(elements / 2);
        EXPECT_NEAR(growth, 4, 0.5) << elements / 2 << " to " << elements << " elements";
    }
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
// exact solution, and it balances the end load.
TEST(Method, ReactionBalancesTheEndLoad)
{
    EXPECT_EQ((0 - (end_load * h)) / h, 500.0F);
    EXPECT_NEAR(sys().reaction() + end_load, 0.0, 1e-3);
}

// The computed values are a few ulps off the exact solution of the stored system (8 at
// most where each operation is rounded on its own), about 16 times the unit roundoff
// at most relative, and far inside the README's tolerance, 1e-5 times the largest
// magnitude.
TEST(Method, ErrorsAreAFewUnitsInTheLastPlace)
{
    const System& s = sys();
    const double units = amd64_digits ? 8.5 : 16;
    for (int i = 1; i < nodes; ++i) {
        EXPECT_LE(std::fabs(ulps(s.exact(i), s.x(i))), units) << "node " << i;
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)) / std::fabs(s.exact(i)), 17 * unit_roundoff)
            << "node " << i;
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)), 1e-5 * 50000) << "node " << i;
    }
}

} // namespace
