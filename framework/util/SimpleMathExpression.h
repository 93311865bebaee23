#pragma once
// An arithmetic expression compiled once from text into reverse Polish notation and evaluated
// any number of times in 32-bit floats. Names that are not built in (variables, the caller's own
// functions) are resolved at evaluation by a caller-supplied handler.
//
// Not meant for concurrent use: an expression caches its last operator lookup.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

    class IValueStack {
      public:
        virtual ~IValueStack() = default;
        // Pushes the values in order.
        virtual void PushValues(std::span<const float> values) = 0;
        // Pops popCount values into values[0..popCount), the deepest first; false, taking nothing,
        // when the stack or the array holds fewer than popCount.
        virtual bool PopValues(int popCount, std::span<float> values) = 0;
    };

    // A stack of floats; small stacks live inside the object, larger ones on the heap.
    class ValueStack final : public IValueStack {
      public:
        explicit ValueStack(std::size_t capacity = 0);
        ValueStack(const ValueStack&) = delete;
        ValueStack& operator=(const ValueStack&) = delete;

        void PushValues(std::span<const float> values) override {
            if (size_ + values.size() > capacity_) Grow(size_ + values.size());
            // Handlers mostly push one value: a plain loop beats a call to memmove.
            for (float value : values)
                data_[size_++] = value;
        }
        bool PopValues(int popCount, std::span<float> values) override;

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
        void Grow(std::size_t needed);

        // Left uninitialised: only the first size_ values are ever read.
        std::array<float, kInlineCapacity> inline_;
        std::vector<float> heap_;
        float* data_ = inline_.data();
        std::size_t size_ = 0;
        std::size_t capacity_ = kInlineCapacity;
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

}  // namespace VelmEngine
