#pragma once
// An arithmetic expression compiled once from text into reverse Polish notation and evaluated
// any number of times in 32-bit floats. Names that are not built in (variables, the caller's own
// functions) are resolved at evaluation by a caller-supplied handler.
//
// Not meant for concurrent use: an expression caches its last operator lookup.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/util/MathExpressionError.h"
#include "framework/util/SimpleMathParser.h"
#include "platform/core/Delegate.h"

namespace VelmEngine {

class SimpleMathExpression {
  public:
    static constexpr const char* LOG_TAG = "[SimpleMathExpression] ";
    // Precedence of the operator-stack entries that mark an open bracket or a function call.
    static constexpr int OPERATOR_PRECEDENCE_OPEN_BRACKET = 10;

    using EParseOptions = SimpleMathParser::EParseOptions;

    class Operator {
      public:
        std::string _str;
        int _prec = 0;
        bool _left = true;
    };

    struct RpnToken {
        std::string _str;
        // Present for number literals only.
        std::optional<float> _value;
    };

    // The stack a named-token handler works on. Not virtual: a handler's push is then inlined
    // into it instead of costing an indirect call per variable read.
    class IValueStack {
      public:
        IValueStack(const IValueStack&) = delete;
        IValueStack& operator=(const IValueStack&) = delete;

        // Pushes the values in order.
        void PushValues(std::span<const float> values) {
            if (size_ + values.size() > capacity_) Grow(size_ + values.size());
            // Handlers mostly push one value: a plain loop beats a call to memmove.
            for (float value : values)
                data_[size_++] = value;
        }
        // Pops popCount values into values[0..popCount), the deepest first; false, taking nothing,
        // when the stack or the array holds fewer than popCount.
        bool PopValues(int popCount, std::span<float> values) {
            if (popCount < 0) return false;
            const auto count = static_cast<std::size_t>(popCount);
            if (size_ < count || values.size() < count) return false;
            size_ -= count;
            for (std::size_t i = 0; i < count; ++i)
                values[i] = data_[size_ + i];
            return true;
        }

      protected:
        // The evaluator works on the values directly and hands the stack over only to handlers.
        friend class SimpleMathExpression;

        IValueStack() = default;
        ~IValueStack() = default;
        void Grow(std::size_t needed);

        std::vector<float> heap_;
        float* data_ = nullptr;
        std::size_t size_ = 0;
        std::size_t capacity_ = 0;
    };

    // A stack of floats; small stacks live inside the object, larger ones on the heap.
    class ValueStack final : public IValueStack {
      public:
        explicit ValueStack(std::size_t capacity = 0) {
            data_ = inline_.data();
            capacity_ = kInlineCapacity;
            if (capacity > kInlineCapacity) Grow(capacity);
        }

        std::size_t Count() const { return size_; }
        void Push(float value) {
            if (size_ == capacity_) Grow(size_ + 1);
            data_[size_++] = value;
        }
        // Callers check Count() first.
        float Pop() { return data_[--size_]; }
        float& Top() { return data_[size_ - 1]; }

      private:
        static constexpr std::size_t kInlineCapacity = 32;

        // Left uninitialised: only the first size_ values are ever read.
        std::array<float, kInlineCapacity> inline_;
    };

    // True when the handler dealt with the name: it pushed the name's value, or popped the
    // arguments of its function and pushed the result.
    using DNamedTokenHandler = platform::Delegate<bool(std::string_view name, IValueStack& valueStack)>;

    // Compiles the text; throws MathExpressionError "Failed to parse expression: <text>" when it
    // does not parse or closes a bracket that was never opened.
    SimpleMathExpression(std::string expr, EParseOptions parseOptions);

    // False when an operator or function lacks operands or the stack does not end with exactly
    // one value (result 0). Throws "Unhandled token: <token>" for a name nobody handles.
    bool TryEvaluate(const DNamedTokenHandler& namedTokenHandler, float& result) const;
    // As above with any callable of the handler's signature, called directly: a handler that
    // answers variables is then inlined into the evaluation loop.
    template <class F>
    bool TryEvaluate(F&& namedTokenHandler, float& result) const
        requires(!std::is_same_v<std::decay_t<F>, DNamedTokenHandler> &&
                 std::is_invocable_r_v<bool, F&, std::string_view, IValueStack&>) {
        return Run(namedTokenHandler, result);
    }
    // As TryEvaluate, but a failed evaluation throws "Failed to evaluate expression: <text>".
    float Evaluate(const DNamedTokenHandler& namedTokenHandler) const;
    // Answers the names "x" and "X"; any other name throws "Unexpected variable: <name>".
    float EvaluateForX(float x) const;

    static bool TryEvaluate(std::string expr, EParseOptions parseOptions,
                            const DNamedTokenHandler& namedTokenHandler, float& result);
    static float Evaluate(std::string expr, EParseOptions parseOptions,
                          const DNamedTokenHandler& namedTokenHandler);
    // Compiles with ALGEBRA and evaluates for x.
    static float EvaluateForX(std::string expr, float x);

    // The entry of the operator table, or null.
    const Operator* FindOperator(std::string_view opStr);
    bool IsOperator(std::string_view token);
    // 0 for a text that is no operator of the table.
    int GetOperatorPrecedence(std::string_view op);
    // False for a text that is no operator of the table.
    bool IsOperatorLeftAssociative(std::string_view op);

    const std::string& _pExpression() const { return _expr; }
    const std::vector<RpnToken>& _pRpnTokens() const { return _rpnTokens; }

  private:
    enum class OpCode : std::uint8_t {
        Number,
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Negate,
        Abs,
        Sqrt,
        Sin,
        Cos,
        Tan,
        Asin,
        Acos,
        Atan,
        Sign,
        Int,
        Atan2,
        Min,
        Max,
        Named,
        // A binary operator whose right operand is the number literal just before it.
        AddNumber,
        SubtractNumber,
        MultiplyNumber,
        DivideNumber,
        PowerNumber,
        // A name whose handler call is followed straight away by a binary operator.
        NamedThenAdd,
        NamedThenSubtract,
        NamedThenMultiply,
        NamedThenDivide,
        NamedThenPower,
    };
    // One or two compiled tokens, resolved once so that evaluation does not compare texts.
    struct Instruction {
        OpCode op;
        // The RPN token a named instruction hands to the handler.
        std::uint32_t token;
        float value;
    };

    static const std::array<Operator, 6> _sOperators;

    void Compile();
    void AppendToken(std::string_view text, std::optional<float> value);
    template <class Handler>
    bool Run(Handler& namedTokenHandler, float& result) const;

    std::string _expr;
    EParseOptions _parseOptions;
    std::vector<RpnToken> _rpnTokens;
    std::vector<Instruction> _program;
    std::string _cachedOpStr;
    const Operator* _cachedOp = nullptr;
};

template <class Handler>
inline bool SimpleMathExpression::Run(Handler& namedTokenHandler, float& result) const {
    ValueStack stack(_rpnTokens.size());
    result = 0.0f;
    // The values are worked on through local pointers that stay in registers; the stack object
    // is brought up to date only around a handler call, the one place that sees it.
    float* base = stack.data_;
    float* top = base;  // one past the last value
    float* end = base + stack.capacity_;
    const RpnToken* tokens = _rpnTokens.data();
    // One flat dispatch per instruction; each operation checks its operands before it takes them.
#define VELM_UNARY(code, expression)   \
    case OpCode::code: {               \
        if (top == base) return false; \
        float& v = top[-1];            \
        v = expression;                \
        break;                         \
    }
#define VELM_WITH_NUMBER(code, expression) \
    case OpCode::code: {                   \
        if (top == base) return false;     \
        float& a = top[-1];                \
        const float b = ins.value;         \
        a = expression;                    \
        break;                             \
    }
#define VELM_BINARY(code, expression)     \
    case OpCode::code: {                  \
        if (top - base < 2) return false; \
        const float b = *--top;           \
        float& a = top[-1];               \
        a = expression;                   \
        break;                            \
    }
    auto callHandler = [&](const Instruction& ins) {
        const std::string& name = tokens[ins.token]._str;
        stack.size_ = static_cast<std::size_t>(top - base);
        if (!namedTokenHandler(std::string_view(name), stack)) {
            throw MathExpressionError("Unhandled token: " + name);
        }
        base = stack.data_;
        top = base + stack.size_;
        end = base + stack.capacity_;
    };
#define VELM_NAMED_THEN(code, expression) \
    case OpCode::code: {                  \
        callHandler(ins);                 \
        if (top - base < 2) return false; \
        const float b = *--top;           \
        float& a = top[-1];               \
        a = expression;                   \
        break;                            \
    }
    for (const Instruction& ins : _program) {
        switch (ins.op) {
            case OpCode::Number:
                if (top == end) {
                    stack.size_ = static_cast<std::size_t>(top - base);
                    stack.Grow(stack.size_ + 1);
                    base = stack.data_;
                    top = base + stack.size_;
                    end = base + stack.capacity_;
                }
                *top++ = ins.value;
                break;
            case OpCode::Named:
                callHandler(ins);
                break;
                VELM_NAMED_THEN(NamedThenAdd, a + b)
                VELM_NAMED_THEN(NamedThenSubtract, a - b)
                VELM_NAMED_THEN(NamedThenMultiply, a * b)
                VELM_NAMED_THEN(NamedThenDivide, a / b)
                VELM_NAMED_THEN(NamedThenPower, std::pow(a, b))
                VELM_WITH_NUMBER(AddNumber, a + b)
                VELM_WITH_NUMBER(SubtractNumber, a - b)
                VELM_WITH_NUMBER(MultiplyNumber, a * b)
                VELM_WITH_NUMBER(DivideNumber, a / b)
                VELM_WITH_NUMBER(PowerNumber, std::pow(a, b))
                VELM_UNARY(Negate, -v)
                VELM_UNARY(Abs, std::fabs(v))
                VELM_UNARY(Sqrt, std::sqrt(v))
                VELM_UNARY(Sin, std::sin(v))
                VELM_UNARY(Cos, std::cos(v))
                VELM_UNARY(Tan, std::tan(v))
                VELM_UNARY(Asin, std::asin(v))
                VELM_UNARY(Acos, std::acos(v))
                VELM_UNARY(Atan, std::atan(v))
                VELM_UNARY(Sign, v >= 0.0f ? 1.0f : -1.0f)
                VELM_UNARY(Int, std::trunc(v))
                VELM_BINARY(Add, a + b)
                VELM_BINARY(Subtract, a - b)
                VELM_BINARY(Multiply, a * b)
                VELM_BINARY(Divide, a / b)
                VELM_BINARY(Power, std::pow(a, b))
                VELM_BINARY(Atan2, std::atan2(a, b))
                VELM_BINARY(Min, a < b ? a : b)
                VELM_BINARY(Max, a > b ? a : b)
        }
    }
#undef VELM_UNARY
#undef VELM_WITH_NUMBER
#undef VELM_BINARY
#undef VELM_NAMED_THEN
    if (top - base != 1) return false;
    result = top[-1];
    return true;
}

}  // namespace VelmEngine
