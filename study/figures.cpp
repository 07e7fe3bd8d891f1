// The figures that the pages give, each computed from fem1d's system or the study and
// written as the pages write it, one a line: its name, a space, its text. The pages'
// generator fills each @Name@ of the templates with the text of the figure Name, and
// stops at a name that this program does not print. The first line says whether this
// build's rounding digits are the ones that the pages show; only that build's figures
// may go into the committed pages. The figures are grouped by the section of the page
// that they fill, in the pages' order, one function a section or a few; a claim about a
// particular mesh is computed, and where another load would make its sentence false, the
// figure words the sentence.
#include "shipped.h"
#include "shown_digits.h"
#include "study.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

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

// The mesh claims, each worded from what the study computes, so that another load gives
// a sentence that holds, not a number that does not.

// A node beyond κ(K_FF) ε: the first mesh where node 1 is, or where none is.
std::string beyond_the_rule_of_thumb()
{
    const int elements = beyond_kappa_epsilon();
    if (elements == 0)
        return "Under this load node 1 stays within it on every mesh from 4 to " +
               digits("%g", static_cast<double>(study::most) / 2) +
               " elements, but nothing holds it so.";
    const Loaded bar = loaded(elements);
    const double error = node1_error(bar.A, bar.b, bar.u) / unit_roundoff;
    const double condition = study::block_condition(elements);
    return "But it can be more: on " + digits("%g", elements) + " elements, where κ(K_FF) is " +
           digits("%.4g", condition) + ", node 1 is " + digits("%.3g", error) + " ε off, " +
           digits("%.3g", error / condition) + " κ(K_FF) ε.";
}

// Where float's nodal error exceeds the tolerance.
std::string beyond_the_tolerance_where()
{
    const Beyond beyond = beyond_the_tolerance();
    if (beyond.first == 0)
        return "on none of the study's meshes here";
    if (beyond.first == beyond.from)
        return "here from " + digits("%g", beyond.from) + " elements on";
    if (beyond.from == 0)
        return "here at " + digits("%g", beyond.first) + " elements, though not on the finest";
    return "here at " + digits("%g", beyond.first) + " elements and again from " +
           digits("%g", beyond.from) + " on";
}

// How float's nodal error grows along the study's meshes, against κ(K_FF).
std::string growth_words()
{
    bool every_step = true;
    for (int elements = study::fewest; elements < study::most; elements *= 2)
        every_step = every_step && float_errors(2 * elements).nodal > float_errors(elements).nodal;
    const double growth = float_errors(study::most).nodal / float_errors(study::fewest).nodal;
    const double condition =
        study::block_condition(study::most) / study::block_condition(study::fewest);
    return std::string(growth > 1 ? "grows with the mesh overall"
                                  : "does not grow with the mesh overall") +
           (every_step ? ", at every step," : ", though not at every step,") +
           (growth < condition ? " and here more slowly than κ(K_FF)"
                               : " and here faster than κ(K_FF)");
}

// Float's midpoint error on the meshes around the fitted optimum.
std::string around_the_optimum_text()
{
    const AroundTheOptimum meshes = around_the_optimum();
    const double below = float_errors(meshes.below).midpoint;
    const double at = float_errors(meshes.at).midpoint;
    const double above = float_errors(meshes.above).midpoint;
    const bool jumps = (at - below) * (above - at) < 0;
    return std::string(jumps ? "jumps" : "changes") +
           " between neighbouring meshes: " + digits("%#.3g", below) + " at " +
           digits("%g", meshes.below) + " elements, " + digits("%#.3g", at) + " at " +
           digits("%g", meshes.at) + " and " + digits("%#.3g", above) + " at " +
           digits("%g", meshes.above);
}

// Where along the meshes float's midpoint error is least, and whether a finer mesh past
// the study's second finest has more of it than the finest.
std::string along_the_meshes()
{
    const int best = study_best();
    const double finest = float_errors(study::most).midpoint;
    std::string text = "Along the study's meshes it is least at " + digits("%g", best) + ", " +
                       digits("%.3g", float_errors(best).midpoint);
    const int larger = larger_error_past_the_second_finest();
    if (larger != 0)
        return text + ", and on " + digits("%g", larger) + " elements, outside the study, it is " +
               digits("%.3g", float_errors(larger).midpoint) + ", more than on " +
               digits("%g", study::most) + ", " + digits("%.3g", finest) + ".";
    return text + ", and on " + digits("%g", study::most) + " elements, " + digits("%.3g", finest) +
           ", no mesh of those tried past " + digits("%g", static_cast<double>(study::most) / 2) +
           " has more.";
}

// Where float's rounding at the nodes overtakes the method's error between them.
std::string overtaking()
{
    const int from = float_rounding_overtakes();
    return from == 0 ? "on none of the study's meshes"
                     : "from " + digits("%g", from) + " elements on";
}

// The order in which the solve without the support row takes K's columns: 1, 2, 3, 0.
std::string pivot_order()
{
    const Eigen::VectorXi order = sliding_qr().colsPermutation().indices();
    std::string text;
    for (Eigen::Index i = 0; i < order.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(order(i));
    return text;
}

int slope_from() { return std::min(envelope_from(), study::most / 2); }

struct Figure {
    const char* name;
    std::function<std::string()> text;
};

// fem1d's data and what follows from it alone, as the pages write it.
std::string nodal_values_as_fractions()
{
    // u_i = P L i / (EA (N - 1)), written as a fraction in lowest terms: u1 = -50000/3.
    const int elements = nodes - 1;
    std::string text;
    for (int i = 1; i < nodes; ++i) {
        const int common = std::gcd(i, elements);
        const int multiple = i / common; // u_i = multiple P L / (EA denominator)
        const double numerator = double {end_load} * fem1d_data::length * multiple;
        const int denominator = elements / common;
        text += (i > 1 ? ",    u" : "u") + std::to_string(i) + " = " + digits("%g", numerator) +
                (denominator == 1 ? "" : "/" + std::to_string(denominator));
    }
    return text;
}

// A vector of the nodes' size, written (a, b, ...): each entry is `inner` but the first
// and the last.
std::string nodal_vector(double first, double inner, double last)
{
    std::string text = "(" + digits("%g", first);
    for (int i = 1; i < nodes - 1; ++i)
        text += ", " + digits("%g", inner);
    return text + ", " + digits("%g", last) + ")";
}

// The observed order of an error between the study's two coarsest meshes, log2 of its
// ratio, to the nearest whole number.
template <typename Error> std::string observed_order(Error error)
{
    const double ratio = error(study::solve_in_double(study::fewest)) /
                         error(study::solve_in_double(2 * study::fewest));
    return digits("%.0f", std::log2(ratio));
}

using Figures = std::vector<Figure>;

void add(Figures& figures, std::initializer_list<Figure> these)
{
    figures.insert(figures.end(), these);
}

// README.md, from "The problem" to "Three elements by hand": fem1d's data as
// main.cpp states it, the system and its solution.
void readme_the_problem_and_its_system(Figures& figures)
{
    add(figures,
        {
            // fem1d's data, as main.cpp states it, and what follows from it alone.
            {"Length", [] { return digits("%g", fem1d_data::length); }},
            {"EndLoad", [] { return digits("%g", end_load); }},
            {"EndLoadSize", [] { return digits("%g", std::fabs(end_load)); }},
            {"EndDisplacement",
             [] { return digits("%g", double {end_load} * fem1d_data::length); }},
            {"Elements", [] { return digits("%g", nodes - 1); }},
            {"AssemblyExample", [] { return digits("%g", assembly_example); }},
            {"AssemblyMostShown", [] { return digits("%g", study::assembly_most_shown); }},
            {"ExactReaction", [] { return digits("%g", -end_load); }},
            // The reaction, here and with a load along the bar.
            {"Reaction", [] { return digits("%.7g", sys().reaction()); }},
            {"Nodes", [] { return digits("%g", nodes); }},
            {"SingularRank", [] { return digits("%g", nodes - 1); }},
            {"Ones", [] { return nodal_vector(1, 1, 1); }},
            {"EndDisplacementSize",
             [] { return digits("%g", std::fabs(double {end_load} * fem1d_data::length)); }},
            {"ToleranceFactor", [] { return plain_exponent("%.0e", tolerance_factor); }},
            {"Tolerance",
             [] { return digits("%.1g", tolerance_factor * sys().x.cwiseAbs().maxCoeff()); }},
            // The residue in x(0).
            {"X0", [] { return digits("%g", sys().x(0)); }},
            {"ExactNodalValuesAsFractions", nodal_values_as_fractions},
        });
}

// README.md, "The convergence study" and "The observed order".
void readme_the_convergence_study(Figures& figures)
{
    add(figures,
        {
            // The study's inputs, its load and its meshes, which the experiments share.
            {"StudyFewest", [] { return digits("%g", study::fewest); }},
            {"StudyLoad", [] { return digits("%g", study::load); }},
            {"StudyMost", [] { return digits("%g", study::most); }},
            {"FloatRoundingOvertakesFrom", [] { return digits("%g", float_rounding_overtakes()); }},
            {"MidpointErrorTimesTheSquareOfTheElements",
             [] { return digits("%g", midpoint_coefficient()); }},
            {"MidpointErrorOrder",
             [] { return observed_order([](const study::Errors& e) { return e.midpoint; }); }},
            {"ForceErrorOrder",
             [] { return observed_order([](const study::Errors& e) { return e.force; }); }},
            {"EnergyErrorOrder",
             [] { return observed_order([](const study::Errors& e) { return e.energy; }); }},
        });
}

// README.md, "What to try next": the experiments' inputs and what they show.
void readme_the_experiments(Figures& figures)
{
    add(figures,
        {
            // The study's load on fem1d's three elements: the exact values at the nodes.
            {"LoadedExactAtNode1", [] { return digits("%g", study::exact_u(study::length / 3)); }},
            {"LoadedExactAtNode2",
             [] { return digits("%g", study::exact_u(2 * study::length / 3)); }},
            {"LoadedExactAtNode3", [] { return digits("%g", study::exact_u(study::length)); }},
            // The reaction under the study's load on three elements: from the exact nodal values,
            // -(P + f L), and from the computed floats, as in the experiment.
            {"ReactionWithALoadAlongTheBarExact",
             [] { return digits("%g", -(study::end_load + (study::load * study::length))); }},
            {"ReactionWithALoadAlongTheBarFromFloats",
             [] { return digits("%.7g", loaded(nodes - 1).reaction); }},
            {"ReactionWithALoadAlongTheBar", [] { return digits("%.4g", loaded(3).reaction); }},
            {"NodeShareOfTheLoad", [] { return digits("%g", loaded(3).share); }},
            {"LastLoadEntry", [] { return digits("%g", loaded(3).b_last); }},
            {"LastElementForce", [] { return digits("%.4g", loaded(3).last_force); }},
            // The inputs of the README's experiments and commands.
            {"RefinedNodes", [] { return digits("%g", refined + 1); }},
            {"RefinedOneOverHPrinted", [] { return digits("%g", 1 / loaded(refined).h); }},
            {"RefinedTwoOverHPrinted", [] { return digits("%g", 2 / loaded(refined).h); }},
            // And on six: nodes 1 and 2 as computed and exact.
            {"RefinedMeshAtNode1", [] { return digits("%g", loaded(refined).u(1)); }},
            {"RefinedMeshExactAtNode1",
             [] { return digits("%g", study::exact_u(study::length / refined)); }},
            {"RefinedMeshAtNode2", [] { return digits("%g", loaded(refined).u(2)); }},
            {"RefinedMeshExactAtNode2",
             [] { return digits("%g", study::exact_u(2 * study::length / refined)); }},
            {"LastElementForceOnTheRefinedMesh",
             [] { return digits("%.4g", loaded(refined).last_force); }},
            {"PrescribedDisplacement", [] { return digits("%g", prescribed_displacement); }},
            // How much smaller double's unit roundoff is than float's: 2^-53 against 2^-24.
            {"DoubleRoundoffRatio",
             [] {
                 return plain_exponent("%.0e",
                                       std::ldexp(1.0, std::numeric_limits<double>::digits -
                                                           std::numeric_limits<float>::digits));
             }},
        });
}

// docs/numerics.md, "Floats, the unit roundoff and ulps" and "The stored system and
// its exact solution".
void numerics_the_stored_system(Figures& figures)
{
    add(figures,
        {
            {"UnitRoundoff", [] { return plain_exponent("%.1g", unit_roundoff); }},
            {"OneOverHPrinted", [] { return digits("%g", 1 / h); }},
            {"TwoOverHPrinted", [] { return digits("%g", 2 / h); }},
            // How x(1) prints, and the point past which six digits would round it otherwise.
            {"X1Printed", [] { return digits("%g", sys().x(1)); }},
            {"X1RoundingPoint", [] { return digits("%.7g", x1_rounding_point()); }},
            {"X1PrintedBeyondTheRoundingPoint",
             [] {
                 return digits("%g", x1_printed() - std::copysign(x1_print_step(), x1_printed()));
             }},
            // The stored coefficients and the exact solution of the stored system.
            {"HAsStored", [] { return digits("%.8g", h); }},
            {"OneOverHAsStored", [] { return digits("%.9g", 1 / h); }},
            {"TwoOverHAsStored", [] { return digits("%.9g", 2 / h); }},
            {"ExactSolutionAtNode1", [] { return digits("%.11g", sys().exact(1)); }},
            {"ExactSolutionAtNode2", [] { return digits("%.11g", sys().exact(2)); }},
            {"ExactSolutionAtNode3", [] { return digits("%.11g", sys().exact(3)); }},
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
            {"DataRounding",
             [] {
                 const Loaded three = loaded(nodes - 1);
                 const VectorXd x =
                     three.A.cast<double>().colPivHouseholderQr().solve(three.b.cast<double>());
                 double off = 0;
                 for (int i = 0; i < nodes; ++i)
                     off = std::max(
                         off, std::fabs(x(i) - study::exact_u(i * study::length / (nodes - 1))));
                 return digits("%.3g", off);
             }},
            {"FloatNodalErrorOnFem1dsMesh",
             [] { return digits("%.3g", float_errors(study::fewest).nodal); }},
        });
}

// docs/numerics.md, "How the solvers work", "The residue in x(0)" and "The residual and
// the backward error".
void numerics_the_solvers_and_the_residue(Figures& figures)
{
    add(figures,
        {
            // Cholesky, which reads one triangle of A only.
            {"CholeskyAtNode0", [] { return digits("%g", sys().cholesky(0)); }},
            {"CholeskyAtNode1", [] { return digits("%g", sys().cholesky(1)); }},
            {"CholeskyAtNode2", [] { return digits("%g", sys().cholesky(2)); }},
            {"CholeskyAtNode3", [] { return digits("%g", sys().cholesky(3)); }},
            {"X0InFltEpsilon", [] { return digits("%.2g", sys().x(0) / FLT_EPSILON); }},
            {"X0RelativeToTheSolution",
             [] { return plain_exponent("%.1g", sys().x(0) / sys().x.cwiseAbs().maxCoeff()); }},
            {"X0WithoutPivoting", [] { return digits("%g", sys().unpivoted(0)); }},
            {"X1WithoutPivoting", [] { return digits("%.9g", sys().unpivoted(1)); }},
            // The residual and the backward error.
            {"Residual", [] { return digits("%.2g", sys().residual(sys().A, sys().x)); }},
            {"BackwardError", [] { return plain_exponent("%.1g", sys().backward); }},
            {"ComponentwiseBackwardErrorOfRow0",
             [] {
                 const System& s = sys();
                 const double row0 =
                     std::fabs(s.b(0) - s.A.row(0).cast<double>().dot(s.x.cast<double>()));
                 return digits("%g", row0 / (s.A.row(0).cwiseAbs().cast<double>().dot(
                                                 s.x.cwiseAbs().cast<double>()) +
                                             std::fabs(s.b(0))));
             }},
        });
}

// docs/numerics.md, "The condition number and the bound" and "Why κ(K_FF) grows like
// h⁻²".
void numerics_the_conditioning(Figures& figures)
{
    add(figures,
        {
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
            {"LargestRelativeErrorInUnitRoundoffs",
             [] { return digits("%.3g", sys().largest_relative_error() / unit_roundoff); }},
            // The normwise bound and the measured errors.
            {"NormwiseBound",
             [] {
                 return digits("%.2g", 2 * System::condition(sys().A.cast<double>()) *
                                           sys().backward / unit_roundoff);
             }},
            {"NormwiseError",
             [] {
                 return digits("%.2g", (sys().x.cast<double>() - sys().exact).norm() /
                                           sys().exact.norm() / unit_roundoff);
             }},
            // The closed form of K_FF's condition number and its approximation 4 (2n + 1)²/π².
            {"ApproximateConditionOnFem1dsMesh",
             [] { return digits("%.3g", approximate_condition(nodes - 1)); }},
            {"ApproximationFrom", [] { return digits("%g", approximation_from); }},
            {"ApproximateConditionError",
             [] {
                 double worst = 0;
                 for (int elements = approximation_from; elements <= study::most; elements *= 2)
                     worst = std::max(worst, std::fabs((approximate_condition(elements) /
                                                        study::block_condition(elements)) -
                                                       1));
                 return digits("%.1g", percent * worst);
             }},
        });
}

// docs/numerics.md, "A rule of thumb, not a bound", and "The reaction as a check".
void numerics_the_rule_of_thumb(Figures& figures)
{
    add(figures,
        {
            {"RefinedMeshNode1Error",
             [] {
                 const Loaded six = loaded(refined);
                 const double exact =
                     six.A.cast<double>().colPivHouseholderQr().solve(six.b.cast<double>())(1);
                 return digits("%.4g",
                               std::fabs(six.u(1) - exact) / std::fabs(exact) / unit_roundoff);
             }},
            {"RefinedMeshCondition",
             [] { return digits("%.4g", study::block_condition(refined)); }},
            // The rule of thumb, κ ε, relative to a node's value, and a node beyond it.
            {"Node1ErrorInUnitRoundoffs",
             [] { return digits("%.3g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff); }},
            {"Node1ErrorInKappaEpsilon",
             [] {
                 return digits("%.2g", node1_error(sys().A, sys().b, sys().x) / unit_roundoff /
                                           study::block_condition(nodes - 1));
             }},
            {"BeyondTheRuleOfThumb", beyond_the_rule_of_thumb},
            {"RigidityScale", [] { return digits("%g", rigidity_scale); }},
            {"VariableRigidityCoefficient",
             [] { return digits("%g", double {end_load} * rigidity_scale); }},
            // EA = 1 + s/100 on three elements: node 1's value and the exact one there.
            {"VariableRigidityNode1", [] { return digits("%g", variable_rigidity().x(1)); }},
            {"VariableRigidityExactNode1", [] { return digits("%g", variable_rigidity().exact); }},
            // The study's load along the whole bar, f L.
            {"TotalLoadAlongTheBar", [] { return digits("%g", study::load * study::length); }},
        });
}

// docs/numerics.md, "In float, refining stops paying": the study's meshes, each claim
// about one computed from the study.
void numerics_refining_in_float(Figures& figures)
{
    add(figures,
        {
            {"StudySecondFinest",
             [] { return digits("%g", static_cast<double>(study::most) / 2); }},
            // The log-log slope of float's nodal error against the elements, fitted by least
            // squares over all the study's meshes and over those under the envelope below.
            {"FloatNodalErrorSlope",
             [] { return digits("%.2f", nodal_error_slope(study::fewest)); }},
            // The slope over the meshes under the envelope, at least the two finest.
            {"FloatNodalErrorSlopeUnderTheEnvelope",
             [] { return digits("%.2f", nodal_error_slope(slope_from())); }},
            {"SlopeFrom", [] { return digits("%g", slope_from()); }},
            {"EnvelopeFrom", [] { return digits("%g", envelope_from()); }},
            // Float's midpoint error on the finest mesh.
            {"FloatMidpointErrorOnTheFinestMesh",
             [] { return digits("%.3g", float_errors(study::most).midpoint); }},
            {"FloatRoundingOvertakes", overtaking},
            // The study's rounding as the mesh is refined.
            {"LargestDisplacementUnderTheLoad",
             [] { return digits("%g", study::largest_displacement()); }},
            {"FloatNodalErrorGrowth",
             [] {
                 return hundreds(float_errors(study::most).nodal /
                                 float_errors(study::fewest).nodal);
             }},
            {"ConditionGrowth",
             [] {
                 return hundreds(study::block_condition(study::most) /
                                 study::block_condition(study::fewest));
             }},
            {"FloatNodalErrorBeyondTheTolerance", beyond_the_tolerance_where},
            {"FloatNodalErrorGrowthWords", growth_words},
            {"FloatNodalErrorOnTheFinestMesh",
             [] { return digits("%.3g", float_errors(study::most).nodal); }},
            {"FittedRoundingCoefficient", [] { return plain_exponent("%.1e", fitted_rounding()); }},
            {"FittedOptimum",
             [] {
                 // Two significant digits, written out in full: 46, 100, not 1e+02.
                 const double optimum =
                     std::sqrt(std::sqrt(midpoint_coefficient() / fitted_rounding()));
                 return digits("%.0f", std::stod(digits("%.2g", optimum)));
             }},
            {"StudyBest", [] { return digits("%g", study_best()); }},
            {"FitAtTheStudysBest",
             [] { return digits("%.3g", fitted_rounding() * study_best() * study_best()); }},
            {"FloatNodalErrorAtTheStudysBest",
             [] { return digits("%.3g", float_errors(study_best()).nodal); }},
            {"AroundTheOptimum", around_the_optimum_text},
            {"FloatMidpointErrorAlongTheMeshes", along_the_meshes},
        });
}

// docs/numerics.md, "A system without a unique solution".
void numerics_the_singular_system(Figures& figures)
{
    add(figures,
        {
            {"NormOfOnes", [] { return digits("%g", std::sqrt(nodes)); }},
            {"BalancedLoads", [] { return nodal_vector(-end_load, 0, end_load); }},
            // The solve without the support row where the last pivot is dropped, as on arm64.
            {"DroppedPivotAtNode1", [] { return digits("%g", dropped_pivot_solve()(1)); }},
            {"DroppedPivotAtNode2", [] { return digits("%g", dropped_pivot_solve()(2)); }},
            {"DroppedPivotAtNode3", [] { return digits("%g", dropped_pivot_solve()(3)); }},
            // The rest of the solution under balanced loads.
            {"BalancedLoadsSolutionAtNode1", [] { return digits("%.5g", balanced().x(1)); }},
            {"BalancedLoadsSolutionAtNode2", [] { return digits("%.5g", balanced().x(2)); }},
            {"BalancedLoadsSolutionAtNode3", [] { return digits("%.5g", balanced().x(3)); }},
            // The solve without the support row.
            {"SlidingSolve", [] { return plain_exponent("%.2g", sys().sliding(0)); }},
            {"SlidingResidualBound", [] { return digits("%g", std::fabs(sys().b.sum()) / 2); }},
            {"SlidingRelativeResidualBound",
             [] { return digits("%g", std::fabs(sys().b.sum()) / 2 / sys().b.norm()); }},
            {"SlidingRelativeResidual",
             [] {
                 return digits("%.4g", sys().residual(sys().K, sys().sliding) / sys().b.norm());
             }},
            {"SlidingBackwardError", [] { return plain_exponent("%.2g", sys().sliding_backward); }},
            // Where the solve of K lands, and why: rank() and solve() use different thresholds.
            {"PivotOrder", pivot_order},
            {"LastDiagonalEntryOfKsTriangularFactor",
             [] { return plain_exponent("%.3g", sliding_qr().matrixQR()(nodes - 1, nodes - 1)); }},
            {"RankThreshold",
             [] {
                 return plain_exponent("%.2g", sliding_qr().threshold() * sliding_qr().maxPivot());
             }},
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
        });
}

} // namespace

int main()
{
    std::printf("# the rounding digits that the pages show: %s\n",
                study::shown_rounding_digits() ? "yes" : "no");
    Figures figures;
    for (const auto section :
         {readme_the_problem_and_its_system, readme_the_convergence_study, readme_the_experiments,
          numerics_the_stored_system, numerics_the_solvers_and_the_residue,
          numerics_the_conditioning, numerics_the_rule_of_thumb, numerics_refining_in_float,
          numerics_the_singular_system})
        section(figures);
    for (const Figure& figure : figures)
        std::printf("%s %s\n", figure.name, figure.text().c_str());
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
