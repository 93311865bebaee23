/*
 * Checks a solver for systems of linear equations, given as rows of coefficients with the
 * right-hand side in the last column. Solve returns a pointer to a vector owned by the solver, or
 * null when there is no unique solution or the shape is wrong.
 */
#include "framework/util/SimEqSolver.h"

#include <gtest/gtest.h>

namespace {

using Solver = MathHelper::SimEqSolver;

TEST(SimEqSolver, SolvesWithFullPivoting) {
    struct Case {
        const char* name;
        FloatMatrix m;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"3x3", {{1, 2, 3, 14}, {2, -1, 1, 3}, {3, 1, -1, 2}}, {1, 2, 3}},
        // The largest element sits in the second column: the columns are swapped.
        {"column pivot", {{1, 3, 5}, {2, 1, 5}}, {2, 1}},
        // A zero on the diagonal needs a row swap.
        {"row pivot", {{0, 1, 2}, {1, 0, 3}}, {3, 2}},
        {"1x1", {{4, 2}}, {0.5f}},
    };
    Solver solver;
    // One solver takes systems of different sizes in turn. After a column swap, the solution still
    // has to come out in the original order of the unknowns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float>* solution = solver.Solve(c.m);
        ASSERT_NE(nullptr, solution);
        ASSERT_EQ(c.expected.size(), solution->size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(c.expected[i], (*solution)[i], 1e-5f);
    }
}

TEST(SimEqSolver, SingularOrMisshapenSystemsGiveNone) {
    Solver solver(2, 2);
    EXPECT_EQ(nullptr, solver.Solve(FloatMatrix{{1, 2, 3}, {2, 4, 6}}));
    EXPECT_EQ(nullptr, solver.Solve(FloatMatrix{{0, 0, 1}, {0, 0, 2}}));
    // Two rows need exactly three columns; this matrix has two and the next has five.
    EXPECT_EQ(nullptr, solver.Solve(FloatMatrix{{1, 2}, {3, 4}}));
    EXPECT_EQ(nullptr, solver.Solve(FloatMatrix(2, 5)));
    // No equations and no unknowns is a valid system: its solution is empty, not null.
    const std::vector<float>* empty = solver.Solve(FloatMatrix(0, 1));
    ASSERT_NE(nullptr, empty);
    EXPECT_TRUE(empty->empty());
}

TEST(SimEqSolver, TheSolutionIsReusedByTheNextSolve) {
    Solver solver;
    solver.SetSize(2, -1);
    const std::vector<float>* first = solver.Solve(FloatMatrix{{1, 0, 1}, {0, 1, 2}});
    ASSERT_NE(nullptr, first);
    const std::vector<float>* second = solver.Solve(FloatMatrix{{1, 0, 5}, {0, 1, 6}});
    // Both pointers lead to the same vector, so first now shows the second result. A caller who
    // needs the old one has to copy it.
    EXPECT_EQ(first, second);
    EXPECT_FLOAT_EQ(5.0f, (*first)[0]);
}

TEST(SimEqSolver, FindPivotKeepsTheFirstOfEqualElements) {
    Solver solver;
    // 2 and -2 tie by magnitude and the first one wins. The larger 9 is ignored because it belongs
    // to the right-hand side.
    solver.Initialise(FloatMatrix{{2, -2, 9}, {1, -2, 9}});
    solver.FindPivot(0);
    EXPECT_EQ(0, solver.PivotRow());
    EXPECT_EQ(0, solver.PivotColumn());
    EXPECT_EQ(2.0f, solver.PivotValue());
    solver.FindPivot(1);
    EXPECT_EQ(1, solver.PivotRow());
    EXPECT_EQ(1, solver.PivotColumn());
    EXPECT_EQ(-2.0f, solver.PivotValue());
    solver.Initialise(FloatMatrix{{0, 0, 9}, {0, 0, 9}});
    solver.FindPivot(0);
    EXPECT_EQ(0.0f, solver.PivotValue());
    // With nothing but zeros to choose from, the row stays at -1, which marks the matrix as
    // singular.
    EXPECT_EQ(-1, solver.PivotRow());
}

}  // namespace
