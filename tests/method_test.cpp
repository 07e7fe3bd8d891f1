// The reasons that the pages give when they explain the method, held on every build:
// why the system needs its support row and what a solve returns without it (the
// thresholds of rank() and solve() included), what the residual, the backward error
// and the condition number tell, what puts a residue in x(0), the support reaction and
// the size of the rounding errors. The system is fem1d's, the same floats, assembled by
// the study's element loop (study/shipped.h). The figures themselves are the figures
// program's, which the pages' generator fills in; these tests hold what makes them true.

#include <gtest/gtest.h>

#include <Eigen/Dense>

#include "checked_study.h"
#include "shipped.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace shipped;

// |P L|, the largest magnitude of fem1d's exact solution, u(L).
const double largest_value = std::fabs(double {end_load} * fem1d_data::length);

// R is minus the total load on any mesh, whatever EA is: the hat functions sum to 1, so
// K's rows sum to 0. With EA = 1 + s/100, which is not constant on an element, the nodal
// values are off the exact u(s) = P 100 ln(1 + s/100), and R is -P all the same.
TEST(Method, ReactionIsExactWhateverTheRigidity)
{
    const VariableRigidity& bar = variable_rigidity();
    EXPECT_NEAR(bar.K.row(0).dot(bar.x), -end_load, 1e-9);
    EXPECT_GT(std::fabs(bar.x(1) - bar.exact), 50) << "node 1 is off the exact u";
}

// Without the support row K is singular: a rigid shift stretches nothing, and the loads,
// which do not add up to 0, cannot be balanced by any u. QR's rank test tells, on every
// platform; its solve returns numbers all the same, and LU divides by a zero pivot.
TEST(Method, WithoutTheSupportRowThereIsNoSolution)
{
    const System& s = sys();
    EXPECT_TRUE((s.K * VectorXf::Ones(nodes)).isZero(0)) << "K times a rigid shift";
    EXPECT_EQ(s.b.sum(), end_load);
    const auto qr = s.K.colPivHouseholderQr();
    EXPECT_EQ(qr.rank(), nodes - 1);
    EXPECT_FALSE(qr.isInvertible());
    const VectorXf lu = s.K.partialPivLu().solve(s.b);
    EXPECT_TRUE(lu.hasNaN()) << lu.transpose();
    EXPECT_TRUE((lu.array() == -INFINITY).any()) << lu.transpose();
    const VectorXf& sliding = s.sliding;
    EXPECT_TRUE(sliding.allFinite()) << "numbers, and no error";
    EXPECT_GE(s.residual(s.K, sliding), std::fabs(end_load) / 2 * (1 - 1e-6))
        << "the loads' sum stays in it";
    // The solve divides by each pivot that the factorisation took for nonzero. Where it
    // took the last, a rounding residue, as where each operation is rounded on its own,
    // the solve ends far off; where it did not, as on arm64 and i386, it lands on a
    // least-squares solution.
    constexpr double far_off = 1e9;
    const bool far = std::fabs(sliding(0)) > far_off;
    EXPECT_EQ(qr.nonzeroPivots(), far ? nodes : nodes - 1) << sliding.transpose();
    // The pivoting takes K's columns in the order 1, 2, ..., N - 1, 0, so u0 is the last
    // pivoted unknown: where the last pivot is dropped, the solve sets it to 0. The pages
    // give this build's order, which every build must share.
    const Eigen::VectorXi order = qr.colsPermutation().indices();
    Eigen::VectorXi expected(nodes);
    for (int i = 0; i < nodes; ++i)
        expected(i) = (i + 1) % nodes;
    EXPECT_EQ(order, expected) << order.transpose() << ": the pages say " << expected.transpose();
    if (!far) {
        EXPECT_EQ(sliding(order(nodes - 1)), 0.0F) << sliding.transpose();
    }
    // Where each operation is rounded on its own, the last pivot is kept and the solve
    // divides by it: every node lands at about the same huge value. Where it is dropped,
    // as on arm64 and i386, the solve is back substitution on the first three pivoted
    // columns, a least-squares solution: the residual is the least that any u leaves.
    if (amd64_digits) {
        EXPECT_TRUE(far) << sliding.transpose();
        for (int i = 1; i < nodes; ++i)
            EXPECT_NEAR(sliding(i) / sliding(0), 1, 1e-6) << "node " << i;
    }
    if (arm64_or_i386 || !far) {
        EXPECT_TRUE(sliding.isApprox(dropped_pivot_solve(), 1e-5)) << sliding.transpose();
        EXPECT_NEAR(s.residual(s.K, sliding), std::fabs(end_load) / 2, 1e-3)
            << "the least that any u leaves";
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
    constexpr int fewest = 6;
    constexpr int most = 48;
    for (int elements = fewest; elements <= most; elements *= 2) {
        const double growth =
            study::block_condition(elements) / study::block_condition(elements / 2);
        EXPECT_NEAR(growth, 4, 0.5) << elements / 2 << " to " << elements << " elements";
    }
}

// The closed form gives the study's condition number on every mesh.
TEST(Method, ConditionNumberHasAClosedForm)
{
    for (int elements = study::fewest; elements <= study::most; elements *= 2)
        EXPECT_NEAR(closed_form_condition(elements) / study::block_condition(elements), 1, 1e-9)
            << elements << " elements";
}

// Float's rounding at the nodes grows about like K_FF's condition number, which grows
// like n²: as a power of n between n^1.5 and n^2.5 on every build (n^1.7 where the
// digits are the study's, n^2.1 with i386's x87 unit), and there slower than κ(K_FF),
// as the pages' figures say. On any build it exceeds the tolerance that fits fem1d's
// mesh on the study's two finest meshes. Where the digits are the study's, the fit c n²
// at the finest mesh lies above it from 48 elements on: the envelope that the pages
// take.
TEST(Method, FloatRoundingOutgrowsTheToleranceOnFineMeshes)
{
    const double growth = float_errors(study::most).nodal / float_errors(study::fewest).nodal;
    const double power =
        std::log(growth) / std::log(static_cast<double>(study::most) / study::fewest);
    EXPECT_NEAR(power, 2, 0.5) << "float's nodal error grows like n^" << power
                               << ", not about like κ(K_FF) ∝ n², as the pages say";
    if (study::shown_rounding_digits()) {
        EXPECT_LT(growth,
                  study::block_condition(study::most) / study::block_condition(study::fewest))
            << "float's nodal error grows faster than κ(K_FF), and the pages' figures say slower";
    }
    const double tolerance = tolerance_factor * study::largest_displacement();
    for (const int elements : {study::most / 2, study::most})
        EXPECT_GT(float_errors(elements).nodal, tolerance)
            << elements
            << " elements: float's nodal error is within the tolerance, which the "
               "pages say it exceeds there on every build tried";
    if (!study::shown_rounding_digits())
        return;
    for (int elements = envelope_from(); elements <= study::most; elements *= 2)
        EXPECT_LE(float_errors(elements).nodal,
                  fitted_rounding() * elements * elements * (1 + 1e-9))
            << elements
            << " elements: above the fit c n², which the pages call an envelope "
               "from "
            << envelope_from() << " elements on";
}

// Full-pivoting LU tests the rank too, finding K's 3, and on A gives digits as good as
// partial pivoting's: it would serve for the square system as well as QR.
TEST(Method, FullPivotingLuFindsTheRankAndServes)
{
    const System& s = sys();
    const auto full_on_k = s.K.fullPivLu();
    EXPECT_EQ(full_on_k.rank(), nodes - 1);
    EXPECT_FALSE(full_on_k.isInvertible());
    const VectorXf full = s.A.fullPivLu().solve(s.b);
    EXPECT_EQ(full(0), 0.0F);
    for (int i = 1; i < nodes; ++i)
        EXPECT_LE(std::fabs(ulps(static_cast<float>(s.exact(i)), full(i))), 1) << "node " << i;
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

// The support reaction from the row that was replaced: EA (u0 - u1)/h, -P for the
// exact solution. With the load along the bar, less node 0's share, it is -(P + f L) on
// every mesh, up to rounding, since the nodal values are exact.
TEST(Method, ReactionBalancesTheLoads)
{
    EXPECT_FLOAT_EQ((0 - (end_load * h)) / h, -end_load);
    EXPECT_NEAR(sys().reaction() + end_load, 0.0, 1e-3);
    constexpr int most = 24;
    for (int elements = nodes - 1; elements <= most; elements *= 2)
        EXPECT_NEAR(loaded(elements).reaction, -(study::end_load + (study::load * study::length)),
                    0.05)
            << elements << " elements";
}

// With the load along the bar, each element's force, constant along it, is the exact
// force N(s) = P + f (L - s) at the element's midpoint, up to rounding: off by f h/2 at both
// ends, the loaded end and the fixed end alike.
TEST(Method, ElementForceIsTheExactForceAtTheMidpoint)
{
    const int elements = nodes - 1;
    const Loaded bar = loaded(elements);
    for (int e = 0; e < elements; ++e) {
        const double force = (bar.u(e + 1) - bar.u(e)) / bar.h;
        EXPECT_NEAR(force, study::exact_force((e + 0.5) * bar.h), 0.05) << "element " << e;
    }
}

// R + P is the sum of the free rows' residuals, whatever x is, since K's columns sum to
// 0: no check that the residual does not make already.
TEST(Method, ReactionPlusEndLoadIsTheFreeRowsResidual)
{
    const System& s = sys();
    const VectorXf arbitrary = VectorXf::LinSpaced(nodes, 7, -3000);
    for (const VectorXf& x : {s.x, s.sliding, s.cholesky, arbitrary}) {
        const VectorXd u = x.cast<double>();
        const VectorXd r = s.b.cast<double>() - s.A.cast<double>() * u;
        const double reaction = (u(0) - u(1)) / static_cast<double>(h);
        EXPECT_NEAR(reaction + end_load, r.tail(nodes - 1).sum(), 1e-9 * u.cwiseAbs().maxCoeff())
            << x.transpose();
    }
}

// The standard way: the prescribed column moves to the right-hand side, which leaves the
// free nodes' block symmetric positive definite, for Cholesky; node 0's row, set aside,
// gives the reaction. It solves the equations that fem1d's A holds, for any g.
TEST(Method, PartitionedSolveGivesFem1dsSolution)
{
    const System& s = sys();
    const int free = nodes - 1;
    const MatrixXd K = s.K.cast<double>();
    const MatrixXd K_ff = K.bottomRightCorner(free, free);
    const Eigen::LLT<MatrixXd> cholesky(K_ff);
    ASSERT_EQ(cholesky.info(), Eigen::Success) << "symmetric positive definite";
    for (const double g : {0.0, prescribed_displacement}) {
        VectorXd b = s.b.cast<double>();
        b(0) = g;
        const VectorXd u_f = cholesky.solve(b.tail(free) - K.bottomLeftCorner(free, 1) * g);
        const VectorXd u = A_solve(b);
        EXPECT_LT((u.tail(free) - u_f).cwiseAbs().maxCoeff(), 1e-9 * largest_value) << "g = " << g;
        EXPECT_NEAR(u(0), g, 1e-9) << "g = " << g;
        const double reaction = (K(0, 0) * g) + K.row(0).tail(free).dot(u_f);
        EXPECT_NEAR(reaction, -end_load, 1e-6) << "g = " << g;
    }
}

// The computed values are a few ulps off the exact solution of the stored system (8 at
// most where each operation is rounded on its own), below the stiffness block's
// condition number times the unit roundoff relative, and far inside the pages'
// tolerance, 1e-5 times the largest magnitude.
TEST(Method, ErrorsAreAFewUnitsInTheLastPlace)
{
    const System& s = sys();
    const double units = amd64_digits ? 8.5 : 16;
    for (int i = 1; i < nodes; ++i) {
        EXPECT_LE(std::fabs(ulps(s.exact(i), s.x(i))), units)
            << "node " << i << " is further off x* than this bound, which holds for the data that "
            << "main.cpp ships; where that data has changed, read the page on numerics' ulps "
            << "(docs/numerics.md, \"The stored system\") and set the bound here";
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)) / std::fabs(s.exact(i)),
                  study::block_condition(nodes - 1) * unit_roundoff)
            << "node " << i;
        EXPECT_LE(std::fabs(s.x(i) - s.exact(i)), tolerance_factor * largest_value) << "node " << i;
    }
}

} // namespace
