// Net name order: a radix sort on the names' first eight bytes, then a
// comparison sort within each run that shares them.
#include "net_order.h"

#include "radix_sort.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

// A net's position with the first eight bytes of its name packed
// big-endian: comparing prefixes orders names byte-wise as far as those
// bytes go.
struct KEYED_NET {
    std::uint64_t prefix;
    std::uint32_t position;
};

} // namespace

void sort_by_net_name(std::vector<std::uint32_t>& positions)
{
    std::vector<KEYED_NET> keyed;
    keyed.reserve(positions.size());
    for (const std::uint32_t position : positions) {
        std::uint64_t prefix = 0;
        const std::string& name = nets.by_position[position]->name;
        for (std::size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
        keyed.push_back({prefix, position});
    }
    radix_sort(std::span(keyed), [](const KEYED_NET& entry) { return entry.prefix; });
    // Names that share their first eight bytes are ordered by the rest.
    for (auto run = keyed.begin(); run != keyed.end();) {
        const auto run_end = std::find_if(run, keyed.end(), [&run](const KEYED_NET& entry) {
            return entry.prefix != run->prefix;
        });
        if (run_end - run > 1)
            std::sort(run, run_end, [](const KEYED_NET& a, const KEYED_NET& b) {
                return nets.by_position[a.position]->name < nets.by_position[b.position]->name;
            });
        run = run_end;
    }
    for (std::size_t i = 0; i < keyed.size(); ++i)
        positions[i] = keyed[i].position;
}

std::vector<NET*> net_order()
{
    std::vector<std::uint32_t> positions(nets.size());
    for (std::uint32_t i = 0; i < positions.size(); ++i)
        positions[i] = i;
    sort_by_net_name(positions);
    std::vector<NET*> sorted;
    sorted.reserve(positions.size());
    for (const std::uint32_t position : positions)
        sorted.push_back(nets.by_position[position]);
    return sorted;
}
