// Black-box tests of fem1d: every case runs the built program in a fresh temporary
// directory and checks what it prints, what it leaves in output.txt and its status.
//
//     fem1d_test [GoogleTest's options] [-- COMMAND...]
//
// COMMAND, a program and its arguments, runs the fem1d under test, such as a
// cross-built one under an emulator: -- qemu-s390x /path/to/fem1d. Without it, the
// tests run the program that FEM1D names in the environment, which ctest sets to this
// build's own fem1d. Each argument is passed on as it is, so a path may hold spaces or
// quotes. FEM1D_SOURCE_DIR names the source tree, whose README the tests read; ctest
// sets it too, so that no path is compiled into the program. FEM1D_TARGET=windows says
// that the fem1d is a Windows program, whose text-mode streams end lines with CR LF.
// FEM1D_BUILD names the build under test in CONTRIBUTING.md's table of builds, whose
// x(0) it must print, or is "none" for a build that the table does not list.
// Temporary folders go where TMPDIR says, by default /tmp; no program is run from them.

#include <gtest/gtest.h>

#include "fem1d_data.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX names it so

namespace fs = std::filesystem;

namespace {

// The command that runs the fem1d under test; main() sets it.
std::vector<std::string> fem1d_command;
// This build's own fem1d, built for x86-64 without fused multiply-add: the README's
// output is its output, x(0) included. main() clears it when another fem1d is given.
#if defined(__x86_64__) && !defined(__FMA__)
bool prints_amd64s_x0 = true;
#else
bool prints_amd64s_x0 = false;
#endif

std::string env_or(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

const bool windows_target = env_or("FEM1D_TARGET", "") == "windows";
// fem1d's output starts with the system: A, an empty line, b and an empty line, for
// main.cpp's N nodes.
constexpr std::size_t nodes = fem1d_data::nodes;
constexpr std::size_t system_lines = nodes + 1 + nodes + 1;
const std::string line_end = windows_target ? "\r\n" : "\n";

// The text as fem1d writes it on its target: each '\n' becomes that target's line end.
std::string native(const std::string& text)
{
    std::string result;
    for (const char c : text)
        result += c == '\n' ? line_end : std::string(1, c);
    return result;
}

struct Outcome {
    int status;      // exit status, or -1 if the program did not exit normally
    std::string out; // standard output, unless it was sent elsewhere
    std::string err;
};

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at the target's line ends; a stray CR or LF stays inside a line.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(line_end, start)) != std::string::npos;
         start = end + line_end.size())
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string without_spaces(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string joined(const std::vector<std::string>& lines, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i)
        text += (i > first ? "\n" : "") + lines[i];
    return text;
}

// Runs ARGV, a program searched on PATH and its arguments, in DIR with its standard
// output and error sent to the files named, and gives its exit status: -1 if it could
// not start or did not exit normally.
int spawn(const std::vector<std::string>& argv, const fs::path& dir, const fs::path& out,
          const fs::path& err)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    constexpr mode_t mode = 0644;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    std::vector<std::string> copies = argv; // posix_spawn takes char*, and may not write
    std::vector<char*> args;
    args.reserve(copies.size() + 1);
    for (std::string& arg : copies)
        args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int raw = 0;
    if (failed != 0 || waitpid(pid, &raw, 0) != pid)
        return -1;
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class Fem1d : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = fs::absolute(fs::temp_directory_path() / "fem1d-test-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern << ": " << std::strerror(errno);
        base_ = pattern;
    }

    void TearDown() override { fs::remove_all(base_); }

    // A fresh working directory for one run, created on first use.
    fs::path dir(const std::string& name)
    {
        fs::create_directories(base_ / name);
        return base_ / name;
    }

    // Runs fem1d in dir(name) with the arguments given. Standard output is captured
    // unless stdout_to names another destination.
    Outcome run(const std::string& name, const std::vector<std::string>& args = {},
                const std::string& stdout_to = "")
    {
        std::vector<std::string> argv = fem1d_command;
        argv.insert(argv.end(), args.begin(), args.end());
        const fs::path out = base_ / (name + ".out");
        const fs::path err = base_ / (name + ".err");
        const int status =
            spawn(argv, dir(name), stdout_to.empty() ? out : fs::path(stdout_to), err);
        return {status, read_file(out), read_file(err)};
    }

    // One piece of the README or the manual page, read as tests/readme.sh reads it for
    // every test and for CI, without the line break that it adds.
    std::string readme(const std::vector<std::string>& piece)
    {
        std::vector<std::string> argv {env_or("FEM1D_SOURCE_DIR", "") + "/tests/readme.sh"};
        argv.insert(argv.end(), piece.begin(), piece.end());
        const fs::path out = base_ / "readme.out";
        const fs::path err = base_ / "readme.err";
        EXPECT_EQ(spawn(argv, base_, out, err), 0) << read_file(err);
        std::string text = read_file(out);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

    // The matrix and load vector that the README shows fem1d printing, each followed
    // by an empty line: the first ten lines of its output.
    std::string system_text()
    {
        std::istringstream shown(readme({"output"}));
        std::string text;
        std::string line;
        for (std::size_t i = 0; i < system_lines && std::getline(shown, line); ++i)
            text += line + "\n";
        return native(text);
    }

    fs::path base_;
};

TEST_F(Fem1d, PrintsSystemThenSolutionAndSavesIt)
{
    const std::string system = system_text();
    const Outcome r = run("work");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.out.compare(0, system.size(), system), 0) << r.out;

    const std::string x_text = r.out.substr(system.size());
    ASSERT_FALSE(x_text.empty());
    EXPECT_NE(x_text.back(), '\n') << "no line break after the last value";
    const std::vector<std::string> lines = split_lines(x_text);
    ASSERT_EQ(lines.size(), nodes) << x_text;

    // The exact solution at node i is P h i, with main.cpp's end load P; single-precision
    // QR and six printed digits stay far inside this bound, while any wrong entry in A or
    // b does not.
    const float h = static_cast<float>(fem1d_data::length / (fem1d_data::nodes - 1));
    const double largest = std::fabs(double {fem1d_data::end_load} * fem1d_data::length);
    const double tolerance = 1e-5 * largest;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line end: " << lines[i];
        EXPECT_EQ(lines[i].size(), lines[0].size()) << "shared field width: " << lines[i];
        EXPECT_NEAR(std::stod(lines[i]), fem1d_data::end_load * h * static_cast<double>(i),
                    tolerance)
            << "node " << i;
    }

    EXPECT_EQ(read_file(dir("work") / "output.txt"), x_text);
}

// fem1d prints, byte for byte, what the README shows under "Output", as does the
// manual page's example, and output.txt holds its last four lines. x(0) is a rounding
// residue whose digits differ by processor and compiler flags: a build that
// FEM1D_BUILD names must print its row's, and only a fem1d that is not this build's
// own for x86-64 may print another than the README's, which must then be one of the
// table of platforms in docs/numerics.md or, for a build that the table does not cover, a
// residue within the README's tolerance, 1e-5 times the solution's largest magnitude.
// The solution's lines are then right-aligned to their new common width, and every
// other byte is as the README shows.
TEST_F(Fem1d, PrintsWhatTheReadmeShows)
{
    const std::string shown = readme({"output"});
    EXPECT_EQ(readme({"manual-output"}), shown)
        << "the manual page's example is not the README's output: write the README's block "
           "under \"Output\" into the first example of docs/fem1d.1.in, with roff's \\- for -";
    std::vector<std::string> lines;
    std::istringstream stream(shown);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    constexpr std::size_t x0_line = system_lines;
    ASSERT_EQ(lines.size(), x0_line + nodes) << shown;
    const std::string shown_x0 = without_spaces(lines[x0_line]);
    EXPECT_EQ(shown_x0, readme({"x0", "amd64"}))
        << "the README's output is amd64's, and its table of platforms gives amd64 another x(0). "
           "The table's x(0) come from CONTRIBUTING.md's table of builds, which only CI's builds "
           "measure: where main.cpp's data has changed, run CI's builds and write the x(0) that "
           "each prints into that table";

    const Outcome r = run("work");
    ASSERT_EQ(r.status, 0);
    const std::vector<std::string> printed = split_lines(r.out);
    ASSERT_GT(printed.size(), x0_line) << r.out;
    const std::string x0 = without_spaces(printed[x0_line]);
    const std::string build = env_or("FEM1D_BUILD", "none");
    if (build != "none") {
        const std::string pinned = readme({"build-x0", build});
        EXPECT_EQ(x0, pinned) << "the build " << build << " prints x(0) = " << x0
                              << ", and CONTRIBUTING.md's table of builds says " << pinned;
    }
    if (x0 != shown_x0) {
        ASSERT_FALSE(prints_amd64s_x0) << "x(0) is " << x0 << ", and the README shows " << shown_x0;
        const std::string residues = "\n" + readme({"x0-values"}) + "\n";
        if (residues.find("\n" + x0 + "\n") == std::string::npos) {
            double largest = 0;
            for (std::size_t i = x0_line + 1; i < lines.size(); ++i)
                largest = std::max(largest, std::fabs(std::stod(lines[i])));
            char* end = nullptr;
            const double value = std::strtod(x0.c_str(), &end);
            ASSERT_TRUE(!x0.empty() && *end == '\0' && std::fabs(value) <= 1e-5 * largest)
                << "x(0) is " << x0
                << ", which is neither in docs/numerics.md's table of platforms "
                << "nor a residue within 1e-5 times the largest magnitude, " << largest;
        }
        lines[x0_line] = x0;
        std::size_t width = 0;
        for (std::size_t i = x0_line; i < lines.size(); ++i) {
            lines[i] = without_spaces(lines[i]);
            width = std::max(width, lines[i].size());
        }
        for (std::size_t i = x0_line; i < lines.size(); ++i)
            lines[i].insert(0, width - lines[i].size(), ' ');
    }
    EXPECT_EQ(r.out, native(joined(lines, 0)));
    EXPECT_EQ(read_file(dir("work") / "output.txt"), native(joined(lines, x0_line)));
}

// The manual page's description states fem1d's data, which main.cpp holds: each
// statement is written out from main.cpp's values and must stand in the page as it is.
TEST(ManualPage, StatesMainCppsData)
{
    const auto number = [](double value) {
        constexpr std::size_t enough = 32; // for any double as %g writes it
        char text[enough];
        std::snprintf(text, sizeof text, "%g", value);
        std::string roff;
        for (const char c : std::string(text))
            roff += c == '-' ? std::string("\\-") : std::string(1, c); // roff's minus
        return roff;
    };
    const double length = fem1d_data::length;
    const double load = fem1d_data::end_load;
    const float h = static_cast<float>(length / (nodes - 1));
    std::string about = "about 0";
    for (std::size_t i = 1; i < nodes; ++i)
        about += (i + 1 == nodes ? " and " : ", ") + number(load * h * static_cast<double>(i));
    const struct {
        const char* what;
        std::string text;
    } statements[] = {
        {"the bar's length", "an elastic bar of length " + number(length) + " "},
        {"the size of the end load", "axial force of " + number(std::fabs(load)) + "\n"},
        {"the system's size", number(nodes) + "\\(mu" + number(nodes) + " stiffness"},
        {"the exact solution", "u(s) = " + number(load) + " s."},
        {"the nodal values", "The displacements are " + about + "."},
        {"the tolerance",
         "the largest magnitude (" + number(1e-5 * std::fabs(load * length)) + ")"},
        {"the rank without the support",
         "has rank " + number(nodes - 1) + ", not " + number(nodes)},
    };
    const std::string page = read_file(env_or("FEM1D_SOURCE_DIR", "") + "/docs/fem1d.1.in");
    ASSERT_FALSE(page.empty()) << "no docs/fem1d.1.in in FEM1D_SOURCE_DIR";
    for (const auto& statement : statements)
        EXPECT_NE(page.find(statement.text), std::string::npos)
            << "docs/fem1d.1.in does not state " << statement.what << " as main.cpp gives it: "
            << "write \"" << statement.text << "\" there";
}

TEST_F(Fem1d, IgnoresArguments)
{
    const Outcome plain = run("plain");
    const Outcome with_args = run("with-args", {"--help", "-v", "output.txt"});
    EXPECT_EQ(with_args.status, 0);
    EXPECT_EQ(with_args.err, "");
    EXPECT_EQ(with_args.out, plain.out);
    EXPECT_EQ(read_file(dir("with-args") / "output.txt"), read_file(dir("plain") / "output.txt"));
}

TEST_F(Fem1d, ReplacesAnOlderLongerResultFile)
{
    const fs::path result = dir("work") / "output.txt";
    constexpr std::size_t stale_size = 10000; // far longer than any result
    std::ofstream(result) << std::string(stale_size, 'x') << "\nstale result\n";

    const std::size_t system_size = system_text().size();
    for (int pass = 1; pass <= 2; ++pass) {
        const Outcome r = run("work");
        ASSERT_EQ(r.status, 0);
        const std::string x_text = r.out.substr(system_size);
        EXPECT_EQ(read_file(result), x_text) << "after run " << pass;
    }
}

// Write faults. The tests also run as root, for whom permissions cannot make a write
// fail, so they use faults that stop every user: a directory named output.txt, a
// link to /dev/full and standard output sent to /dev/full. Windows refuses to open a
// directory as a file with "access denied".
struct WriteFault {
    const char* name;
    std::function<void(const fs::path&)> prepare; // gets the working directory
    bool stdout_full;
    bool result_saved;                     // output.txt must still hold the solution
    const char* message;                   // the whole of standard error
    const char* windows_message = nullptr; // where Windows words it otherwise
};

const WriteFault write_faults[] = {
    {"ResultFileIsADirectory",
     [](const fs::path& work) { fs::create_directory(work / "output.txt"); }, false, false,
     "fem1d: cannot open output.txt: Is a directory\n",
     "fem1d: cannot open output.txt: Permission denied\n"},
    {"ResultFileOnAFullDevice",
     [](const fs::path& work) { fs::create_symlink("/dev/full", work / "output.txt"); }, false,
     false, "fem1d: cannot write output.txt: No space left on device\n"},
    {"StandardOutputOnAFullDevice", [](const fs::path&) {}, true, true,
     "fem1d: cannot write standard output: No space left on device\n"},
    {"BothOnAFullDeviceAndADirectory",
     [](const fs::path& work) { fs::create_directory(work / "output.txt"); }, true, false,
     "fem1d: cannot write standard output: No space left on device\n"
     "fem1d: cannot open output.txt: Is a directory\n",
     "fem1d: cannot write standard output: No space left on device\n"
     "fem1d: cannot open output.txt: Permission denied\n"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WriteFault& fault, std::ostream* os) { *os << fault.name; }

class Fem1dWriteFault : public Fem1d, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(Fem1dWriteFault, ReportsTheFailureAndExitsOne)
{
    const WriteFault& fault = GetParam();
    const Outcome reference = run("reference");
    ASSERT_EQ(reference.status, 0);

    fault.prepare(dir("work"));
    const Outcome r = run("work", {}, fault.stdout_full ? "/dev/full" : "");
    EXPECT_EQ(r.status, 1);
    const bool own_wording = windows_target && fault.windows_message != nullptr;
    EXPECT_EQ(r.err, native(own_wording ? fault.windows_message : fault.message));
    if (!fault.stdout_full) {
        EXPECT_EQ(r.out, reference.out) << "standard output stays as in a normal run";
    }
    if (fault.result_saved) {
        EXPECT_EQ(read_file(dir("work") / "output.txt"), read_file(dir("reference") / "output.txt"))
            << "the result file is still written when only standard output fails";
    }
}

INSTANTIATE_TEST_SUITE_P(, Fem1dWriteFault, ::testing::ValuesIn(write_faults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// "--" and what follows it name the fem1d under test; the rest is GoogleTest's.
int main(int argc, char** argv)
{
    char** const end = argv + argc;
    char** const dashes = std::find(argv, end, std::string("--"));
    if (dashes != end) {
        fem1d_command.assign(dashes + 1, end);
        prints_amd64s_x0 = false;
        argc = static_cast<int>(dashes - argv);
    } else if (!env_or("FEM1D", "").empty()) {
        fem1d_command = {env_or("FEM1D", "")};
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as ctest does when it discovers them, runs nothing.
    if (!::testing::GTEST_FLAG(list_tests) &&
        (fem1d_command.empty() || env_or("FEM1D_SOURCE_DIR", "").empty())) {
        std::fprintf(stderr, "usage: FEM1D_SOURCE_DIR=SOURCE_TREE [FEM1D=PROGRAM] fem1d_test "
                             "[GoogleTest options] [-- COMMAND...]\n(ctest sets both)\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
