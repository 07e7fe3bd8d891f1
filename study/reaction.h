// The exercise of the README's "The output": the force that the support exerts on the
// bar, recovered from the solved nodal values. reaction.cpp holds the function that
// the exercise asks for; build/study/reaction checks it on three bars.
#ifndef FEM1D_REACTION_H
#define FEM1D_REACTION_H

#include <Eigen/Dense>

namespace study {

// R, from the nodal values x solved on equal elements of length h, with EA = 1, under
// `load_along` per unit length along the bar.
float reaction(const Eigen::VectorXf& x, float h, float load_along);

} // namespace study

#endif
