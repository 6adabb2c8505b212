#pragma once

#include <vector>

namespace MathHelper {

/// Solves a few simultaneous linear equations by Gauss-Jordan elimination with complete pivoting. Solving the same
/// size again allocates nothing.
class SimEqSolver {
public:
    /// A row for each equation: its coefficients, then its right-hand side.
    using Matrix = std::vector<std::vector<float>>;

    SimEqSolver() = default;
    SimEqSolver(int numEqs, int numUnknowns) { SetSize(numEqs, numUnknowns); }

    /// A negative `numUnknowns` means as many as there are equations. Solve sizes the solver by itself anyway.
    void SetSize(int numEqs, int numUnknowns);
    void SetNumRowsColumns(int nr, int nc);

    /// The value of each unknown, good until the next call. Null unless there are as many equations as unknowns, and
    /// for a system that is exactly singular.
    const std::vector<float>* Solve(const Matrix& m);

private:
    void Initialise(const Matrix& m);
    void FindPivot(int sr);
    void Eliminate(int sr);
    void SubstituteBack();
    /// By logical row and column.
    float& At(int row, int column) { return _lm[_rm[row] * _nc + _cm[column]]; }

    /// The working copy, row after row. Exchanges move no data: they go through the row and column maps.
    std::vector<float> _lm;
    int _nr = 0;
    int _nc = 0;
    std::vector<int> _rm;
    std::vector<int> _cm;
    // The pivot's row, column and value.
    int _pr = -1;
    int _pc = -1;
    float _pv = 0;
    std::vector<float> _sv;
};

}  // namespace MathHelper
