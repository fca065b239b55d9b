// Every way a run ends early. One reporter, end_run, writes each message and
// exits; the others are its forms. Repeated instance names are found only
// once the netlist is read (instance_names.h), so a message that ends the
// read early would hide a repeat that came before it: end_run first reports
// such a repeat, at its own line, in the message's place.
#pragma once
#include <cstdio>

// Input line of the token being read: the scanner advances it, the run
// sequence and the self-test set it to 1 before each read, the reporters
// print it.
extern int line_no;

// Writes the formatted message on `stream` and exits with `status`, unless
// a repeated instance name came first (see above).
[[noreturn, gnu::format(printf, 3, 4)]] void end_run(std::FILE* stream, int status,
                                                     const char* format, ...);
// "Error: " and the message on stderr; status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void uti_error(const char* format, ...);
// "Line: <line_no> error: " and the message on stderr; status 1.
[[noreturn, gnu::format(printf, 1, 2)]] void uti_error_at(const char* format, ...);
// "Error: out of dynamic memory" on stderr; status 2. Allocates nothing.
[[noreturn]] void out_of_memory();
// From here on a failed operator new ends the run through out_of_memory.
void end_run_on_exhausted_memory();
// Ends the run at the first repeated instance name of the netlist read so
// far, if it has one; the end of a read calls it.
void check_instance_names();
