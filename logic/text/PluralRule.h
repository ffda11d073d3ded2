#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavimor {

// Which of a language's plural forms a count takes, by the rule its translation file states
// in the header's Plural-Forms ("nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : ...;").
//
// The rule is gettext's C expression in n: unsigned integers, n, the operators ?: || && == !=
// < > <= >= + - * / % ! and parentheses, with C's precedence. A value that is not such a
// rule (a syntax error, a tree of operators deeper than kMaxDepth, longer than kMaxLength,
// no or too many forms) is refused as a whole; a division by zero gives 0, and a form number beyond
// the last gives the first, as gettext does. Reading and evaluating never loop or recurse
// beyond those bounds, whatever the file holds.
class PluralRule {
public:
    static constexpr std::size_t kMaxLength = 1000;  // characters of the expression
    static constexpr int kMaxDepth = 64;             // levels of operators
    static constexpr std::size_t kMaxForms = 16;

    // English's rule, also gettext's for a file without one: "nplurals=2; plural=(n != 1);".
    PluralRule();

    // The rule of a Plural-Forms value; none when it cannot be read.
    static std::optional<PluralRule> parse(std::string_view pluralForms);

    std::size_t forms() const { return forms_; }

    // The form `count` takes: 0 ... forms() - 1.
    std::size_t formFor(unsigned long long count) const;

private:
    enum class Op {
        Number,
        N,
        Not,
        Multiply,
        Divide,
        Modulo,
        Add,
        Subtract,
        Less,
        Greater,
        LessOrEqual,
        GreaterOrEqual,
        Equal,
        NotEqual,
        And,
        Or,
        Choose,  // a ? b : c
    };
    struct Node {
        Op op = Op::Number;
        unsigned long long value = 0;  // of a Number
        int a = -1, b = -1, c = -1;    // operands, as indices into nodes_
        int height = 1;                // the longest way down to a leaf, in nodes
    };
    class Parser;

    unsigned long long evaluate(int node, unsigned long long n) const;

    std::vector<Node> nodes_;
    int root_ = -1;
    std::size_t forms_ = 2;
};

}  // namespace tavimor
