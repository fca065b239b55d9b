// Repeated instance names: collected in statement order, then sorted in
// place by a key that equal names share.
#include "instance_names.h"

#include "name_index.h"
#include "radix_sort.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace {

struct NAMED_INSTANCE {
    std::uint32_t key;
    int line;
    const std::string* name;  // the gate's; null while the gate is made
};

// Every named instance, in statement order.
std::vector<NAMED_INSTANCE> named;
// The name of the last instance while its gate is made.
std::string_view being_made;
// The check's working space: per named instance, its key in the high word
// and its place in `named` in the low one. Its room is always reserved
// before `named` grows, so the check never allocates.
std::vector<std::uint64_t> by_key;
std::size_t checked = 0;  // names that the last check looked at

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();

// Equal for equal names; from the name index's look-up key, which a name
// costs anyway.
std::uint32_t key_of(std::string_view name)
{
    const NAME_SLOT slot = index_key(name);
    const std::uint64_t mixed = (slot.head ^ (std::uint64_t{slot.tag} << 32 | slot.tag)) *
                                0x9e3779b97f4a7c15ull;
    return static_cast<std::uint32_t>(mixed >> 32);
}

std::uint32_t key_part(std::uint64_t item)
{
    return static_cast<std::uint32_t>(item >> 32);
}

std::uint32_t place_part(std::uint64_t item)
{
    return static_cast<std::uint32_t>(item);
}

std::string_view name_at(std::uint64_t item)
{
    const std::string* name = named[place_part(item)].name;
    return name ? std::string_view(*name) : being_made;
}

// The place in `named` of the first instance whose name an earlier one has
// within `run` (items of one key), or none. The run is sorted by name, and
// by place among equal names: the second of each name is its first repeat.
std::uint32_t first_repeat_in(std::uint64_t* run, std::size_t count)
{
    std::sort(run, run + count, [](std::uint64_t a, std::uint64_t b) {
        const int order = name_at(a).compare(name_at(b));
        return order != 0 ? order < 0 : place_part(a) < place_part(b);
    });
    std::uint32_t first = none;
    for (std::size_t i = 1; i < count; ++i)
        if (name_at(run[i - 1]) == name_at(run[i]))
            first = std::min(first, place_part(run[i]));
    return first;
}

} // namespace

void begin_instance_name(std::string_view name, int line)
{
    if (named.size() == named.capacity()) {
        const std::size_t room = std::max<std::size_t>(64, 2 * named.size());
        by_key.reserve(room);
        named.reserve(room);
    }
    being_made = name;
    named.push_back({key_of(name), line, nullptr});
}

void record_instance_name(const std::string& name)
{
    named.back().name = &name;
}

REPEATED_INSTANCE first_repeated_instance()
{
    if (checked == named.size())
        return {};
    checked = named.size();
    by_key.clear();
    for (std::uint32_t place = 0; place < named.size(); ++place)
        by_key.push_back(std::uint64_t{named[place].key} << 32 | place);
    radix_sort(std::span(by_key), [](std::uint64_t item) { return item; });
    std::uint32_t first = none;
    for (std::size_t at = 0; at < by_key.size();) {
        std::size_t end = at + 1;
        while (end < by_key.size() && key_part(by_key[end]) == key_part(by_key[at]))
            ++end;
        if (end - at > 1)
            first = std::min(first, first_repeat_in(&by_key[at], end - at));
        at = end;
    }
    if (first == none)
        return {};
    return {true, name_at(std::uint64_t{first}), named[first].line};
}

void forget_instance_names()
{
    std::vector<NAMED_INSTANCE>().swap(named);
    std::vector<std::uint64_t>().swap(by_key);
    checked = 0;
}
