/*
 * Solve runs the whole job: Initialise copies the matrix and resets the maps, FindPivot picks one
 * pivot per step, and two elimination passes leave the answers in the last column. Solve reads
 * elements through At, so swapping two map entries acts as a swap of whole rows or columns. Its
 * working state and result vector are members, reused by the next call.
 */
#include "framework/util/SimEqSolver.h"

#include <cmath>
#include <utility>

namespace {
std::size_t Idx(int i) {
    return static_cast<std::size_t>(i);
}
}  // namespace

void MathHelper::SimEqSolver::SetNumRowsColumns(int nr, int nc) {
    nr = nr > 0 ? nr : 0;
    nc = nc > 0 ? nc : 0;
    if (nr == _nr && nc == _nc) return;
    _nr = nr;
    _nc = nc;
    _lm = FloatMatrix(nr, nc);
    _rm.assign(Idx(nr), 0);
    _cm.assign(Idx(nc), 0);
    _cmi.assign(Idx(nc), 0);
    _sv.assign(Idx(nr), 0.0f);
}

void MathHelper::SimEqSolver::Initialise(const FloatMatrix& m) {
    SetNumRowsColumns(m.Rows(), m.Columns());
    for (int r = 0; r < _nr; ++r) {
        for (int c = 0; c < _nc; ++c)
            _lm(r, c) = m(r, c);
    }
    for (int r = 0; r < _nr; ++r)
        _rm[Idx(r)] = r;
    for (int c = 0; c < _nc; ++c)
        _cm[Idx(c)] = c;
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
}

void MathHelper::SimEqSolver::FindPivot(int sr) {
    _pr = -1;
    _pc = -1;
    _pv = 0.0f;
    if (sr < 0) return;
    // Only the unknowns' columns (never the right-hand side) hold pivots.
    const int lastUnknown = _nc - 1 < _nr ? _nc - 1 : _nr;
    for (int r = sr; r < _nr; ++r) {
        for (int c = sr; c < lastUnknown; ++c) {
            const float v = At(r, c);
            // A NaN never passes this comparison, so it cannot become the pivot.
            if (std::fabs(v) > std::fabs(_pv)) {
                _pr = r;
                _pc = c;
                _pv = v;
            }
        }
    }
}

const std::vector<float>* MathHelper::SimEqSolver::Solve(const FloatMatrix& m) {
    if (m.Columns() != m.Rows() + 1) return nullptr;
    Initialise(m);
    const int rhs = _nc - 1;
    for (int sr = 0; sr < _nr; ++sr) {
        FindPivot(sr);
        if (_pv == 0.0f) return nullptr;
        std::swap(_rm[Idx(sr)], _rm[Idx(_pr)]);
        std::swap(_cm[Idx(sr)], _cm[Idx(_pc)]);
        At(sr, sr) = 1.0f;
        for (int c = sr + 1; c < _nc; ++c)
            At(sr, c) /= _pv;
        for (int r = sr + 1; r < _nr; ++r) {
            const float factor = At(r, sr);
            At(r, sr) = 0.0f;
            for (int c = sr + 1; c < _nc; ++c)
                At(r, c) -= factor * At(sr, c);
        }
    }
    // Going from the last row up, At(sr, rhs) is already final when it is subtracted from the rows
    // above.
    for (int sr = _nr - 1; sr >= 0; --sr) {
        for (int r = 0; r < sr; ++r) {
            const float factor = At(r, sr);
            At(r, sr) = 0.0f;
            At(r, rhs) -= factor * At(sr, rhs);
        }
    }
    // Inverts the column map, because pivoting may have moved an unknown to another position. For
    // x + 2y = 5 and 3x + 4y = 11 the first pivot is 4, so position 0 holds y = 2 and position 1
    // holds x = 1; _cmi restores the order {1, 2}.
    for (int c = 0; c < _nc; ++c)
        _cmi[Idx(_cm[Idx(c)])] = c;
    for (int i = 0; i < _nr; ++i)
        _sv[Idx(i)] = At(_cmi[Idx(i)], rhs);
    return &_sv;
}
