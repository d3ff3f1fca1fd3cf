/*
 * Multiplies matrices and writes them as text.
 */
#include "Config/TransformMatrix.h"

namespace ZanLib {

TransformMatrix& TransformMatrix::Multiply(TransformMatrix& result, const TransformMatrix& other) const {
    // The product is built apart and copied at the end. Writing straight into `result` would
    // overwrite elements still needed when it is also an operand.
    TransformMatrix product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product.values[4 * row + column] = At(row, 0) * other.At(0, column) + At(row, 1) * other.At(1, column) +
                                               At(row, 2) * other.At(2, column) + At(row, 3) * other.At(3, column);
    result = product;
    return result;
}

String TransformMatrix::Format() const {
    String text;
    for (size_t i = 0; i < values.size(); ++i)
        text.AppendFormat(i == 0 ? "%f" : " %f", values[i]);
    return text;
}

} // namespace ZanLib
