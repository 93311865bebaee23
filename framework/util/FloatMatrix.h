#pragma once
// A rectangular matrix of floats, rows by columns, as the linear-equation solver takes it.

#include <initializer_list>
#include <stdexcept>
#include <vector>

class FloatMatrix {
  public:
    FloatMatrix() = default;
    // All zeros; a negative size counts as 0.
    FloatMatrix(int rows, int columns)
        : _rows(rows > 0 ? rows : 0),
          _columns(columns > 0 ? columns : 0),
          _values(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_columns), 0.0f) {}
    // Row by row; throws std::invalid_argument when the rows differ in length.
    FloatMatrix(std::initializer_list<std::initializer_list<float>> rows);

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    // Unchecked: row in 0..Rows()-1, column in 0..Columns()-1.
    float& operator()(int row, int column) { return _values[Index(row, column)]; }
    float operator()(int row, int column) const { return _values[Index(row, column)]; }

  private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
               static_cast<std::size_t>(column);
    }

    int _rows = 0;
    int _columns = 0;
    std::vector<float> _values;
};
