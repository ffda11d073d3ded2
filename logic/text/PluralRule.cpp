/*
 * Parses a Plural-Forms value into a vector of nodes and evaluates that tree for a count. parse()
 * picks out the nplurals and plural fields, checks the form count and hands the expression to
 * Parser, which appends each node after its operands, so operand indices are lower than their
 * parent's and root_ is the last node made. Any parse failure sets failed_, after which every step
 * returns -1 and parse() gives no rule.
 */
#include "text/PluralRule.h"

#include <algorithm>
#include <limits>

namespace tavimor {

// A recursive descent over C's precedence levels, lowest first; every level that may nest
// counts against kMaxDepth, so the recursion is bounded by it.
class PluralRule::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : text_(text), nodes_(nodes) {}

    // The whole text as one expression; -1 when it is not one.
    int whole() {
        const int root = conditional();
        skipBlanks();
        // Text left over after a complete expression, as in "n 1", refuses the whole value.
        return failed_ || at_ != text_.size() ? -1 : root;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }

    // Takes `token` when it comes next (and, for "<" and ">", is not the start of "<=", ">=";
    // for "!", not of "!=").
    bool take(std::string_view token) {
        skipBlanks();
        if (text_.substr(at_, token.size()) != token) return false;
        // This keeps a one-character token from splitting a two-character operator: at "!= 1",
        // take("!") fails, so unary() never reads "!=" as a negation.
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        at_ += token.size();
        return true;
    }

    int fail() {
        failed_ = true;
        return -1;
    }

    // A node over operands already made; fails past kMaxLength nodes or kMaxDepth levels, so
    // that evaluating the rule recurses no deeper either.
    int make(Op op, int a = -1, int b = -1, int c = -1, unsigned long long value = 0) {
        if (failed_ || nodes_.size() >= kMaxLength) return fail();
        // A node's height is one more than its tallest operand's, and leaves get 1; with kMaxDepth
        // 64, n under 63 Nots reaches height 64 and is kept, while under 64 Nots it reaches 65 and
        // is refused.
        int height = 0;
        for (const int operand : {a, b, c}) {
            if (operand >= 0)
                height = std::max(height, nodes_[static_cast<std::size_t>(operand)].height);
        }
        if (height + 1 > kMaxDepth) return fail();
        nodes_.push_back(Node{op, value, a, b, c, height + 1});
        return static_cast<int>(nodes_.size() - 1);
    }

    // Counts the conditional() and unary() calls running at once, bounding the parser's own
    // recursion where no node grows, as in "((((n))))", whose parentheses nest calls yet leave a
    // tree of height 1.
    struct Deeper {
        explicit Deeper(Parser& p) : parser(p) { ++parser.depth_; }
        ~Deeper() { --parser.depth_; }
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        Parser& parser;
    };

    // Right-associative: both branches are conditional() again, so "a ? b : c ? d : e" reads as a
    // ? b : (c ? d : e); the condition is a logicalOr(), the next level down.
    int conditional() {
        const Deeper deeper(*this);
        if (depth_ > kMaxDepth) return fail();
        const int condition = logicalOr();
        if (failed_ || !take("?")) return condition;
        const int yes = conditional();
        if (failed_ || !take(":")) return fail();
        const int no = conditional();
        return make(Op::Choose, condition, yes, no);
    }

    // One left-associative level: operands of `next`, joined by the level's operators.
    template <typename Next, std::size_t Count>
    int level(Next next, const std::pair<std::string_view, Op> (&operators)[Count]) {
        // Folds to the left, so "n-1-1" becomes Subtract(Subtract(n, 1), 1); the first listed
        // operator that take() accepts wins, which is why relational() lists "<=" and ">=" before
        // "<" and ">".
        int left = (this->*next)();
        while (!failed_) {
            bool found = false;
            for (const auto& [token, op] : operators) {
                if (take(token)) {
                    left = make(op, left, (this->*next)());
                    found = true;
                    break;
                }
            }
            if (!found) break;
        }
        return left;
    }

    int logicalOr() {
        static constexpr std::pair<std::string_view, Op> ops[] = {{"||", Op::Or}};
        return level(&Parser::logicalAnd, ops);
    }
    int logicalAnd() {
        static constexpr std::pair<std::string_view, Op> ops[] = {{"&&", Op::And}};
        return level(&Parser::equality, ops);
    }
    int equality() {
        static constexpr std::pair<std::string_view, Op> ops[] = {{"==", Op::Equal},
                                                                  {"!=", Op::NotEqual}};
        return level(&Parser::relational, ops);
    }
    int relational() {
        static constexpr std::pair<std::string_view, Op> ops[] = {{"<=", Op::LessOrEqual},
                                                                  {">=", Op::GreaterOrEqual},
                                                                  {"<", Op::Less},
                                                                  {">", Op::Greater}};
        return level(&Parser::additive, ops);
    }
    int additive() {
        static constexpr std::pair<std::string_view, Op> ops[] = {{"+", Op::Add},
                                                                  {"-", Op::Subtract}};
        return level(&Parser::multiplicative, ops);
    }
    int multiplicative() {
        static constexpr std::pair<std::string_view, Op> ops[] = {
            {"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Modulo}};
        return level(&Parser::unary, ops);
    }

    // An operand is "!" before an operand, a parenthesised conditional, n, or a decimal number;
    // anything else fails, a leading "-" included, since minus is only binary here.
    int unary() {
        const Deeper deeper(*this);
        if (depth_ > kMaxDepth) return fail();
        if (take("!")) return make(Op::Not, unary());
        if (take("(")) {
            const int inner = conditional();
            return failed_ || !take(")") ? fail() : inner;
        }
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return make(Op::N);
        }
        if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9') return fail();
        unsigned long long value = 0;
        constexpr unsigned long long kMax = std::numeric_limits<unsigned long long>::max();
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            const auto digit = static_cast<unsigned long long>(text_[at_++] - '0');
            // Saturates rather than wraps: value * 10 + digit would exceed kMax exactly when value
            // > (kMax - digit) / 10, and then the number stays kMax.
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        }
        return make(Op::Number, -1, -1, -1, value);
    }

    std::string_view text_;
    std::vector<Node>& nodes_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

// Builds n != 1 by hand: node 0 is n, node 1 the number 1, node 2 NotEqual of nodes 0 and 1 with
// height 2, and root_ points at it.
PluralRule::PluralRule()
    : nodes_{Node{Op::N}, Node{Op::Number, 1}, Node{Op::NotEqual, 0, 0, 1, -1, 2}}, root_(2) {}

namespace {

// The value after `key` and '=' in a Plural-Forms value, up to ';' or its end; none when the
// key is not there.
std::optional<std::string_view> field(std::string_view text, std::string_view key) {
    // Tries each occurrence of key until one stands as a whole word and is followed, past blanks,
    // by '='; in "nplurals=2; plural=..." the search for "plural" skips the one inside "nplurals".
    for (std::size_t at = text.find(key); at != std::string_view::npos;
         at = text.find(key, at + 1)) {
        // A whole word: "plural" is not the end of "nplurals".
        if (at > 0) {
            const char before = text[at - 1];
            if ((before >= 'a' && before <= 'z') || (before >= 'A' && before <= 'Z') ||
                before == '_')
                continue;
        }
        std::size_t i = at + key.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size() || text[i] != '=') continue;
        ++i;
        const std::size_t end = text.find(';', i);
        return text.substr(i, end == std::string_view::npos ? text.size() - i : end - i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::parse(std::string_view pluralForms) {
    const std::optional<std::string_view> count = field(pluralForms, "nplurals");
    const std::optional<std::string_view> expression = field(pluralForms, "plural");
    if (!count || !expression || expression->size() > kMaxLength) return std::nullopt;
    // A number with blanks around it, 1 ... kMaxForms.
    std::size_t forms = 0;
    std::size_t i = count->find_first_not_of(" \t");
    // "nplurals= 3 " gives 3, since only blanks surround the digits; "17" stops at 17 > kMaxForms,
    // while an empty value (forms 0) and "3x" (text after the digits) are refused below.
    for (; i < count->size() && (*count)[i] >= '0' && (*count)[i] <= '9'; ++i) {
        forms = forms * 10 + static_cast<std::size_t>((*count)[i] - '0');
        if (forms > kMaxForms) return std::nullopt;
    }
    if (forms == 0 || count->find_first_not_of(" \t", i) != std::string_view::npos)
        return std::nullopt;
    PluralRule rule;
    // Drops the English nodes the default constructor made, so the parsed tree starts at index 0
    // and kMaxLength counts only its own nodes.
    rule.nodes_.clear();
    rule.forms_ = forms;
    Parser parser(*expression, rule.nodes_);
    rule.root_ = parser.whole();
    if (rule.root_ < 0) return std::nullopt;
    return rule;
}

std::size_t PluralRule::formFor(unsigned long long count) const {
    const unsigned long long form = evaluate(root_, count);
    // With nplurals=2, a rule that yields 5 gives form 0.
    return form < forms_ ? static_cast<std::size_t>(form) : 0;
}

unsigned long long PluralRule::evaluate(int index, unsigned long long n) const {
    // The recursion goes as deep as the rule's tree, which the parser bounded by kMaxDepth.
    const Node& node = nodes_[static_cast<std::size_t>(index)];
    // Operands are evaluated only when a case asks for them, so Choose evaluates just the branch
    // taken, and And and Or skip their second operand once the first decides.
    const auto a = [&] { return evaluate(node.a, n); };
    const auto b = [&] { return evaluate(node.b, n); };
    switch (node.op) {
        case Op::Number:
            return node.value;
        case Op::N:
            return n;
        case Op::Not:
            return a() == 0 ? 1 : 0;
        // Multiply, Add and Subtract wrap around as unsigned arithmetic does: n - 2 with n = 1
        // gives the largest value, not -1.
        case Op::Multiply:
            return a() * b();
        case Op::Divide: {
            const unsigned long long left = a(), right = b();
            return right == 0 ? 0 : left / right;
        }
        case Op::Modulo: {
            const unsigned long long left = a(), right = b();
            return right == 0 ? 0 : left % right;
        }
        case Op::Add:
            return a() + b();
        case Op::Subtract:
            return a() - b();
        case Op::Less:
            return a() < b() ? 1 : 0;
        case Op::Greater:
            return a() > b() ? 1 : 0;
        case Op::LessOrEqual:
            return a() <= b() ? 1 : 0;
        case Op::GreaterOrEqual:
            return a() >= b() ? 1 : 0;
        case Op::Equal:
            return a() == b() ? 1 : 0;
        case Op::NotEqual:
            return a() != b() ? 1 : 0;
        case Op::And:
            return a() != 0 && b() != 0 ? 1 : 0;
        case Op::Or:
            return a() != 0 || b() != 0 ? 1 : 0;
        case Op::Choose:
            return a() != 0 ? b() : evaluate(node.c, n);
    }
    return 0;
}

}  // namespace tavimor
