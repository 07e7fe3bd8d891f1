// The source tree, whose README and figures the method tests read. ctest names it in
// FEM1D_SOURCE_DIR, so that no path is compiled into the program, whose compile line
// then stays the same wherever the tree is.
#ifndef FEM1D_TESTS_SOURCE_TREE_H
#define FEM1D_TESTS_SOURCE_TREE_H

#include <cstdlib>
#include <string>

// The path of the file NAME in the source tree; with no FEM1D_SOURCE_DIR, a path that
// names no file, so the test that reads it fails.
inline std::string source_file(const char* name)
{
    const char* dir = std::getenv("FEM1D_SOURCE_DIR");
    return std::string(dir != nullptr ? dir : "(FEM1D_SOURCE_DIR is not set)") + "/" + name;
}

#endif
