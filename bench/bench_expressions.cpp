// Our expression evaluator against muparser on the same expressions with variables: parse plus one
// evaluation, and evaluation of an already parsed expression. Prints the two ratios (ours / theirs).

#include <benchmark/benchmark.h>

#include <muParser.h>
#include "bench/support/RatioReporter.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/util/SimpleMathExpression.h"

namespace {

using VelmEngine::SimpleMathExpression;

// Texts that both evaluators read the same way: no negation, no chained "^".
const std::vector<std::string> kExpressions = {
    "a*b+c",
    "(a+b)*(c-a)/2",
    "a^2+b^2-2*a*b*cos(c)",
    "sqrt(a*a+b*b)",
    "sin(a)*cos(b)+tan(c/4)",
    "max(a,b)-min(b,c)",
    "a+b*c-a/b+c*a-b",
    "(a+1)*(b+2)*(c+3)/(a+b+c)",
    "abs(a-b*c)+atan(a/c)",
    "2^a+b^0.5*c",
};

// All three values are exact in binary, so the float copies here and the double copies below hold
// the same numbers.
struct Values {
    float a = 1.25f;
    float b = 2.5f;
    float c = 0.75f;
};
Values gValues;
// muParser works on doubles, so it gets its own variables. They are copied once at start-up: a
// later change to gValues would not reach them, and gValues must stay declared above them.
double gA = gValues.a;
double gB = gValues.b;
double gC = gValues.c;

// The handler a caller would write: a lambda that answers the three variables.
const auto kReadVariable = [](std::string_view name, SimpleMathExpression::IValueStack& stack) {
    // Variable names are one letter long. The test also keeps name[0] from being read on an empty
    // name.
    if (name.size() != 1) return false;
    float value = 0.0f;
    switch (name[0]) {
        case 'a':
            value = gValues.a;
            break;
        case 'b':
            value = gValues.b;
            break;
        case 'c':
            value = gValues.c;
            break;
        default:
            return false;
    }
    const float pushed[] = {value};
    stack.PushValues(pushed);
    return true;
};

// Built once, on the first call. ResultsAgree makes that call before the benchmarks start, so
// building the delegate is not part of any timing.
const SimpleMathExpression::DNamedTokenHandler& Handler() {
    static const SimpleMathExpression::DNamedTokenHandler handler(kReadVariable);
    return handler;
}

// The parser keeps these addresses and reads the variables at each evaluation, so they have to
// outlive it; being globals, they do.
void DefineVariables(mu::Parser& parser) {
    parser.DefineVar("a", &gA);
    parser.DefineVar("b", &gB);
    parser.DefineVar("c", &gC);
}

void BM_ParseEval_Ours(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : kExpressions) {
            // Constructed anew for each text, which puts parsing, and the destruction of the
            // expression, inside the timing.
            const SimpleMathExpression expression(text, SimpleMathParser::EParseOptions::PROGRAM);
            float result = 0.0f;
            expression.TryEvaluate(Handler(), result);
            benchmark::DoNotOptimize(result);
        }
    }
}

void BM_ParseEval_MuParser(benchmark::State& state) {
    mu::Parser parser;
    DefineVariables(parser);
    for (auto _ : state) {
        for (const std::string& text : kExpressions) {
            // The parser and its variables are reused, but setting a text drops the previous
            // compiled form, so the Eval that follows has to parse again.
            parser.SetExpr(text);
            double result = parser.Eval();
            benchmark::DoNotOptimize(result);
        }
    }
}

// Parses everything before the timed loop, leaving only evaluation to be measured.
void BM_Eval_Ours(benchmark::State& state) {
    std::vector<SimpleMathExpression> expressions;
    for (const std::string& text : kExpressions)
        expressions.emplace_back(text, SimpleMathParser::EParseOptions::PROGRAM);
    for (auto _ : state) {
        for (const SimpleMathExpression& expression : expressions) {
            float result = 0.0f;
            // The lambda is passed directly here; that is the only difference from the delegate
            // variant below.
            expression.TryEvaluate(kReadVariable, result);
            benchmark::DoNotOptimize(result);
        }
    }
}

// The same evaluation with the handler held in a delegate, as code that stores it would call it.
void BM_Eval_Ours_Delegate(benchmark::State& state) {
    std::vector<SimpleMathExpression> expressions;
    for (const std::string& text : kExpressions)
        expressions.emplace_back(text, SimpleMathParser::EParseOptions::PROGRAM);
    for (auto _ : state) {
        for (const SimpleMathExpression& expression : expressions) {
            float result = 0.0f;
            expression.TryEvaluate(Handler(), result);
            benchmark::DoNotOptimize(result);
        }
    }
}

void BM_Eval_MuParser(benchmark::State& state) {
    // A parser holds one expression at a time, so keeping all of them compiled takes one parser
    // for each.
    std::vector<std::unique_ptr<mu::Parser>> parsers;
    for (const std::string& text : kExpressions) {
        auto parser = std::make_unique<mu::Parser>();
        DefineVariables(*parser);
        parser->SetExpr(text);
        parser->Eval();  // the first evaluation compiles the bytecode
        parsers.push_back(std::move(parser));
    }
    for (auto _ : state) {
        for (const auto& parser : parsers) {
            double result = parser->Eval();
            benchmark::DoNotOptimize(result);
        }
    }
}

BENCHMARK(BM_ParseEval_Ours);
BENCHMARK(BM_ParseEval_MuParser);
BENCHMARK(BM_Eval_Ours);
BENCHMARK(BM_Eval_Ours_Delegate);
BENCHMARK(BM_Eval_MuParser);

// Both sides must compute the same numbers, or the comparison means nothing.
bool ResultsAgree() {
    // Carries on after a mismatch, so one run lists all the expressions that differ.
    bool agree = true;
    for (const std::string& text : kExpressions) {
        const float ours =
            SimpleMathExpression(text, SimpleMathParser::EParseOptions::PROGRAM).Evaluate(Handler());
        mu::Parser parser;
        DefineVariables(parser);
        parser.SetExpr(text);
        const double theirs = parser.Eval();
        // The tolerance is relative for results above 1 in size and a flat 1e-4 below that. For
        // "a*b+c" the result is 1.25 * 2.5 + 0.75 = 3.875, which allows a difference of 0.0003875.
        if (std::fabs(ours - theirs) > 1e-4 * std::fmax(1.0, std::fabs(theirs))) {
            std::fprintf(stderr, "mismatch on %s: %g vs %g\n", text.c_str(), static_cast<double>(ours),
                         theirs);
            agree = false;
        }
    }
    return agree;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before any measuring, so a disagreement ends the program with 1 and prints no ratios.
    if (!ResultsAgree()) return 1;
    // Each entry gives the ratio's name, then our benchmark, then the one it is divided by. These
    // strings must match the registered function names. BM_Eval_MuParser is the divisor twice, so
    // five benchmarks yield three ratios, all taken from processor time.
    return velm::bench::RunComparisons(
        argc, argv, 0,
        {{"expr_parse_eval_vs_muparser", "BM_ParseEval_Ours", "BM_ParseEval_MuParser"},
         {"expr_eval_vs_muparser", "BM_Eval_Ours", "BM_Eval_MuParser"},
         {"expr_eval_delegate_vs_muparser", "BM_Eval_Ours_Delegate", "BM_Eval_MuParser"}},
        &velm::bench::RatioReporter::FastestCpu);
}
