/*
 * Checks solveGauss on small systems whose reduced rows can be worked out by hand. A row holds the
 * coefficients and then a constant, all on one side of the equation, so {1, 0, -3} means x = 3.
 * The call changes the matrix in place, returns the rank and reports the column of the last pivot.
 * Matrix supplies the pointer array the solver needs and lets a test look at rows both by their
 * present position and by their original one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/GaussSolver.h"

namespace {

// A matrix in the solver's form: row arrays reached through a pointer array.
class Matrix {
  public:
    // The pointers aim into the buffers of `rows_`, so those vectors must not be resized
    // afterwards. Rows need equal lengths, because columnCount() looks at the first one only.
    Matrix(std::initializer_list<std::vector<float>> rows) : rows_(rows) {
        for (auto& row : rows_) pointers_.push_back(row.data());
    }
    float** rows() { return pointers_.data(); }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return rows_.empty() ? 0 : static_cast<int>(rows_[0].size()); }
    // The row now in position i (after pivot exchanges).
    std::vector<float> row(int i) const {
        return std::vector<float>(pointers_[i], pointers_[i] + columnCount());
    }
    // The address of the row given at index i; comparing it with rows() shows whether pointers
    // were exchanged.
    const float* original(int i) const { return rows_[i].data(); }
    int solve(int* lastPivot) { return solveGauss(rows(), rowCount(), columnCount(), lastPivot); }

  private:
    std::vector<std::vector<float>> rows_;
    std::vector<float*> pointers_;
};

TEST(GaussSolver, NoRowsGivesRankZeroAndNoPivot) {
    // Starts at 7 so that the -1 can only come from the call.
    int lastPivot = 7;
    EXPECT_EQ(solveGauss(nullptr, 0, 3, &lastPivot), 0);
    EXPECT_EQ(lastPivot, -1);
}

TEST(GaussSolver, NegativePivotIsNormalised) {
    Matrix m{{-2, 4, 6}};
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 1);
    EXPECT_EQ(m.row(0), (std::vector<float>{1, -2, -3}));
    EXPECT_EQ(lastPivot, 0);
}

TEST(GaussSolver, EqualMagnitudesPickTheEarlierRow) {
    // Both candidates have magnitude 1, so the first row stays; adding it to the second gives {0,
    // 1, -2}.
    Matrix m{{1, 0, -3}, {-1, 1, 1}};
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 2);
    EXPECT_EQ(m.rows()[0], m.original(0));  // no exchange
    EXPECT_EQ(m.row(0), (std::vector<float>{1, 0, -3}));
    EXPECT_EQ(m.row(1), (std::vector<float>{0, 1, -2}));
    EXPECT_EQ(lastPivot, 1);
}

TEST(GaussSolver, LargerMagnitudeIsExchangedByPointer) {
    Matrix m{{1, 1, -3}, {-4, 2, 8}};
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 2);
    EXPECT_EQ(m.rows()[0], m.original(1));
    EXPECT_EQ(m.rows()[1], m.original(0));
    EXPECT_EQ(m.row(0), (std::vector<float>{1, -0.5f, -2}));
    // 1 - 1·1 = 0 exactly; 1 - 1·(-0.5) = 1.5, then normalised; nothing above the pivot cleared.
    EXPECT_EQ(m.row(1), (std::vector<float>{0, 1, -1 * (1 / 1.5f)}));
}

TEST(GaussSolver, ContradictoryEquationsFallBehindTheRank) {
    // Subtracting the rows leaves {0, -1}, which says -1 = 0. The constant column is never a
    // pivot, so the rank stays 1 and the contradiction remains readable below it.
    Matrix m{{1, -1}, {1, -2}};  // x = 1 and x = 2
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 1);
    EXPECT_EQ(m.row(0), (std::vector<float>{1, -1}));
    EXPECT_EQ(m.row(1), (std::vector<float>{0, -1}));
    EXPECT_EQ(lastPivot, 0);
}

TEST(GaussSolver, ColumnWithoutPivotStaysFree) {
    // x is never mentioned (entries below the threshold); y and z are.
    Matrix m{{5e-6f, 1, 1, -4}, {-5e-6f, 1, -1, 0}};
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 2);
    // Rank 2 with the last pivot in column 2 shows that a column was skipped; without a free one
    // it would be column 1.
    EXPECT_EQ(lastPivot, 2);
    EXPECT_EQ(m.row(0)[0], 5e-6f);  // untouched: a pivot-less column is left as it is
    EXPECT_EQ(m.row(0)[1], 1.0f);
    EXPECT_EQ(m.row(1)[1], 0.0f);
    EXPECT_EQ(m.row(1)[2], 1.0f);
    EXPECT_EQ(m.row(1)[3], -2.0f);
}

TEST(GaussSolver, ZeroRowNeverPivotsNorChangesOthers) {
    // Rows with pivots move up past the zero rows, which end in positions 2 and 3.
    Matrix m{{0, 0, 0}, {2, 0, -4}, {0, 0, 0}, {0, 3, 3}};
    int lastPivot = 0;
    EXPECT_EQ(m.solve(&lastPivot), 2);
    EXPECT_EQ(m.row(0), (std::vector<float>{1, 0, -2}));
    EXPECT_EQ(m.row(1), (std::vector<float>{0, 1, 1}));
    EXPECT_EQ(m.row(2), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(m.row(3), (std::vector<float>{0, 0, 0}));
}

TEST(GaussSolver, NullLastPivotPointerIsAccepted) {
    Matrix m{{1, 1}};
    EXPECT_EQ(m.solve(nullptr), 1);
}

}  // namespace
