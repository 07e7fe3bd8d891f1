# Stands in for an Eigen older than fem1d supports; only its version matters.
add_library(Eigen3::Eigen INTERFACE IMPORTED)
