#pragma once
// Solves n linear equations in n unknowns, given as an augmented matrix (n rows, n + 1 columns,
// the last one the right-hand side), by Gauss-Jordan elimination with full pivoting. Rows and
// columns are swapped through maps, never moved.

#include <vector>

#include "framework/util/FloatMatrix.h"
#include "framework/util/MathHelper.h"

class MathHelper::SimEqSolver {
  public:
    SimEqSolver() = default;
    SimEqSolver(int numEqs, int numUnknowns) { SetSize(numEqs, numUnknowns); }

    // A negative numUnknowns means as many as equations.
    void SetSize(int numEqs, int numUnknowns) {
        SetNumRowsColumns(numEqs, (numUnknowns < 0 ? numEqs : numUnknowns) + 1);
    }
    void SetNumRowsColumns(int nr, int nc);
    void Initialise(const FloatMatrix& m);
    // The element of largest absolute value in rows and unknown columns sr..nr-1; the first one
    // scanned wins a tie. The pivot value stays 0 when all are 0.
    void FindPivot(int sr);
    // The solution, valid until the next solve; null when the system is singular or the matrix
    // does not have one column more than rows.
    const std::vector<float>* Solve(const FloatMatrix& m);

    int PivotRow() const { return _pr; }
    int PivotColumn() const { return _pc; }
    float PivotValue() const { return _pv; }

  private:
    float& At(int row, int column) {
        return _lm(_rm[static_cast<std::size_t>(row)], _cm[static_cast<std::size_t>(column)]);
    }

    FloatMatrix _lm;
    int _nr = 0;
    int _nc = 0;
    std::vector<int> _rm;
    std::vector<int> _cm;
    std::vector<int> _cmi;
    int _pr = -1;
    int _pc = -1;
    float _pv = 0.0f;
    std::vector<float> _sv;
};
