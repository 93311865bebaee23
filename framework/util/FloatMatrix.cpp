/*
 * Builds a matrix from nested brace lists, taking the column count from the first row.
 */
#include "framework/util/FloatMatrix.h"

FloatMatrix::FloatMatrix(std::initializer_list<std::initializer_list<float>> rows)
    : _rows(static_cast<int>(rows.size())),
      _columns(rows.size() > 0 ? static_cast<int>(rows.begin()->size()) : 0) {
    _values.resize(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_columns));
    int row = 0;
    for (const auto& values : rows) {
        // Checked before the row is written, because operator() is unchecked and a longer row
        // would spill over.
        if (static_cast<int>(values.size()) != _columns)
            throw std::invalid_argument("FloatMatrix: ragged rows");
        int column = 0;
        for (float value : values)
            (*this)(row, column++) = value;
        ++row;
    }
}
