/*
 * Solves a square system by taking the largest remaining coefficient as pivot, clearing the column
 * below it, and clearing what is above the diagonal at the end. Solve copies the input and runs
 * the steps in order; rows and columns trade places only in the maps, so each step reads cells
 * through At.
 */
#include "utilities/geometry/sim_eq_solver.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace MathHelper {

void SimEqSolver::SetSize(int numEqs, int numUnknowns) {
    SetNumRowsColumns(numEqs, (numUnknowns < 0 ? numEqs : numUnknowns) + 1);
}

void SimEqSolver::SetNumRowsColumns(int nr, int nc) {
    _rm.resize(nr);
    _cm.resize(nc);
    _sv.resize(nr);
    _lm.resize(_rm.size() * _cm.size());
    _nr = nr;
    _nc = nc;
}

const std::vector<float>* SimEqSolver::Solve(const Matrix& m) {
    // A single row of the wrong length refuses the whole system. An empty matrix passes and gives
    // an empty solution.
    if (std::ranges::any_of(m, [&](const auto& row) { return row.size() != m.size() + 1; })) return nullptr;
    Initialise(m);
    for (int sr = 0; sr < _nr; ++sr) {
        FindPivot(sr);
        if (_pv == 0) return nullptr;
        std::swap(_rm[sr], _rm[_pr]);
        std::swap(_cm[sr], _cm[_pc]);
        Eliminate(sr);
    }
    SubstituteBack();
    // Column exchanges reorder the unknowns, and _cm tells which one this row solved. The
    // right-hand side never moves, as FindPivot does not search its column.
    for (int row = 0; row < _nr; ++row) _sv[_cm[row]] = At(row, _nc - 1);
    return &_sv;
}

void SimEqSolver::Initialise(const Matrix& m) {
    SetSize(static_cast<int>(m.size()), -1);
    for (int row = 0; row < _nr; ++row) std::ranges::copy(m[row], _lm.begin() + row * _nc);
    // The last solve left the maps shuffled, so they start over.
    std::iota(_rm.begin(), _rm.end(), 0);
    std::iota(_cm.begin(), _cm.end(), 0);
}

void SimEqSolver::FindPivot(int sr) {
    _pr = _pc = -1;
    _pv = 0;
    for (int row = sr; row < _nr; ++row) {
        for (int column = sr; column < _nr; ++column) {
            if (std::abs(At(row, column)) > std::abs(_pv)) {
                _pr = row;
                _pc = column;
                _pv = At(row, column);
            }
        }
    }
}

void SimEqSolver::Eliminate(int sr) {
    // The divisor is the copy in _pv, since the pivot's own cell becomes 1 in the first pass.
    for (int column = sr; column < _nc; ++column) At(sr, column) /= _pv;
    for (int row = sr + 1; row < _nr; ++row) {
        const float factor = std::exchange(At(row, sr), 0);
        if (factor == 0) continue;
        for (int column = sr + 1; column < _nc; ++column) At(row, column) -= factor * At(sr, column);
    }
}

void SimEqSolver::SubstituteBack() {
    // From the bottom up, the solved row holds just its 1 and its right-hand side, so nothing else
    // in the rows above changes.
    for (int solved = _nr - 1; solved > 0; --solved) {
        for (int row = 0; row < solved; ++row) {
            const float factor = std::exchange(At(row, solved), 0);
            if (factor != 0) At(row, _nc - 1) -= factor * At(solved, _nc - 1);
        }
    }
}

}  // namespace MathHelper
