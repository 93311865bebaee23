/*
 * Checks an arithmetic expression compiler that turns text into reverse Polish order once and can
 * then evaluate it repeatedly. Names without a built-in meaning go to a handler, which works on
 * the value stack by popping arguments and pushing results. Errors surface in three stages: text
 * that does not parse, a token nobody handles, and an evaluation that does not end with exactly
 * one value. The later tests inspect the compiled tokens and the stack directly, then try very
 * long, deeply nested and random texts.
 */
#include "framework/util/SimpleMathExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using VelmEngine::MathExpressionError;
using VelmEngine::SimpleMathExpression;
using Options = SimpleMathParser::EParseOptions;
using Handler = SimpleMathExpression::DNamedTokenHandler;

// Answers a = 2, b = 3, c = 5 and the two-argument function avg.
bool Variables(std::string_view name, SimpleMathExpression::IValueStack& stack) {
    // A handler returns true once it has pushed the value of the name. Returning false makes the
    // evaluation throw "Unhandled token" with that name.
    float value = 0.0f;
    if (name == "a") {
        value = 2.0f;
    } else if (name == "b") {
        value = 3.0f;
    } else if (name == "c") {
        value = 5.0f;
    } else if (name == "avg") {
        float args[2];
        // PopValues refuses when there are fewer than two values. On success the first argument is
        // in args[0], since values come out deepest first.
        if (!stack.PopValues(2, args)) return false;
        value = (args[0] + args[1]) / 2.0f;
    } else {
        return false;
    }
    const float pushed[] = {value};
    stack.PushValues(pushed);
    return true;
}

// Returns the message so that a test can compare it with one assertion. The fallback text matches
// no expected message, so an action that fails to throw also fails its test. Exceptions of other
// types pass through to the test framework.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const MathExpressionError& e) {
        return e.what();
    }
    return "(no error)";
}

// An expected value of NaN means that the text has to be refused when it is compiled.
struct ValueCase {
    const char* text;
    Options options;
    float expected;
};

TEST(SimpleMathExpression, EvaluatesWithTheStatedPrecedenceAssociativityAndNumberSyntax) {
    const float pi = 3.14159274f;
    // Powers group to the right, so 2^3^2 is 2^9 = 512, while 10-4-3 groups to the left and gives
    // 3. With ALGEBRA, neighbours multiply: a2 is 2*2 = 4, and 1.5.5 is read as 1.5 times .5 =
    // 0.75. A power still comes before that product, so 2a^2 is 2*4 = 8.
    const ValueCase cases[] = {
        {"1+2*3", Options::PROGRAM, 7.0f},
        {"(1+2)*3", Options::PROGRAM, 9.0f},
        {"2^3^2", Options::PROGRAM, 512.0f},
        {"2^-1", Options::PROGRAM, 0.5f},
        {"2*3^2", Options::PROGRAM, 18.0f},
        {"10-4-3", Options::PROGRAM, 3.0f},
        {"64/4/2", Options::PROGRAM, 8.0f},
        {"2-3", Options::PROGRAM, -1.0f},
        {"2*-3", Options::PROGRAM, -6.0f},
        {"1+-2", Options::PROGRAM, -1.0f},
        {"--3", Options::PROGRAM, 3.0f},
        // A leading minus is part of the number where an operand is expected: (-2)^2.
        {"-2^2", Options::PROGRAM, 4.0f},
        // Negation binds tighter than "^".
        {"-(2)^2", Options::PROGRAM, 4.0f},
        {"-a^2", Options::PROGRAM, 4.0f},
        {"2^-a", Options::PROGRAM, 0.25f},
        {"5.", Options::PROGRAM, 5.0f},
        {".5", Options::PROGRAM, 0.5f},
        {"-.5", Options::PROGRAM, -0.5f},
        {"0.1", Options::PROGRAM, 0.1f},
        {"((((1))))", Options::PROGRAM, 1.0f},
        {"min(3,5)", Options::PROGRAM, 3.0f},
        {"max(3,5)", Options::PROGRAM, 5.0f},
        {"max(min(1,2),3)", Options::PROGRAM, 3.0f},
        {"atan2(1,1)", Options::PROGRAM, pi / 4.0f},
        {"atan2(1,0)", Options::PROGRAM, pi / 2.0f},
        {"int(-2.7)", Options::PROGRAM, -2.0f},
        {"int(2.7)", Options::PROGRAM, 2.0f},
        {"sign(0)", Options::PROGRAM, 1.0f},
        {"sign(-0.5)", Options::PROGRAM, -1.0f},
        {"abs(-3)", Options::PROGRAM, 3.0f},
        {"sqrt(16)", Options::PROGRAM, 4.0f},
        {"sin(0)+cos(0)+tan(0)", Options::PROGRAM, 1.0f},
        {"asin(1)", Options::PROGRAM, pi / 2.0f},
        {"acos(1)+atan(0)", Options::PROGRAM, 0.0f},
        // An unclosed function call is still called.
        {"max(1,2", Options::PROGRAM, 2.0f},
        {"a*b+c", Options::PROGRAM, 11.0f},
        {"a-b-c", Options::PROGRAM, -6.0f},
        {"avg(a,c)*2", Options::PROGRAM, 7.0f},
        // Spaces are removed before reading, so other white space goes too, and digits join.
        {" 1 + 2 * 3 ", Options::PROGRAM, 7.0f},
        {"2 ^\t3", Options::PROGRAM, 8.0f},
        {"2 3", Options::PROGRAM, 23.0f},
        {"a \xC2\xA0+ b", Options::PROGRAM, 5.0f},
        // Juxtaposition and one-letter variables.
        {"2a", Options::ALGEBRA, 4.0f},
        {"3(a+1)", Options::ALGEBRA, 9.0f},
        {"ab", Options::ALGEBRA, 6.0f},
        {"a(a+1)", Options::ALGEBRA, 6.0f},
        {"2a^2", Options::ALGEBRA, 8.0f},
        {"(a+1)(a-1)", Options::ALGEBRA, 3.0f},
        {"a2", Options::ALGEBRA, 4.0f},
        {"1.5.5", Options::ALGEBRA, 0.75f},
        {"max(a,b)c", Options::ALGEBRA, 15.0f},
        {"2a", Options::SINGLE_LETTER_VARIABLES, std::numeric_limits<float>::quiet_NaN()},
    };
    const Handler handler(Variables);
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        // NaN is unequal to itself, so isnan is the way to recognize this case. Single-letter
        // variables alone do not permit 2a, since that also needs juxtaposition.
        if (std::isnan(c.expected)) {
            EXPECT_THROW(SimpleMathExpression(c.text, c.options), MathExpressionError);
            continue;
        }
        const SimpleMathExpression expression(c.text, c.options);
        float result = -1.0f;
        // The trying and the throwing form have to agree on the same compiled expression.
        ASSERT_TRUE(expression.TryEvaluate(handler, result));
        EXPECT_FLOAT_EQ(c.expected, result);
        EXPECT_FLOAT_EQ(c.expected, expression.Evaluate(handler));
    }
}

TEST(SimpleMathExpression, EvaluatesForX) {
    struct Case {
        const char* text;
        float x;
        float expected;
    };
    // The variable is accepted as a capital X too, and xx is x times x.
    const Case cases[] = {
        {"2x", 3.0f, 6.0f},    {"3(x+1)", 1.0f, 6.0f}, {"xx", 2.0f, 4.0f},
        {"X^2-1", 3.0f, 8.0f}, {"sin(x)", 0.0f, 0.0f}, {"x/2", 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(c.expected, SimpleMathExpression::EvaluateForX(c.text, c.x));
        // One compiled expression serves many values of x.
        const SimpleMathExpression expression(c.text, Options::ALGEBRA);
        EXPECT_FLOAT_EQ(c.expected, expression.EvaluateForX(c.x));
    }
    // A negative x is passed as a value and not pasted into the text, so x^2 at -4 gives 16.
    const SimpleMathExpression square("x^2", Options::ALGEBRA);
    EXPECT_FLOAT_EQ(9.0f, square.EvaluateForX(3.0f));
    EXPECT_FLOAT_EQ(16.0f, square.EvaluateForX(-4.0f));
}

TEST(SimpleMathExpression, MinAndMaxGiveTheSecondWhenEqualOrUnordered) {
    float r = 0.0f;
    // 0 and -0 compare equal, so the second operand is returned. The sign bit has to be read,
    // because an equality check cannot tell the two zeros apart.
    ASSERT_TRUE(SimpleMathExpression::TryEvaluate("min(0,-0)", Options::PROGRAM, nullptr, r));
    EXPECT_TRUE(std::signbit(r));
    ASSERT_TRUE(SimpleMathExpression::TryEvaluate("max(-0,0)", Options::PROGRAM, nullptr, r));
    EXPECT_FALSE(std::signbit(r));
    // sqrt(-1) is NaN, and a comparison with NaN is false, so the second operand wins here as
    // well. The result therefore depends on the order: min(NaN, 1) is 1, but max(1, NaN) is NaN.
    ASSERT_TRUE(SimpleMathExpression::TryEvaluate("min(sqrt(-1),1)", Options::PROGRAM, nullptr, r));
    EXPECT_EQ(1.0f, r);
    ASSERT_TRUE(SimpleMathExpression::TryEvaluate("max(1,sqrt(-1))", Options::PROGRAM, nullptr, r));
    EXPECT_TRUE(std::isnan(r));
}

TEST(SimpleMathExpression, DivisionByZeroGivesTheFloatResult) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(inf, SimpleMathExpression::Evaluate("1/0", Options::PROGRAM, nullptr));
    EXPECT_EQ(-inf, SimpleMathExpression::Evaluate("-1/0", Options::PROGRAM, nullptr));
    // -0 is read as a number with its sign kept, which turns the quotient into negative infinity.
    EXPECT_EQ(-inf, SimpleMathExpression::Evaluate("1/-0", Options::PROGRAM, nullptr));
    EXPECT_TRUE(std::isnan(SimpleMathExpression::Evaluate("0/0", Options::PROGRAM, nullptr)));
    // The inner division gives infinity, and one divided by infinity is 0, so infinities take part
    // in later steps like other values.
    EXPECT_EQ(0.0f, SimpleMathExpression::Evaluate("1/(1/0)", Options::PROGRAM, nullptr));
}

TEST(SimpleMathExpression, NumbersBeyondTheFloatRangeReadAsInfinityOrZero) {
    // This is 1e60 written out in digits, far above the largest float of about 3.4e38. The tiny
    // number is 1e-61, below the smallest float above zero, so it rounds to 0.
    const std::string huge = "1" + std::string(60, '0');
    const std::string tiny = "0." + std::string(60, '0') + "1";
    EXPECT_EQ(std::numeric_limits<float>::infinity(),
              SimpleMathExpression::Evaluate(huge, Options::PROGRAM, nullptr));
    EXPECT_EQ(-std::numeric_limits<float>::infinity(),
              SimpleMathExpression::Evaluate("-" + huge, Options::PROGRAM, nullptr));
    EXPECT_EQ(0.0f, SimpleMathExpression::Evaluate(tiny, Options::PROGRAM, nullptr));
}

struct FailureCase {
    const char* text;
    Options options;
    const char* message;
};

TEST(SimpleMathExpression, FailuresCarryTheirMessages) {
    // The message shows how far a text got. Parse errors and evaluation errors quote the whole
    // text, whereas an unhandled token is named alone. The unclosed bracket in (1+2 counts as the
    // latter: it stays among the compiled tokens and is offered to the handler like a name. 1,2
    // parses, but leaves two values where one is needed, and the empty text leaves none.
    const FailureCase cases[] = {
        // Bad syntax.
        {"1+*2", Options::PROGRAM, "Failed to parse expression: 1+*2"},
        {"2x", Options::PROGRAM, "Failed to parse expression: 2x"},
        {"1\t+\t2", Options::PROGRAM, "Failed to parse expression: 1\t+\t2"},
        {"sin()", Options::PROGRAM, "Failed to parse expression: sin()"},
        {"3$", Options::PROGRAM, "Failed to parse expression: 3$"},
        {".", Options::PROGRAM, "Failed to parse expression: ."},
        {"_a", Options::ALGEBRA, "Failed to parse expression: _a"},
        // Unbalanced brackets.
        {"1)", Options::PROGRAM, "Failed to parse expression: 1)"},
        {"(1))+(2", Options::PROGRAM, "Failed to parse expression: (1))+(2"},
        {"(1+2", Options::PROGRAM, "Unhandled token: ("},
        // Unknown names.
        {"y", Options::PROGRAM, "Unhandled token: y"},
        {"foo(1)", Options::PROGRAM, "Unhandled token: foo"},
        {"a%b", Options::PROGRAM, "Unhandled token: %"},
        // Too few operands, or values left over.
        {"2+", Options::PROGRAM, "Failed to evaluate expression: 2+"},
        {"min(1)", Options::PROGRAM, "Failed to evaluate expression: min(1)"},
        {"-", Options::PROGRAM, "Failed to evaluate expression: -"},
        {"1,2", Options::PROGRAM, "Failed to evaluate expression: 1,2"},
        {"", Options::PROGRAM, "Failed to evaluate expression: "},
        {"sin", Options::PROGRAM, "Failed to evaluate expression: sin"},
    };
    const Handler handler(Variables);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.message, ErrorOf([&] { SimpleMathExpression::Evaluate(c.text, c.options, handler); }));
    }
}

TEST(SimpleMathExpression, TryEvaluateReportsMissingOperandsWithoutThrowing) {
    float result = -1.0f;
    const SimpleMathExpression incomplete("2+", Options::PROGRAM);
    EXPECT_FALSE(incomplete.TryEvaluate(nullptr, result));
    // A failed evaluation overwrites the result with 0, so the caller's earlier value is lost.
    EXPECT_EQ(0.0f, result);
    // A text that does not parse raises the parse error even from the static TryEvaluate.
    EXPECT_EQ("Failed to parse expression: 1+*2",
              ErrorOf([&] { SimpleMathExpression::TryEvaluate("1+*2", Options::PROGRAM, nullptr, result); }));
}

TEST(SimpleMathExpression, UnhandledNamesAndForeignVariablesThrow) {
    const SimpleMathExpression expression("a+q", Options::PROGRAM);
    float result = 0.0f;
    // Tokens are evaluated from left to right. The handler knows a and stops at q, while without a
    // handler a is already the first unknown.
    EXPECT_EQ("Unhandled token: q", ErrorOf([&] { expression.TryEvaluate(Handler(Variables), result); }));
    EXPECT_EQ("Unhandled token: a", ErrorOf([&] { expression.TryEvaluate(nullptr, result); }));
    EXPECT_EQ("Unexpected variable: y", ErrorOf([] { SimpleMathExpression::EvaluateForX("y", 1.0f); }));
    // When evaluating for x, the leftover bracket reaches the code that answers variables, so it
    // is reported as an unexpected variable.
    EXPECT_EQ("Unexpected variable: (", ErrorOf([] { SimpleMathExpression::EvaluateForX("(x", 1.0f); }));
}

TEST(SimpleMathExpression, AHandlerThatPushesTooMuchFailsTheEvaluation) {
    // Pushes two values for one name. The number is not checked after the call but at the end of
    // the evaluation: v alone leaves two values and fails, while in v+ the operator adds them up
    // to 3.
    const Handler pushesTwo([](std::string_view, SimpleMathExpression::IValueStack& stack) {
        const float values[] = {1.0f, 2.0f};
        stack.PushValues(values);
        return true;
    });
    float result = -1.0f;
    EXPECT_FALSE(SimpleMathExpression("v", Options::PROGRAM).TryEvaluate(pushesTwo, result));
    EXPECT_FLOAT_EQ(3.0f, SimpleMathExpression("v+", Options::PROGRAM).Evaluate(pushesTwo));
}

// A callable handed over directly (not through a delegate) is called for the same names in the
// same order and gives the same result, also where a name's call and the operator after it are
// compiled into one step, and where the handler grows the stack beyond its inline storage.
TEST(SimpleMathExpression, ACallableHandlerMatchesTheDelegate) {
    struct Case {
        const char* text;
        float expected;
        const char* calls;
    };
    // a = 2, b = 3, c = 5; "many" pushes 40 ones and "sum" pops 40 values and pushes their sum.
    const Case cases[] = {
        {"a-b", -1.0f, "a b "},
        {"b/a", 1.5f, "b a "},
        {"a^b", 8.0f, "a b "},
        {"c-a*b+b", 2.0f, "c a b b "},
        {"avg(a,c)-b", 0.5f, "a c avg b "},
        {"sum(many)-a", 38.0f, "many sum a "},
        {"many-a", 0.0f, "many a "},  // 39 values left: fails
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string calls;
        auto handler = [&calls](std::string_view name, SimpleMathExpression::IValueStack& stack) {
            // Records the names in the order of the calls, separated by spaces, for comparison
            // with the calls column.
            calls += std::string(name) + " ";
            if (name == "many") {
                const std::vector<float> ones(40, 1.0f);
                stack.PushValues(ones);
                return true;
            }
            if (name == "sum") {
                float args[40];
                // Takes exactly the 40 values that many pushed, so sum(many)-a is 40 - 2 = 38.
                if (!stack.PopValues(40, args)) return false;
                float total = 0.0f;
                for (float v : args)
                    total += v;
                const float pushed[] = {total};
                stack.PushValues(pushed);
                return true;
            }
            return Variables(name, stack);
        };
        const SimpleMathExpression expression(c.text, Options::PROGRAM);
        float direct = -1.0f;
        // The lambda is passed as it is here and wrapped in the delegate type further down.
        const bool directOk = expression.TryEvaluate(handler, direct);
        EXPECT_EQ(c.calls, calls);
        // The lambda holds calls by reference, so the wrapped one appends to the same string.
        // Without clearing, the second run would show the names twice.
        calls.clear();
        float delegated = -1.0f;
        const bool delegatedOk = expression.TryEvaluate(Handler(handler), delegated);
        EXPECT_EQ(c.calls, calls);
        EXPECT_EQ(delegatedOk, directOk);
        // Both ways have to do the same arithmetic, so the results are compared exactly, also for
        // the text that fails.
        EXPECT_EQ(delegated, direct);
        // c.text is a plain character pointer; the string_view makes this a comparison of
        // contents.
        if (std::string_view(c.text) == "many-a") {
            EXPECT_FALSE(directOk);
        } else {
            EXPECT_TRUE(directOk);
            EXPECT_FLOAT_EQ(c.expected, direct);
        }
    }
}

TEST(SimpleMathExpression, OperatorLookups) {
    SimpleMathExpression expression("1", Options::PROGRAM);
    ASSERT_NE(nullptr, expression.FindOperator("^"));
    EXPECT_EQ(3, expression.FindOperator("^")->_prec);
    EXPECT_FALSE(expression.FindOperator("^")->_left);
    // Looking up the same operator twice gives the same pointer, so the entry is not built anew
    // for a call.
    EXPECT_EQ(expression.FindOperator("^"), expression.FindOperator("^"));
    EXPECT_EQ(nullptr, expression.FindOperator("%"));
    EXPECT_TRUE(expression.IsOperator("~"));
    EXPECT_FALSE(expression.IsOperator("("));
    // "~" is the symbol for negation, which is kept apart from the binary "-". Its 4 is above the
    // 3 of "^", which is why -a^2 is (-a)^2.
    EXPECT_EQ(4, expression.GetOperatorPrecedence("~"));
    EXPECT_EQ(1, expression.GetOperatorPrecedence("-"));
    EXPECT_TRUE(expression.IsOperatorLeftAssociative("/"));
    EXPECT_FALSE(expression.IsOperatorLeftAssociative("~"));
}

TEST(SimpleMathExpression, CompilesToReversePolishNotation) {
    // Writes the compiled tokens as one string and marks those that carry a number with "#", so
    // that a number can be told from a name or an operator.
    auto rpn = [](const char* text, Options options) {
        std::string out;
        const SimpleMathExpression expression(text, options);
        for (const auto& token : expression._pRpnTokens()) {
            out += token._str + (token._value ? "#" : "") + " ";
        }
        return out;
    };
    EXPECT_EQ("1# 2# 3# * + ", rpn("1+2*3", Options::PROGRAM));
    EXPECT_EQ("2# 3# 2# ^ ^ ", rpn("2^3^2", Options::PROGRAM));
    // The negation comes right after x and before the power, which shows the binding order
    // directly.
    EXPECT_EQ("x ~ 2# ^ ", rpn("-x^2", Options::PROGRAM));
    EXPECT_EQ("2# x * ", rpn("2x", Options::ALGEBRA));
    EXPECT_EQ("1# 2# max ", rpn("max(1,2", Options::PROGRAM));
    // The unclosed bracket ends up last. An unclosed call, as in the line before, is completed
    // instead.
    EXPECT_EQ("1# 2# + ( ", rpn("(1+2", Options::PROGRAM));
    // After an operator the minus belongs to the number, so no "~" is produced.
    EXPECT_EQ("2# -3# * ", rpn("2*-3", Options::PROGRAM));
}

TEST(SimpleMathExpressionValueStack, PopsDeepestFirstAndTakesNothingOnFailure) {
    SimpleMathExpression::ValueStack stack;
    const float values[] = {1.0f, 2.0f, 3.0f};
    stack.PushValues(values);
    float out[3] = {0.0f, 0.0f, 0.0f};
    // The three refusals are for more values than the stack holds, an output span too small for
    // the request, and a negative count.
    EXPECT_FALSE(stack.PopValues(4, out));
    EXPECT_FALSE(stack.PopValues(2, std::span<float>(out, 1)));
    EXPECT_FALSE(stack.PopValues(-1, out));
    EXPECT_EQ(3u, stack.Count());
    ASSERT_TRUE(stack.PopValues(2, out));
    // The values keep the order in which they were pushed, so a function finds its leftmost
    // argument first.
    EXPECT_EQ(2.0f, out[0]);
    EXPECT_EQ(3.0f, out[1]);
    EXPECT_EQ(1u, stack.Count());
    // Growing past the inline storage keeps the values in order.
    for (int i = 0; i < 100; ++i)
        stack.Push(static_cast<float>(i));
    // One value was left from before, and a hundred were added.
    EXPECT_EQ(101u, stack.Count());
    EXPECT_EQ(99.0f, stack.Pop());
    float rest[100];
    ASSERT_TRUE(stack.PopValues(100, rest));
    // The 1 pushed at the start is still at the bottom, followed by 0 to 98, since the 99 was
    // popped above.
    EXPECT_EQ(1.0f, rest[0]);
    EXPECT_EQ(98.0f, rest[99]);
}

// Hostile input: none of these may crash, overflow the stack or hang.
TEST(SimpleMathExpressionHostile, DeepNestingAndLongTexts) {
    // Nesting this deep would exhaust the call stack if the compiler or the evaluator used a
    // recursive call per bracket.
    const int depth = 200000;
    const std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_EQ(1.0f, SimpleMathExpression::Evaluate(nested, Options::PROGRAM, nullptr));

    EXPECT_EQ("Unhandled token: (", ErrorOf([&] {
                  SimpleMathExpression::Evaluate(std::string(depth, '(') + "1", Options::PROGRAM, nullptr);
              }));

    std::string calls;
    for (int i = 0; i < depth; ++i)
        calls += "abs(";
    // None of the calls is closed. They are still run at the end, and abs of -2 stays 2 through
    // the remaining levels.
    calls += "-2";
    EXPECT_EQ(2.0f, SimpleMathExpression::Evaluate(calls, Options::PROGRAM, nullptr));

    std::string sum = "1";
    for (int i = 1; i < 300000; ++i)
        sum += "+1";
    // The sum is exact because a float represents whole numbers up to 16777216 without gaps.
    EXPECT_EQ(300000.0f, SimpleMathExpression::Evaluate(sum, Options::PROGRAM, nullptr));

    // Since "^" groups to the right, no power can be worked out before the end of the text, so the
    // pending operators pile up to the full depth.
    std::string powers = "1";
    for (int i = 0; i < depth; ++i)
        powers += "^1";
    EXPECT_EQ(1.0f, SimpleMathExpression::Evaluate(powers, Options::PROGRAM, nullptr));

    // The last "-" belongs to the number -1, the others negate it.
    std::string negations(depth + 1, '-');
    negations += "1";
    // Of the 200001 signs, one belongs to the number and 200000 negate it. That is an even count,
    // so they cancel out and leave -1.
    EXPECT_EQ(-1.0f, SimpleMathExpression::Evaluate(negations, Options::PROGRAM, nullptr));

    const std::string longName(1000000, 'q');
    // The name is reported in full, so the message grows with the input.
    EXPECT_EQ("Unhandled token: " + longName,
              ErrorOf([&] { SimpleMathExpression::Evaluate(longName, Options::PROGRAM, nullptr); }));

    const std::string spaces = "1" + std::string(1000000, ' ') + "+2";
    // The million spaces are removed before reading and the rest is 1+2.
    EXPECT_EQ(3.0f, SimpleMathExpression::Evaluate(spaces, Options::PROGRAM, nullptr));

    const std::string digits(100000, '7');
    EXPECT_EQ(std::numeric_limits<float>::infinity(),
              SimpleMathExpression::Evaluate(digits, Options::PROGRAM, nullptr));
}

TEST(SimpleMathExpressionHostile, RandomTextEitherEvaluatesOrFailsCleanly) {
    // Mixes valid syntax with "%", an underscore and a tab, so that many texts fail at different
    // stages.
    const std::string alphabet = "0123456789.+-*/^%(),xyab_ \t";
    // The fixed seed repeats the same texts from run to run. Another standard library may give
    // different ones, because the standard does not fix how the distributions map the generator's
    // numbers.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    // Answers whatever name it is given with 1, so that evaluation goes on past unknown names and
    // reaches the operators and the final check of the stack.
    const Handler anyName([](std::string_view, SimpleMathExpression::IValueStack& stack) {
        const float one[] = {1.0f};
        stack.PushValues(one);
        return true;
    });
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        // The length can be 0, so the empty text may come up too.
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        for (Options options : {Options::PROGRAM, Options::ALGEBRA}) {
            // The result is not checked, because a random text has no known value. A
            // MathExpressionError is an accepted outcome, while an exception of an unrelated type
            // would leave the loop and fail the test.
            try {
                float result = 0.0f;
                SimpleMathExpression::TryEvaluate(text, options, anyName, result);
            } catch (const MathExpressionError&) {
            }
        }
    }
}

}  // namespace
