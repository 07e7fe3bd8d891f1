// Whether this build's rounding errors have the digits that the pages show, the one
// definition of the build whose figures the pages give (cmake/pages.cmake compares the
// pages only there): amd64 built by GCC without fused multiply-add,
// with Eigen 3.4.0 vectorizing in SSE's packets. On the finer meshes the digits also
// follow the order in which the QR sums, and AVX's longer packets, no vectorization (as
// on armhf or mips), Eigen 3.3.7 and Eigen 5.0.1 each sum in another. The study's
// program prints it with --data, and the figures program on its first line.
#ifndef FEM1D_SHOWN_DIGITS_H
#define FEM1D_SHOWN_DIGITS_H

#include <Eigen/Core>

namespace study {

constexpr bool shown_rounding_digits()
{
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__) && !defined(__clang__) &&        \
    !defined(__FMA__) && defined(EIGEN_VECTORIZE_SSE2) && !defined(EIGEN_VECTORIZE_AVX) &&         \
    EIGEN_WORLD_VERSION == 3 && EIGEN_MAJOR_VERSION == 4 && EIGEN_MINOR_VERSION == 0
    return true;
#else
    return false;
#endif
}

} // namespace study

#endif
