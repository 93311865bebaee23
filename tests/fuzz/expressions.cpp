// Math expressions: compiled with the parse options the first byte picks, evaluated for x.

#include <stdexcept>

#include "framework/util/MathExpressionError.h"
#include "framework/util/SimpleMathExpression.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velm::fuzz::Prepare();
    if (size == 0) return 0;
    using Options = SimpleMathParser::EParseOptions;
    const Options options = static_cast<Options>(data[0] % 4);
    const std::string expression = velm::fuzz::Text(data + 1, size - 1);
    try {
        VelmEngine::SimpleMathExpression compiled(expression, options);
        compiled.EvaluateForX(0.5f);
    } catch (const VelmEngine::MathExpressionError&) {
        // Unknown names and malformed expressions are reported by throwing, as documented.
    }
    return 0;
}
