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
    // Write R here: node 0's balance, row 0 of K times x = l0 + R, solved for R, with
    // u0 = x(0), u1 = x(1), EA = 1, and l0 node 0's share of the load along the bar.
    // (Take out [[maybe_unused]] as you go: it only tells the compiler that this empty
    // version uses nothing.)
    return 0;
}

} // namespace study
