// The exercise in code of the README's "The output". Write the body of reaction() below, then
// check it, from the top of the source tree:
//
//     cmake --build --preset default --target reaction && build/study/reaction
//
// which says whether R is right on three bars and, where it is not, what is off.
#include "reaction.h"

namespace study {

// Row 0 of K, node 0's own balance of forces, was set aside for the support's equation.
// Once x is solved, it gives the force R that the support exerts on the bar.
float reaction([[maybe_unused]] const Eigen::VectorXf& x, [[maybe_unused]] float h,
               [[maybe_unused]] float load_along)
{
    // Write R here, from node 0's balance of forces. x holds the solved nodal values, h
    // is the element length, load_along the uniform load per unit length, and EA = 1.
    // (Take out [[maybe_unused]] as you go: it only tells the compiler that this empty
    // version uses nothing.)
    return 0;
}

} // namespace study
