// The version lines of Eigen 3.2.10's Eigen/src/Core/util/Macros.h, the header in
// which every Eigen release states its version. Eigen before 3.3 installs only its
// headers and eigen3.pc, no CMake package files.
#define EIGEN_WORLD_VERSION 3
#define EIGEN_MAJOR_VERSION 2
#define EIGEN_MINOR_VERSION 10
