// The convergence study of study/study.h, checked: the errors of the method fall as
// exact arithmetic says they must, the nodal values are exact up to rounding, and in
// float that rounding overtakes the errors of the method as the mesh is refined. Then
// docs/convergence.svg, read and compared with what this build computes (the pages'
// generator fills in the table of the study). The errors of the method hold on every
// platform; the digits of rounding errors are checked where they are the ones shown
// (shown_rounding_digits).

#include "checked_study.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using study::Row;

const std::vector<Row>& meshes() { return checked_study(); }

// The finest mesh that this build's study reaches: under an emulator it stops earlier.
int most() { return meshes().back().elements; }

const Row* mesh(int elements)
{
    for (const Row& row : meshes())
        if (row.elements == elements)
            return &row;
    return nullptr;
}

const double largest_displacement = study::largest_displacement(); // max |u(s)|

// In exact arithmetic the nodal values are exact, and each error of the method is
// constant times h^rate: the parabola departs from the chord between two nodes by
// f h^2/8 at the midpoint; an element's force, the mean of N over it, is f h/2 off at
// its ends; and (u_h' - u')^2 integrates to f^2 h^3/12 over an element, f^2 L h^2/12
// over the bar.
struct Estimate {
    const char* name;
    double (*error)(const Row&); // as computed in double
    double rate;
    double constant;
};

const Estimate estimates[] = {
    {"MidpointDisplacement", [](const Row& r) { return r.in_double.midpoint; }, 2, study::load / 8},
    {"ElementForce", [](const Row& r) { return r.in_double.force; }, 1, study::load / 2},
    {"EnergyNorm", [](const Row& r) { return r.in_double.energy; }, 1,
     study::load* std::sqrt(study::length / 12)},
};

void PrintTo(const Estimate& estimate, std::ostream* os) { *os << estimate.name; }

class ErrorOfTheMethod : public ::testing::TestWithParam<Estimate> {};

// Double's rounding, below the bound that NodalError checks, moves each error by less
// than 4e-5 of itself.
TEST_P(ErrorOfTheMethod, FallsAsInExactArithmetic)
{
    const Estimate& estimate = GetParam();
    for (const Row& row : meshes()) {
        const double exact = estimate.constant * std::pow(row.h, estimate.rate);
        EXPECT_NEAR(estimate.error(row), exact, 1e-4 * exact) << row.elements << " elements";
    }
}

INSTANTIATE_TEST_SUITE_P(, ErrorOfTheMethod, ::testing::ValuesIn(estimates),
                         [](const auto& info) { return std::string(info.param.name); });

// The nodal values are the exact ones up to rounding, which stays below the condition
// number of the stiffness block times the unit roundoff times the largest displacement.
struct Precision {
    const char* name;
    study::Errors Row::*errors;
    double unit_roundoff;
};

const Precision precisions[] = {
    {"Float", &Row::in_float, std::ldexp(1.0, -24)},
    {"Double", &Row::in_double, std::ldexp(1.0, -53)},
};

void PrintTo(const Precision& precision, std::ostream* os) { *os << precision.name; }

class NodalError : public ::testing::TestWithParam<Precision> {};

TEST_P(NodalError, IsRoundingWithinTheConditionNumber)
{
    const Precision& precision = GetParam();
    for (const Row& row : meshes()) {
        const double bound = row.condition * precision.unit_roundoff * largest_displacement;
        EXPECT_LE((row.*precision.errors).nodal, bound) << row.elements << " elements";
    }
}

INSTANTIATE_TEST_SUITE_P(, NodalError, ::testing::ValuesIn(precisions),
                         [](const auto& info) { return std::string(info.param.name); });

// Float's rounding error at the nodes overtakes the error of the method between them
// where checked_study.h says, on every platform, and past that refining makes float's
// midpoint error larger.
TEST(Convergence, FloatRoundingOvertakesTheErrorOfTheMethod)
{
    for (const Row& row : meshes()) {
        const bool above = row.in_float.nodal > row.in_double.midpoint;
        if (row.elements <= rounding_below_up_to || row.elements >= rounding_above_from) {
            EXPECT_EQ(above, row.elements >= rounding_above_from) << row.elements << " elements";
        }
        if (row.elements > refining_stops_paying) {
            EXPECT_GT(row.in_float.midpoint, mesh(row.elements / 2)->in_float.midpoint)
                << row.elements << " elements";
        }
    }
}

// --- docs/convergence.svg ---------------------------------------------------------------

// What the figure shows, read as a reader reads it: the value of each tick label of the
// two logarithmic axes at its tick mark, and each curve's title and points, in pixels.
struct Figure {
    std::string problem;
    std::vector<std::pair<double, double>> x_ticks, y_ticks; // (pixel, value)
    std::vector<std::pair<std::string, std::vector<std::pair<double, double>>>> curves;
    std::vector<std::string> labels; // the text of every other label
};

std::string between(const std::string& text, const std::string& open, const std::string& close)
{
    const auto start = text.find(open);
    if (start == std::string::npos)
        return "";
    const auto from = start + open.size();
    const auto end = text.find(close, from);
    return end == std::string::npos ? "" : text.substr(from, end - from);
}

// The pair of numbers "x,y" between `open` and `close` in the line, or (-1, -1).
std::pair<double, double> coordinates(const std::string& line, const std::string& open,
                                      const std::string& close)
{
    const std::string at = between(line, open, close);
    if (at.empty())
        return {-1, -1};
    return {std::stod(at), std::stod(at.substr(at.find(',') + 1))};
}

// The text of a line's <tspan> elements, one after the other.
std::string tspan_text(const std::string& line)
{
    std::string text;
    for (std::string::size_type from = 0;
         (from = line.find("<tspan", from)) != std::string::npos;) {
        from = line.find('>', from) + 1;
        text += line.substr(from, line.find("</tspan>", from) - from);
    }
    return text;
}

// A label is a tick label where its text is a number and a tick mark is beside it:
// anchored at its end on the y axis, at its middle on the x axis.
void add_label(Figure& figure, const std::string& anchor, std::pair<double, double> tick,
               const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool tick_label = !text.empty() && *end == '\0' && tick.first >= 0;
    if (tick_label && anchor == "end")
        figure.y_ticks.emplace_back(tick.second, value);
    else if (tick_label && anchor == "middle")
        figure.x_ticks.emplace_back(tick.first, value);
    else
        figure.labels.push_back(text);
}

// gnuplot writes each tick mark as a path, its label beside it, with the label's text on
// the next line; each curve as a group of its own, with its title, a path through the
// points and a marker at each point, then again for the key, which the reading skips.
Figure read_figure(const std::string& path)
{
    Figure figure;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        figure.problem = "cannot read " + path;
        return figure;
    }
    std::string line;
    std::string anchor; // the text anchor of the label whose text comes next
    std::pair<double, double> tick;
    bool in_curve = false;
    while (std::getline(in, line)) {
        if (line.find("<g id=\"gnuplot_plot_") != std::string::npos) {
            const std::string title = between(line, "<title>", "</title>");
            in_curve = std::none_of(figure.curves.begin(), figure.curves.end(),
                                    [&title](const auto& curve) { return curve.first == title; });
            if (in_curve)
                figure.curves.push_back({title, {}});
        } else if (in_curve && line.find("<use xlink:href='#gpPt") != std::string::npos) {
            figure.curves.back().second.push_back(coordinates(line, "translate(", ")"));
        } else if (line.find("text-anchor=\"") != std::string::npos) {
            anchor = between(line, "text-anchor=\"", "\"");
            tick = coordinates(line, "d='M", " ");
        } else if (!anchor.empty() && line.find("<tspan") != std::string::npos) {
            add_label(figure, anchor, tick, tspan_text(line));
            anchor.clear();
        }
    }
    if (figure.x_ticks.size() < 2 || figure.y_ticks.size() < 2)
        figure.problem = path + ": fewer than two tick labels on an axis";
    return figure;
}

// The figure that the test reads: docs/convergence.svg, or the one that
// FEM1D_CONVERGENCE_SVG names (tests/CMakeLists.txt draws one afresh).
const Figure& figure()
{
    static const Figure read = [] {
        const char* path = std::getenv("FEM1D_CONVERGENCE_SVG");
        return read_figure(path != nullptr && *path != '\0' ? path
                                                            : source_file("docs/convergence.svg"));
    }();
    return read;
}

// The value at a pixel of a logarithmic axis, from its first and last tick labels.
double on_axis(const std::vector<std::pair<double, double>>& ticks, double pixel)
{
    const auto& [p0, v0] = ticks.front();
    const auto& [p1, v1] = ticks.back();
    return v0 * std::pow(v1 / v0, (pixel - p0) / (p1 - p0));
}

// One row per curve: its title, as the key shows it, and its values.
struct Curve {
    const char* name;
    const char* title;
    bool rounding_digits; // checked only where the rounding digits are the ones shown
    double (*value)(const Row&);
};

const Curve curves[] = {
    {"MidpointErrorInDouble", "displacement between the nodes, double: falls like h²", false,
     [](const Row& r) { return r.in_double.midpoint; }},
    {"MidpointErrorInFloat", "displacement between the nodes, float", true,
     [](const Row& r) { return r.in_float.midpoint; }},
    {"ForceErrorInDouble", "element force, double: falls like h", false,
     [](const Row& r) { return r.in_double.force; }},
    {"EnergyErrorInDouble", "energy norm, double: falls like h", false,
     [](const Row& r) { return r.in_double.energy; }},
    {"NodalErrorInFloat", "displacement at the nodes, float: rounding alone", true,
     [](const Row& r) { return r.in_float.nodal; }},
};

void PrintTo(const Curve& curve, std::ostream* os) { *os << curve.name; }

class ConvergenceFigure : public ::testing::TestWithParam<Curve> {};

// Each point lies within 1% of this build's value, a quarter of a pixel (the points of
// the committed figure read back within 0.03%), at its mesh; a curve whose title names
// a rate, h² or h, falls at that rate between every two meshes.
TEST_P(ConvergenceFigure, ShowsWhatThisBuildComputes)
{
    const Curve& curve = GetParam();
    const Figure& read = figure();
    ASSERT_EQ(read.problem, "");
    const auto found = std::find_if(read.curves.begin(), read.curves.end(),
                                    [&curve](const auto& c) { return c.first == curve.title; });
    ASSERT_NE(found, read.curves.end()) << "no curve titled \"" << curve.title << '"';
    const auto& points = found->second;
    ASSERT_EQ(points.size(), 8U) << "a point for each mesh from 3 to 384 elements";

    std::string rate = curve.title;
    rate = rate.substr(std::min(rate.size(), rate.find("falls like ")));
    double exponent = 0;
    if (rate == "falls like h²")
        exponent = 2;
    else if (rate == "falls like h")
        exponent = 1;
    ASSERT_TRUE(rate.empty() || exponent > 0) << "a rate that the test does not read: " << rate;

    const bool values_checked = !curve.rounding_digits || study::shown_rounding_digits();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double elements = on_axis(read.x_ticks, points[i].first);
        const double error = on_axis(read.y_ticks, points[i].second);
        const Row* row = mesh(static_cast<int>(std::lround(elements)));
        ASSERT_TRUE(row != nullptr || std::lround(elements) > most())
            << "a point at " << elements << " elements, not a mesh of the study";
        if (row == nullptr)
            continue;
        EXPECT_NEAR(elements, row->elements, 0.01 * row->elements);
        if (values_checked) {
            EXPECT_NEAR(error, curve.value(*row), 0.01 * curve.value(*row))
                << row->elements << " elements: the figure shows another study than this "
                << "build's; where the study or fem1d's data has changed, make the pages again "
                << "(CONTRIBUTING.md, \"The pages and their figures\")";
        }
        if (exponent > 0 && i > 0) {
            const double shown = std::log2(on_axis(read.y_ticks, points[i - 1].second) / error);
            EXPECT_NEAR(shown, exponent, 0.05)
                << "the fall from " << row->elements / 2 << " to " << row->elements << " elements";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ConvergenceFigure, ::testing::ValuesIn(curves),
                         [](const auto& info) { return std::string(info.param.name); });

// The figure marks the first mesh from which float's rounding at the nodes exceeds the
// error of the method between them.
TEST(ConvergenceFigureMark, IsWhereFloatRoundingOvertakes)
{
    const Figure& read = figure();
    ASSERT_EQ(read.problem, "");
    const int first_above = float_rounding_overtakes(meshes());
    ASSERT_NE(first_above, 0);
    // Where the rounding digits are not the ones shown, the crossing may be another
    // mesh, but on every platform it lies where checked_study.h says.
    std::vector<int> candidates {first_above};
    if (!study::shown_rounding_digits()) {
        candidates.clear();
        for (const Row& row : meshes())
            if (row.elements > rounding_below_up_to && row.elements <= rounding_above_from)
                candidates.push_back(row.elements);
    }
    bool found = false;
    for (const int elements : candidates) {
        const std::string mark = "from " + std::to_string(elements) + " elements on,";
        found =
            found || std::find(read.labels.begin(), read.labels.end(), mark) != read.labels.end();
    }
    EXPECT_TRUE(found) << "no label \"from N elements on,\" for N in the meshes where it may be";
}

} // namespace
