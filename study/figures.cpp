// The figures that the pages give, each computed from fem1d's system or the study and
// written as the pages write it, one a line: its name, a space, its text. The pages'
// generator fills each @Name@ of the templates with the text of the figure Name, and
// stops at a name that this program does not print. The first line says whether this
// build's rounding digits are the ones that the pages show; only that build's figures
// may go into the committed pages.
#include "shipped.h"
#include "shown_digits.h"
#include "study.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

namespace {

using namespace shipped;

// The first mesh of the study from which float's rounding at the nodes exceeds the
// error of the method between them on every finer mesh too.
int float_rounding_overtakes()
{
    int from = 0;
    for (const study::Row& row : study::rows()) {
        if (row.in_float.nodal <= row.in_double.midpoint)
            from = 0;
        else if (from == 0)
            from = row.elements;
    }
    return from;
}

// The least-squares slope of log(float's nodal error) against log(elements), over the
// study's meshes from FROM elements on.
double nodal_error_slope(int from)
{
    double n = 0;
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    for (int elements = from; elements <= study::most; elements *= 2) {
        const double x = std::log(static_cast<double>(elements));
        const double y = std::log(float_errors(elements).nodal);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return ((n * sxy) - (sx * sy)) / ((n * sxx) - (sx * sx));
}

struct Figure {
    const char* name;
    std::function<std::string()> text;
};

const Figure figures[] = {
    // The problem's data that the study and the experiments share, and the meshes that
    // the pages name.
    {"StudyLoad", [] { return digits("%g", study::load); }},
    {"StudyMost", [] { return digits("%g", study::most); }},
    {"StudyNextToMost", [] { return digits("%g", static_cast<double>(study::most) / 2); }},
    {"PastNextToMost", [] { return digits("%g", past_192); }},
    {"ToleranceFactor", [] { return plain_exponent("%.0e", tolerance_factor); }},
    // How x(1) prints, and the point past which six digits would round it otherwise.
    {"X1Printed", [] { return digits("%g", sys().x(1)); }},
    {"X1RoundingPoint", [] { return digits("%.7g", x1_rounding_point()); }},
    {"X1PrintedBeyondTheRoundingPoint",
     [] { return digits("%g", x1_printed() - std::copysign(x1_print_step(), x1_printed())); }},
    // EA = 1 + s/100 on three elements: node 1's value and the exact one there.
    {"VariableRigidityNode1", [] { return digits("%g", variable_rigidity().x(1)); }},
    {"VariableRigidityExactNode1", [] { return digits("%g", variable_rigidity().exact); }},
    // The solve without the support row where the last pivot is dropped, as on arm64.
    {"DroppedPivotAtNode1", [] { return digits("%g", dropped_pivot_solve()(1)); }},
    {"DroppedPivotAtNode2", [] { return digits("%g", dropped_pivot_solve()(2)); }},
    {"DroppedPivotAtNode3", [] { return digits("%g", dropped_pivot_solve()(3)); }},
    // The study's load on fem1d's three elements: the exact values at the nodes.
    {"LoadedExactAtNode1", [] { return digits("%g", study::exact_u(study::length / 3)); }},
    {"LoadedExactAtNode2", [] { return digits("%g", study::exact_u(2 * study::length / 3)); }},
    {"LoadedExactAtNode3", [] { return digits("%g", study::exact_u(study::length)); }},
    // And on six: nodes 1 and 2 as computed and exact.
    {"SixElementsAtNode1", [] { return digits("%g", loaded(refined).u(1)); }},
    {"SixElementsExactAtNode1",
     [] { return digits("%g", study::exact_u(study::length / refined)); }},
    {"SixElementsAtNode2", [] { return digits("%g", loaded(refined).u(2)); }},
    {"SixElementsExactAtNode2",
     [] { return digits("%g", study::exact_u(2 * study::length / refined)); }},
    // How much smaller double's unit roundoff is than float's: 2^-53 against 2^-24.
    {"DoubleRoundoffRatio",
     [] {
         return plain_exponent("%.0e", std::ldexp(1.0, std::numeric_limits<double>::digits -
                                                           std::numeric_limits<float>::digits));
     }},
    // The reaction under the study's load on three elements: from the exact nodal values,
    // -(P + f L), and from the computed floats, as in the experiment.
    {"ReactionWithALoadAlongTheBarExact",
     [] { return digits("%g", -(study::end_load + (study::load * study::length))); }},
    {"ReactionWithALoadAlongTheBarFromFloats",
     [] { return digits("%.7g", loaded(nodes - 1).reaction); }},
    // The study's load along the whole bar, f L.
    {"TotalLoadAlongTheBar", [] { return digits("%g", study::load * study::length); }},
    // The log-log slope of float's nodal error against the elements, fitted by least
    // squares over all the study's meshes and over those from 48 elements on.
    {"FloatNodalErrorSlope", [] { return digits("%.2f", nodal_error_slope(study::fewest)); }},
    {"FloatNodalErrorSlopeFrom48", [] { return digits("%.2f", nodal_error_slope(envelope_from)); }},
    // Float's midpoint error on the finest mesh.
    {"FloatMidpointErrorAt384", [] { return digits("%.3g", float_errors(study::most).midpoint); }},
    // The rest of the solution under balanced loads.
    {"BalancedLoadsSolutionAtNode1", [] { return digits("%.5g", balanced().x(1)); }},
    {"BalancedLoadsSolutionAtNode2", [] { return digits("%.5g", balanced().x(2)); }},
    {"BalancedLoadsSolutionAtNode3", [] { return digits("%.5g", balanced().x(3)); }},
    // The stored coefficients and the exact solution of the stored system.
    {"HAsStored", [] { return digits("%.8g", h); }},
    {"OneOverHAsStored", [] { return digits("%.9g", 1 / h); }},
    {"TwoOverHAsStored", [] { return digits("%.9g", 2 / h); }},
    {"ExactSolutionAtNode1", [] { return digits("%.11g", sys().exact(1)); }},
    {"ExactSolutionAtNode2", [] { return digits("%.11g", sys().exact(2)); }},
    {"ExactSolutionAtNode3", [] { return digits("%.11g", sys().exact(3)); }},
    // Cholesky, which reads one triangle of A only.
    {"CholeskyAtNode0", [] { return digits("%g", sys().cholesky(0)); }},
    {"CholeskyAtNode1", [] { return digits("%g", sys().cholesky(1)); }},
    {"CholeskyAtNode2", [] { return digits("%g", sys().cholesky(2)); }},
    {"CholeskyAtNode3", [] { return digits("%g", sys().cholesky(3)); }},
    // The solve without the support row.
    {"SlidingSolve", [] { return plain_exponent("%.2g", sys().sliding(0)); }},
    {"SlidingResidualBound", [] { return digits("%g", std::fabs(sys().b.sum()) / 2); }},
    {"SlidingRelativeResidualBound",
     [] { return digits("%g", std::fabs(sys().b.sum()) / 2 / sys().b.norm()); }},
    {"SlidingRelativeResidual",
     [] { return digits("%.4g", sys().residual(sys().K, sys().sliding) / sys().b.norm()); }},
    {"SlidingBackwardError", [] { return plain_exponent("%.2g", sys().sliding_backward); }},
    // The conditioning.
    {"LargestSingularValue", [] { return digits("%.6g", sys().sigma(0)); }},
    {"SecondSingularValue", [] { return digits("%.3g", sys().sigma(1)); }},
    {"ThirdSingularValue", [] { return digits("%.3g", sys().sigma(2)); }},
    {"SmallestSingularValue", [] { return digits("%.3g", sys().sigma(3)); }},
    {"ConditionNumber", [] { return digits("%.3g", sys().sigma(0) / sys().sigma(3)); }},
    {"ConditionNumberWithRow0Scaled",
     [] {
         MatrixXd scaled = sys().A.cast<double>();
         scaled(0, 0) = 1 / h;
         return digits("%.3g", System::condition(scaled));
     }},
    {"ConditionNumberOfTheStiffnessBlock",
     [] { return digits("%.3g", study::block_condition(nodes - 1)); }},
    {"UnitRoundoff", [] { return plain_exponent("%.1g", unit_roundoff); }},
    {"LargestRelativeErrorInUnitRoundoffs",
     [] { return digits("%.3g", sys().largest_relative_error() / unit_roundoff); }},
    {"Tolerance", [] { return digits("%.1g", tolerance_factor * sys().x.cwiseAbs().maxCoeff()); }},
    // The residual and the backward error.
    {"Residual", [] { return digits("%.2g", sys().residual(sys().A, sys().x)); }},
    {"BackwardError", [] { return plain_exponent("%.1g", sys().backward); }},
    {"ComponentwiseBackwardErrorOfRow0",
     [] {
         const System& s = sys();
         const double row0 = std::fabs(s.b(0) - s.A.row(0).cast<double>().dot(s.x.cast<double>()));
         return digits(
             "%g", row0 / (s.A.row(0).cwiseAbs().cast<double>().dot(s.x.cwiseAbs().cast<double>()) +
                           std::fabs(s.b(0))));
     }},
    // The reaction, here and with a load along the bar.
    {"Reaction", [] { return digits("%.7g", sys().reaction()); }},
    {"ReactionWithALoadAlongTheBar", [] { return digits("%.4g", loaded(3).reaction); }},
    {"NodeShareOfTheLoad", [] { return digits("%g", loaded(3).share); }},
    {"LastLoadEntry", [] { return digits("%g", loaded(3).b_last); }},
    {"LastElementForce", [] { return digits("%.4g", loaded(3).last_force); }},
    {"LastElementForceOnSixElements", [] { return digits("%.4g", loaded(refined).last_force); }},
    {"FloatRoundingOvertakesFrom", [] { return digits("%g", float_rounding_overtakes()); }},
    // The error scale.
    {"FloatSpacingNearX1",
     [] { return digits("%.10g", std::nextafter(-sys().x(1), INFINITY) + sys().x(1)); }},
    {"FloatSpacingNearX3",
     [] { return digits("%.10g", std::nextafter(-sys().x(3), INFINITY) + sys().x(3)); }},
    {"X1", [] { return digits("%.15g", sys().x(1)); }},
    {"UlpsOffAtNode1", [] { return half_ulps_off(1); }},
    {"UlpsOffAtNode2", [] { return half_ulps_off(2); }},
    {"UlpsOffAtNode3", [] { return half_ulps_off(3); }},
    {"X1BeyondTheRoundingPoint",
     [] { return digits("%.1g", ulps(x1_rounding_point(), sys().x(1))); }},
    // The residue in x(0).
    {"X0", [] { return digits("%g", sys().x(0)); }},
    {"X0InFltEpsilon", [] { return digits("%.2g", sys().x(0) / FLT_EPSILON); }},
    {"X0RelativeToTheSolution",
     [] { return plain_exponent("%.1g", sys().x(0) / sys().x.cwiseAbs().maxCoeff()); }},
    // Where the solve of K lands, and why: rank() and solve() use different thresholds.
    {"LastDiagonalEntryOfKsTriangularFactor",
     [] { return plain_exponent("%.3g", sliding_qr().matrixQR()(nodes - 1, nodes - 1)); }},
    {"RankThreshold",
     [] { return plain_exponent("%.2g", sliding_qr().threshold() * sliding_qr().maxPivot()); }},
    {"PivotThreshold",
     [] {
         // The factorisation keeps the last pivot while its column's norm exceeds the
         // largest column norm times FLT_EPSILON times sqrt(1/n): Eigen's threshold_helper.
         return plain_exponent("%.2g", sliding_qr().maxPivot() * FLT_EPSILON / 2);
     }},
    {"LeastNormSolution", [] { return digits("%g", least_norm()(0)); }},
    {"LeastNormSolutionAtNode1", [] { return digits("%g", least_norm()(1)); }},
    {"LeastNormSolutionAtNode2", [] { return digits("%g", least_norm()(2)); }},
    {"LeastNormSolutionAtNode3", [] { return digits("%g", least_norm()(3)); }},
    {"BalancedLoadsRelativeResidual",
     [] { return plain_exponent("%.3g", balanced().relative_residual); }},
    {"BalancedLoadsSolution", [] { return digits("%.5g", balanced().x(0)); }},
    // The normwise bound and the measured errors.
    {"NormwiseBound",
     [] {
         return digits("%.2g", 2 * System::condition(sys().A.cast<double>()) * sys().backward /
                                   unit_roundoff);
     }},
    {"NormwiseError",
     [] {
         return digits("%.2g", (sys().x.cast<double>() - sys().exact).norm() / sys().exact.norm() /
                                   unit_roundoff);
     }},
    {"SixElementsNode1Error",
     [] {
         const Loaded six = loaded(refined);
         const double exact =
             six.A.cast<double>().colPivHouseholderQr().solve(six.b.cast<double>())(1);
         return digits("%.4g", std::fabs(six.u(1) - exact) / std::fabs(exact) / unit_roundoff);
     }},
    {"SixElementsCondition", [] { return digits("%.4g", study::block_condition(refined)); }},
    {"DataRounding",
     [] {
         const Loaded three = loaded(nodes - 1);
         const VectorXd x =
             three.A.cast<double>().colPivHouseholderQr().solve(three.b.cast<double>());
         double off = 0;
         for (int i = 0; i < nodes; ++i)
             off = std::max(off, std::fabs(x(i) - study::exact_u(i * study::length / (nodes - 1))));
         return digits("%.3g", off);
     }},
    {"X0WithoutPivoting", [] { return digits("%g", sys().unpivoted(0)); }},
    {"X1WithoutPivoting", [] { return digits("%.9g", sys().unpivoted(1)); }},
    // The rule of thumb, κ ε, relative to a node's value, and a node beyond it.
    {"Node1ErrorInUnitRoundoffs",
     [] { return digits("%.3g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff); }},
    {"Node1ErrorInKappaEpsilon",
     [] {
         return digits("%.2g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff /
                                   study::block_condition(nodes - 1));
     }},
    {"SixteenElementsCondition", [] { return digits("%.4g", study::block_condition(beyond)); }},
    {"SixteenElementsNode1Error",
     [] {
         const Loaded bar = loaded(beyond);
         return digits("%.3g", node1_error(bar.A, bar.b, bar.u) / unit_roundoff);
     }},
    {"SixteenElementsNode1ErrorInKappaEpsilon",
     [] {
         const Loaded bar = loaded(beyond);
         return digits("%.3g", node1_error(bar.A, bar.b, bar.u) / unit_roundoff /
                                   study::block_condition(beyond));
     }},
    // The closed form of K_FF's condition number and its approximation 4 (2n + 1)²/π².
    {"ApproximateConditionOnThreeElements",
     [] { return digits("%.3g", approximate_condition(nodes - 1)); }},
    {"ApproximateConditionFrom48Elements",
     [] {
         double worst = 0;
         constexpr int from = 48;
         for (int elements = from; elements <= study::most; elements *= 2)
             worst = std::max(worst, std::fabs((approximate_condition(elements) /
                                                study::block_condition(elements)) -
                                               1));
         return digits("%.1g", percent * worst);
     }},
    // The study's rounding as the mesh is refined.
    {"LargestDisplacementUnderTheLoad",
     [] { return digits("%g", std::fabs(study::exact_u(study::length))); }},
    {"FloatNodalErrorGrowth",
     [] { return hundreds(float_errors(study::most).nodal / float_errors(study::fewest).nodal); }},
    {"ConditionGrowth",
     [] {
         return hundreds(study::block_condition(study::most) /
                         study::block_condition(study::fewest));
     }},
    {"FloatNodalErrorFirstBeyondTheTolerance",
     [] { return digits("%g", beyond_the_tolerance().first); }},
    {"FloatNodalErrorBeyondTheToleranceFrom",
     [] { return digits("%g", beyond_the_tolerance().from); }},
    {"MidpointErrorTimesTheSquareOfTheElements",
     [] { return digits("%g", midpoint_coefficient()); }},
    {"FloatNodalErrorAt384", [] { return digits("%.3g", float_errors(study::most).nodal); }},
    {"FittedRoundingCoefficient", [] { return plain_exponent("%.1e", fitted_rounding()); }},
    {"FittedOptimum",
     [] {
         return digits("%.2g", std::sqrt(std::sqrt(midpoint_coefficient() / fitted_rounding())));
     }},
    {"FitAt96", [] { return digits("%.3g", fitted_rounding() * study_best * study_best); }},
    {"FloatNodalErrorAt96", [] { return digits("%.3g", float_errors(study_best).nodal); }},
    {"FloatMidpointErrorAt60",
     [] { return digits("%.3g", float_errors(around_optimum[0]).midpoint); }},
    {"FloatMidpointErrorAt64",
     [] { return digits("%#.3g", float_errors(around_optimum[1]).midpoint); }},
    {"FloatMidpointErrorAt68",
     [] { return digits("%.3g", float_errors(around_optimum[2]).midpoint); }},
    {"FloatMidpointErrorAt96", [] { return digits("%.3g", float_errors(study_best).midpoint); }},
    {"FloatMidpointErrorAt196", [] { return digits("%.3g", float_errors(past_192).midpoint); }},
    {"FloatNodalErrorAt3", [] { return digits("%.3g", float_errors(study::fewest).nodal); }},
};

} // namespace

int main()
{
    std::printf("# the rounding digits that the pages show: %s\n",
                study::shown_rounding_digits() ? "yes" : "no");
    for (const Figure& figure : figures)
        std::printf("%s %s\n", figure.name, figure.text().c_str());
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
