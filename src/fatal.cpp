// Every way a run ends early, through one reporter.
#include "fatal.h"

#include "instance_names.h"

#include <cstdarg>
#include <cstdlib>
#include <new>

int line_no = 1;

namespace {

// Set once the reporter runs, so that a fault inside it cannot send it
// round again.
bool reporting = false;

// A repeated instance name that came before the message due ends the run
// in its place, at the repeat's own line.
void end_run_at_repeat()
{
    const REPEATED_INSTANCE repeat = first_repeated_instance();
    if (!repeat.found)
        return;
    line_no = repeat.line;
    uti_error_at("gate name '%.*s' is already exists\n", static_cast<int>(repeat.name.size()),
                 repeat.name.data());
}

// The one reporter: `prefix`, then the message, on `stream`; exit status
// `status`. Through exit, so that what stdout still buffers is written.
[[noreturn]] void report(std::FILE* stream, int status, const char* prefix, const char* format,
                         va_list args)
{
    if (!reporting) {
        reporting = true;
        end_run_at_repeat();
    }
    std::fputs(prefix, stream);
    std::vfprintf(stream, format, args);
    std::exit(status);
}

} // namespace

void end_run(std::FILE* stream, int status, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    report(stream, status, "", format, args);
}

void uti_error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    report(stderr, 1, "Error: ", format, args);
}

void uti_error_at(const char* format, ...)
{
    char prefix[48];
    std::snprintf(prefix, sizeof prefix, "Line: %d error: ", line_no);
    va_list args;
    va_start(args, format);
    report(stderr, 1, prefix, format, args);
}

void out_of_memory()
{
    end_run(stderr, 2, "Error: out of dynamic memory\n");
}

void end_run_on_exhausted_memory()
{
    std::set_new_handler(out_of_memory);
}

void check_instance_names()
{
    end_run_at_repeat();
}
