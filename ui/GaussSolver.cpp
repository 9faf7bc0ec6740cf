/*
 * Reduces a system of linear equations column by column: pick the largest pivot, scale its row to
 * 1, subtract it from the rows below. For (2, 4, −6) and (1, 1, −2) the result is (1, 2, −3) and
 * (0, 1, −1), with rank 2 and last pivot column 1.
 */
#include "ui/GaussSolver.h"

#include <cmath>
#include <utility>

namespace {

// The row in [from, rowCount) with the largest magnitude in `column`; the earlier row on ties.
int findPivotRow(float** rows, int from, int rowCount, int column) {
    int best = from;
    float bestMagnitude = std::fabs(rows[from][column]);
    for (int k = from + 1; k < rowCount; ++k) {
        float magnitude = std::fabs(rows[k][column]);
        if (magnitude > bestMagnitude) {
            best = k;
            bestMagnitude = magnitude;
        }
    }
    return best;
}

void normalisePivotRow(float* row, int column, int columnCount) {
    float reciprocal = 1.0f / row[column];
    // Stored as an exact 1, since multiplying by the rounded reciprocal could miss it slightly.
    row[column] = 1.0f;
    for (int k = column + 1; k < columnCount; ++k) row[k] *= reciprocal;
}

void eliminateBelow(float** rows, int pivotRow, int rowCount, int column, int columnCount) {
    const float* pivot = rows[pivotRow];
    for (int i = pivotRow + 1; i < rowCount; ++i) {
        float* row = rows[i];
        float factor = row[column];
        // Layout rows are sparse: a row without this variable would only subtract zeros.
        if (factor == 0.0f) continue;
        row[column] = 0.0f;
        for (int k = column + 1; k < columnCount; ++k) row[k] -= factor * pivot[k];
    }
}

}  // namespace

int solveGauss(float** rows, int rowCount, int columnCount, int* lastPivotColumn) {
    int lastPivot = -1;
    int rank = 0;
    for (int column = 0; rank < rowCount && column < columnCount - 1; ++column) {
        int best = findPivotRow(rows, rank, rowCount, column);
        // No usable pivot: the rank stays, so the same row is tried with the next column. The tiny
        // entries are left uncleared.
        if (std::fabs(rows[best][column]) < kPivotThreshold) continue;
        lastPivot = column;
        // This reorders the caller's pointer array; the row contents stay where they are in
        // memory.
        if (best != rank) std::swap(rows[best], rows[rank]);
        normalisePivotRow(rows[rank], column, columnCount);
        eliminateBelow(rows, rank, rowCount, column, columnCount);
        ++rank;
    }
    if (lastPivotColumn) *lastPivotColumn = lastPivot;
    return rank;
}
