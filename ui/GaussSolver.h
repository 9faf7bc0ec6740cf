#pragma once

// Forward Gaussian elimination with partial pivoting, in single precision, on a dense matrix
// given as `rowCount` row pointers of `columnCount` floats each. A row (a0, a1, …, c) means
// a0·x0 + a1·x1 + … + c = 0: the last column is the constant and never a pivot column.
//
// Brings the matrix to row echelon form in place (rows are exchanged by swapping the pointers)
// and returns the rank r: rows 0 … r − 1 are the pivot rows in order of increasing pivot column,
// each with exactly 1 at its pivot and exactly 0 under the pivots above it. Magnitudes below
// 1e-5 do not count as pivots; on equal magnitudes the earlier row is chosen. Nothing above
// the pivots is cleared, and the left-over rows (redundant or contradictory equations) are
// neither normalised nor checked. `lastPivotColumn` receives the column of the last pivot, or
// −1 when there is none.
int solveGauss(float** rows, int rowCount, int columnCount, int* lastPivotColumn);

// Entries of smaller magnitude are treated as zero by the elimination and the back substitution.
inline constexpr float kPivotThreshold = 1e-5f;
