// Stands for the optimiser between two evaluations: allocates MEGABYTES
// (default 300) in blocks of 4 MiB, writes to every page of them, and frees
// them all.
//   bench_churn [MEGABYTES]
// bench/run runs it before each timed run, so that the run starts after
// another program's allocations, as it does in an optimisation loop, and not
// right after its own previous run, whose freed memory the kernel still has
// at hand (huge pages among it).
#include <unistd.h>

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t default_megabytes = 300;
constexpr std::size_t largest_megabytes = std::size_t{1} << 20;  // a tebibyte
constexpr std::size_t block_bytes = std::size_t{4} << 20;

// MEGABYTES as a count; false when it is not one.
bool parse_megabytes(const char* text, std::size_t& megabytes)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, megabytes);
    return error == std::errc() && stop == end && megabytes <= largest_megabytes;
}

// Allocates `megabytes` into `blocks`, writing one byte of each page; false
// when memory ran out (`blocks` then holds what was allocated).
bool allocate_and_touch(std::size_t megabytes, std::vector<char*>& blocks)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t bytes = 0; bytes < megabytes << 20; bytes += block_bytes) {
        char* block = static_cast<char*>(std::malloc(block_bytes));
        if (!block)
            return false;
        blocks.push_back(block);
        // Volatile: the writes must happen although nothing reads them.
        volatile char* pages = block;
        for (std::size_t at = 0; at < block_bytes; at += page)
            pages[at] = 1;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t megabytes = default_megabytes;
    if (argc > 2 || (argc == 2 && !parse_megabytes(argv[1], megabytes))) {
        std::fprintf(stderr, "usage: bench_churn [MEGABYTES]\n");
        return 2;
    }
    std::vector<char*> blocks;
    const bool allocated = allocate_and_touch(megabytes, blocks);
    for (char* block : blocks)
        std::free(block);
    if (!allocated) {
        std::fprintf(stderr, "bench_churn: out of memory after %zu MB\n",
                     blocks.size() * (block_bytes >> 20));
        return 1;
    }
    return 0;
}
