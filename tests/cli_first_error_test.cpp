// The first error of a long netlist: a repeated instance name, a net driven
// twice and a net driven by a primary input, each paired with every other
// fault a run can meet, in both orders, the two hundreds of thousands of
// statements apart. The fault whose statement comes first is the one
// reported, as when every statement is checked as it is read.
#include "cli_support.h"

#include <string>
#include <vector>

namespace {

// Where a fault's message goes.
constexpr int builder = 0;  // "Line: N error: " and the message, stderr
constexpr int reader = 1;   // the message, then "Line: N", stdout
constexpr int whole = 2;    // the message alone, stderr

struct FAULT {
    const char* name;
    // Two lines: the report names the second, where the parser stands when
    // the fault is found, and never the first, where the statement begins.
    const char* statement;
    const char* message;
    int channel = builder;
    int status = 1;
    bool after_read = false;  // found once the netlist is read: never before another fault
    const char* setup = "";
    std::size_t depth = 0;  // parentheses around the statement's first net
};

// Over ten times what a run needs to start and to report an error, and about
// a tenth of what the filler's statements take.
const char* const memory_limit = "ulimit -v 20000 &&";

// A net nested past the parse stack's 5,000,000 entries.
constexpr std::size_t past_the_stack = 5000001;

std::string line_of(const FAULT& fault)
{
    std::string line = fault.statement;
    if (fault.depth) {
        const std::size_t net = line.find('(') + 1;
        line.insert(line.find(',', net), fault.depth, ')');
        line.insert(net, fault.depth, '(');
    }
    return line;
}

// Each makes its fault against the prelude: g1 is named there, d1 drives w
// there, and a is a primary input.
const std::vector<FAULT>& subjects()
{
    static const std::vector<FAULT> faults = {
        {"repeated_name", "INV g1\n(r1, r2);", "gate name 'g1' is already exists\n"},
        {"driven_by_named", "INV d2 (.A(a),\n.Y(w));", "Net 'w' is already driven by gate 'd1'\n"},
        {"driven_by_ordered", "INV d3 (a,\nw);", "Net 'w' is already drived by gate 'd1'\n"},
        {"driven_input", "INV p1 (r1,\na);", "Net 'a' is driven by primary-input\n"},
    };
    return faults;
}

const std::vector<FAULT>& others()
{
    static const std::vector<FAULT> faults = {
        {"unknown_cell", "NOPE c1\n(a, x1);", "cell type 'NOPE' not found in lib\n"},
        {"port_count", "INV c2 (a, x2,\nx3);", "cell type 'INV' needs 2 ports\n"},
        {"unknown_pin", "INV c3 (.A(a),\n.Q(x4));", "Pin name 'Q' not found\n"},
        {"pin_b", "INV c4 (.A(a), .B(a),\n.Y(x5));", "'INV' gate doesn't have pin 'B'\n"},
        {"mixed_connections", "INV c5 (.A(a),\nx6);",
         "Port connections cannot be mixed ordered and named\n"},
        {"port_twice", "INV c6 (.A(a),\n.A(x7));", "Port 'A' specified more than once\n"},
        {"syntax_error", "INV c7\n();", "syntax error\n", reader},
        {"unexpected_character", "INV c8 (a,\n-x8);", "unexpected character:\n", reader},
        // The gate's output feeds its own input.
        {"loop", "INV c9\n(x9, x9);", "Error: Netlist contains self-loop\n", whole, 1, true},
        // The filler exhausts the memory: the statement's two lines stay empty.
        {"memory", "\n", "Error: out of dynamic memory\n", whole, 2, false, memory_limit},
        {"stack_overflow", "INV s1\n(a, x10);", "yacc stack overflow\n", reader, 1, false, "",
         past_the_stack},
    };
    return faults;
}

// The parse stack's growth runs out of memory long before its ceiling; the
// filler would run out first, so the two faults stand side by side.
const FAULT& stack_memory()
{
    static const FAULT fault{"stack_memory", "INV s1\n(a, x10);", "Error: out of dynamic memory\n",
                             whole, 2, false, memory_limit, past_the_stack};
    return fault;
}

// The first fault's statement begins after the module's three lines, g1 and d1.
constexpr int first_line = 6;
constexpr int filler = 300000;

struct FIRST_ERROR_CASE {
    std::string name;
    const FAULT* first;
    const FAULT* second;  // null for none
    int filler;
};

// The setup of the pair's run: a memory limit of either fault's.
const char* setup_of(const FIRST_ERROR_CASE& c)
{
    return *c.first->setup || !c.second ? c.first->setup : c.second->setup;
}

void PrintTo(const FIRST_ERROR_CASE& c, std::ostream* os)
{
    *os << c.name;
    if (const char* why = skip_reason(setup_of(c)))
        *os << ", skipped: " << why;
}

// The two faults with a chain of inverters between them.
std::string netlist(const FIRST_ERROR_CASE& c)
{
    std::string body = "INV g1 (a, r1);\nINV d1 (a, w);\n" + line_of(*c.first) + "\n";
    for (int i = 1; i <= c.filler; ++i) {
        const std::string in = std::to_string(i - 1);
        const std::string out = std::to_string(i);
        body += "INV u" + out + " (n" + in + ", n" + out + ");\n";
    }
    if (c.second)
        body += line_of(*c.second) + "\n";
    return design("top", body);
}

// The run of a pair: the first fault's report, unless only the loop check
// after the read would find it.
CLI_CASE first_error_run(const FIRST_ERROR_CASE& c)
{
    const bool first_wins = !c.first->after_read || !c.second;
    const FAULT& shown = first_wins ? *c.first : *c.second;
    const int second_line = first_line + 2 + c.filler;
    const std::string line = std::to_string((first_wins ? first_line : second_line) + 1);
    std::string out;
    std::string err;
    if (shown.channel == builder)
        err = "Line: " + line + " error: " + shown.message;
    else if (shown.channel == reader)
        out = shown.message + ("Line: " + line + "\n");
    else
        err = shown.message;
    return CLI_CASE{c.name.c_str(), EVAL_FULL, files, cells, netlist(c), shown.status, out, err,
                    "(none)", setup_of(c)};
}

FIRST_ERROR_CASE in_order(const FAULT& first, const FAULT& second, int statements = filler)
{
    return {std::string(first.name) + "_then_" + second.name, &first, &second, statements};
}

std::vector<FIRST_ERROR_CASE> pairs()
{
    std::vector<FIRST_ERROR_CASE> rows;
    for (const FAULT& subject : subjects()) {
        for (const FAULT& other : subjects())
            if (&other != &subject)
                rows.push_back(in_order(subject, other));
        for (const FAULT& other : others()) {
            rows.push_back(in_order(subject, other));
            rows.push_back(in_order(other, subject));
        }
        rows.push_back(in_order(subject, stack_memory(), 0));
        rows.push_back(in_order(stack_memory(), subject, 0));
    }
    // The loop alone, to show that its statement makes one.
    for (const FAULT& other : others())
        if (other.after_read)
            rows.push_back({std::string(other.name) + "_alone", &other, nullptr, filler});
    return rows;
}

class cli_first_error : public scratch_test,
                        public testing::WithParamInterface<FIRST_ERROR_CASE> {};

TEST_P(cli_first_error, reports_the_first)
{
    run_cli_case(first_error_run(GetParam()), scratch);
}

INSTANTIATE_TEST_SUITE_P(long_netlist, cli_first_error, testing::ValuesIn(pairs()),
                         [](const auto& info) { return info.param.name; });

} // namespace
