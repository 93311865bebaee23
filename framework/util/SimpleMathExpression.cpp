/*
 * Turns expression text into a flat instruction list with the help of an operator stack, then runs
 * that list on a stack of floats. The constructor calls Compile, whose callbacks receive tokens
 * from SimpleMathParser in reading order and pass them to AppendToken in postfix order.
 * AppendToken records each token in _rpnTokens and its resolved form in _program. The evaluating
 * methods differ in how they answer names and report failure, but all end in the Run template,
 * which walks _program without changing it.
 */
#include "framework/util/SimpleMathExpression.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VelmEngine {

namespace {

// "%" is read by the tokeniser but has no table entry and no evaluation rule: it groups like
// "*" and "/" and is left to the named-token handler at evaluation.
constexpr int kUntabledOperatorPrecedence = 2;

// An operator-stack entry; its text points into the text being parsed.
struct StackEntry {
    std::string_view str;
    int prec;
    bool left;
    // Set for an open bracket or a function call. The popping loops test it first, so a marker's
    // precedence never takes part in a comparison.
    bool isMarker;
};

}  // namespace

// A higher number binds tighter, and the flag decides ties: 2^3^2 is 2^(3^2) = 512, while 8-3-2 is
// (8-3)-2 = 3. The prefix minus "~" outranks "^", so -x^2 at x = 3 gives 9.
const std::array<SimpleMathExpression::Operator, 6> SimpleMathExpression::_sOperators = {{
    {"+", 1, true},
    {"-", 1, true},
    {"*", 2, true},
    {"/", 2, true},
    {"^", 3, false},
    {"~", 4, false},
}};

// ---- ValueStack ----

void SimpleMathExpression::IValueStack::Grow(std::size_t needed) {
    // Doubling keeps repeated pushes cheap, and a large batch gets what it needs: from a capacity
    // of 32, a need of 33 gives 64 and a need of 100 gives 100.
    const std::size_t capacity = std::max(needed, capacity_ * 2);
    std::vector<float> larger(capacity);
    // The copy must come before heap_ is replaced, since data_ may point into its old buffer.
    // Pointers taken earlier are stale afterwards.
    std::copy(data_, data_ + size_, larger.begin());
    heap_ = std::move(larger);
    data_ = heap_.data();
    capacity_ = capacity;
}

// ---- compiling ----

SimpleMathExpression::SimpleMathExpression(std::string expr, EParseOptions parseOptions)
    : _expr(std::move(expr)), _parseOptions(parseOptions) {
    Compile();
}

void SimpleMathExpression::AppendToken(std::string_view text, std::optional<float> value) {
    const auto token = static_cast<std::uint32_t>(_rpnTokens.size());
    _rpnTokens.push_back(RpnToken{std::string(text), value});
    if (value) {
        _program.push_back({OpCode::Number, token, *value});
        return;
    }
    static constexpr std::pair<std::string_view, OpCode> kBuiltIns[] = {
        {"+", OpCode::Add},       {"-", OpCode::Subtract}, {"*", OpCode::Multiply}, {"/", OpCode::Divide},
        {"^", OpCode::Power},     {"~", OpCode::Negate},   {"abs", OpCode::Abs},    {"sqrt", OpCode::Sqrt},
        {"sin", OpCode::Sin},     {"cos", OpCode::Cos},    {"tan", OpCode::Tan},    {"asin", OpCode::Asin},
        {"acos", OpCode::Acos},   {"atan", OpCode::Atan},  {"sign", OpCode::Sign},  {"int", OpCode::Int},
        {"atan2", OpCode::Atan2}, {"min", OpCode::Min},    {"max", OpCode::Max},
    };
    OpCode op = OpCode::Named;
    for (const auto& [name, code] : kBuiltIns) {
        if (name == text) {
            op = code;
            break;
        }
    }
    // An operator straight after a literal takes it as its right operand: one dispatch, no push.
    if (op >= OpCode::Add && op <= OpCode::Power && !_program.empty() &&
        _program.back().op == OpCode::Number) {
        // The index relies on Add to Power being consecutive in OpCode and on this array keeping
        // their order: Divide - Add is 3, which picks DivideNumber. "x+3" becomes Named x, then
        // AddNumber 3.
        static constexpr OpCode kWithNumber[] = {OpCode::AddNumber, OpCode::SubtractNumber,
                                                 OpCode::MultiplyNumber, OpCode::DivideNumber,
                                                 OpCode::PowerNumber};
        _program.back().op = kWithNumber[static_cast<int>(op) - static_cast<int>(OpCode::Add)];
        return;
    }
    // Likewise after a name: the handler's call and the operator share one dispatch.
    if (op >= OpCode::Add && op <= OpCode::Power && !_program.empty() &&
        _program.back().op == OpCode::Named) {
        static constexpr OpCode kAfterNamed[] = {OpCode::NamedThenAdd, OpCode::NamedThenSubtract,
                                                 OpCode::NamedThenMultiply, OpCode::NamedThenDivide,
                                                 OpCode::NamedThenPower};
        // Only op changes, so token still refers to the name the handler must receive.
        _program.back().op = kAfterNamed[static_cast<int>(op) - static_cast<int>(OpCode::Add)];
        return;
    }
    _program.push_back({op, token, 0.0f});
}

// Orders tokens by the shunting-yard method: operands go straight out, while operators wait on the
// stack until a later operator, a bracket, a comma or the end releases them. "max(1+2,4)" comes
// out as 1 2 + 4 max. Missing operands are not noticed here: "3+" compiles, and its evaluation
// returns false.
void SimpleMathExpression::Compile() {
    std::vector<StackEntry> stack;
    bool unbalanced = false;

    auto popToOutput = [&] {
        const StackEntry entry = stack.back();
        stack.pop_back();
        AppendToken(entry.str, std::nullopt);
    };
    // Pops operators down to the nearest marker (or the bottom); true when a marker is on top.
    auto popToMarker = [&] {
        while (!stack.empty() && !stack.back().isMarker)
            popToOutput();
        return !stack.empty();
    };

    auto onNumber = [&](std::string_view text, float value) { AppendToken(text, value); };
    auto onOperator = [&](std::string_view text, int arity) {
        if (arity < 0) {
            // A prefix minus pops nothing, since its operand is yet to come: in 2^-x the "^" must
            // stay below it. It is stored as "~" because "-" would compile to a subtraction.
            stack.push_back({"~", 4, false, false});
            return;
        }
        const Operator* op = FindOperator(text);
        const int prec = op != nullptr ? op->_prec : kUntabledOperatorPrecedence;
        const bool left = op != nullptr ? op->_left : true;
        while (!stack.empty() && !stack.back().isMarker &&
               (stack.back().prec > prec || (stack.back().prec == prec && left))) {
            popToOutput();
        }
        stack.push_back({text, prec, left, false});
    };
    auto onOpen = [&](std::string_view functionName) {
        const std::string_view str = functionName.empty() ? std::string_view("(") : functionName;
        stack.push_back({str, OPERATOR_PRECEDENCE_OPEN_BRACKET, false, true});
    };
    auto onClose = [&] {
        if (!popToMarker()) {
            unbalanced = true;
            return;
        }
        // The marker goes only at the closing bracket; a separator leaves it for the next
        // argument. A function name follows its arguments into the output, while a plain "("
        // vanishes.
        const StackEntry marker = stack.back();
        stack.pop_back();
        if (marker.str != "(") AppendToken(marker.str, std::nullopt);
    };
    auto onVariable = [&](std::string_view name) { AppendToken(name, std::nullopt); };
    auto onSeparator = [&] { popToMarker(); };
    // The flush has to happen inside this callback, while the parser's own copy of the text, into
    // which entries point, still exists.
    auto onEnd = [&](std::size_t) {
        while (!stack.empty())
            popToOutput();
    };

    const bool parsed = SimpleMathParser::ParseExpression(_expr, onNumber, onOperator, onOpen, onClose,
                                                          onVariable, onSeparator, onEnd, _parseOptions);
    if (!parsed || unbalanced) throw MathExpressionError("Failed to parse expression: " + _expr);
}

// ---- operator lookup ----

const SimpleMathExpression::Operator* SimpleMathExpression::FindOperator(std::string_view opStr) {
    // The cached pointer leads into the static table, so it stays valid in a copy of the
    // expression. A failed lookup leaves the last hit in place.
    if (_cachedOp != nullptr && opStr == _cachedOpStr) return _cachedOp;
    for (const Operator& op : _sOperators) {
        if (op._str == opStr) {
            _cachedOpStr = op._str;
            _cachedOp = &op;
            return &op;
        }
    }
    return nullptr;
}

bool SimpleMathExpression::IsOperator(std::string_view token) {
    return FindOperator(token) != nullptr;
}

int SimpleMathExpression::GetOperatorPrecedence(std::string_view op) {
    const Operator* found = FindOperator(op);
    return found != nullptr ? found->_prec : 0;
}

bool SimpleMathExpression::IsOperatorLeftAssociative(std::string_view op) {
    const Operator* found = FindOperator(op);
    return found != nullptr && found->_left;
}

// ---- evaluating ----

bool SimpleMathExpression::TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const {
    // Without a handler any name throws "Unhandled token", while an expression of literals and
    // built-ins still evaluates.
    if (!namedTokenHandler) {
        auto none = [](std::string_view, IValueStack&) { return false; };
        return Run(none, result);
    }
    bool evaluated = false;
    if (namedTokenHandler.WithPlainCallable([&](auto call) { evaluated = Run(call, result); }))
        return evaluated;
    auto handler = [&](std::string_view name, IValueStack& valueStack) {
        return namedTokenHandler(name, valueStack);
    };
    return Run(handler, result);
}

float SimpleMathExpression::Evaluate(const DNamedTokenHandler& namedTokenHandler) const {
    float result = 0.0f;
    if (!TryEvaluate(namedTokenHandler, result)) {
        throw MathExpressionError("Failed to evaluate expression: " + _expr);
    }
    return result;
}

float SimpleMathExpression::EvaluateForX(float x) const {
    // Takes ValueStack rather than IValueStack, because Push exists only there. Unknown functions
    // and "%" arrive here too, so "x%2" throws for the name "%".
    auto handler = [x](std::string_view name, ValueStack& valueStack) {
        if (name != "x" && name != "X")
            throw MathExpressionError("Unexpected variable: " + std::string(name));
        valueStack.Push(x);
        return true;
    };
    float result = 0.0f;
    if (!Run(handler, result)) throw MathExpressionError("Failed to evaluate expression: " + _expr);
    return result;
}

bool SimpleMathExpression::TryEvaluate(std::string expr, EParseOptions parseOptions,
                                       const DNamedTokenHandler& namedTokenHandler, float& result) {
    // Compiling comes first, so text that does not parse throws even from this bool version.
    const SimpleMathExpression expression(std::move(expr), parseOptions);
    return expression.TryEvaluate(namedTokenHandler, result);
}

float SimpleMathExpression::Evaluate(std::string expr, EParseOptions parseOptions,
                                     const DNamedTokenHandler& namedTokenHandler) {
    const SimpleMathExpression expression(std::move(expr), parseOptions);
    return expression.Evaluate(namedTokenHandler);
}

float SimpleMathExpression::EvaluateForX(std::string expr, float x) {
    const SimpleMathExpression expression(std::move(expr), EParseOptions::ALGEBRA);
    return expression.EvaluateForX(x);
}

}  // namespace VelmEngine
