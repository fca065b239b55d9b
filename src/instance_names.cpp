// Repeated instance names: collected in statement order, then sorted in
// place by a key that equal names share.
#include "instance_names.h"

#include "name_index.h"
#include "radix_sort.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

struct NAMED_INSTANCE {
    const std::string* name;  // the gate's
    int line;
};

// Every named instance, in statement order.
std::vector<NAMED_INSTANCE> named;
// Per named instance, its key in the high word and its place in `named` in
// the low one; sorted when checked. It grows with `named`, and both grow
// before either takes a name: memory that runs out while they grow leaves
// the two in step for the check.
std::vector<std::uint64_t> by_key;
std::size_t checked = 0;  // names that the last check looked at

// The statement begun and not yet recorded.
struct PENDING {
    std::string_view name;
    std::uint32_t key = 0;
    int line = 0;
    bool begun = false;
};
PENDING pending;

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

const std::string& name_at(std::uint64_t item)
{
    return *named[place_part(item)].name;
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
    std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 1; i < count; ++i)
        if (name_at(run[i - 1]) == name_at(run[i]))
            first = std::min(first, place_part(run[i]));
    return first;
}

// Whether a recorded name equals `name`, of key `key`; `by_key` is sorted.
bool is_recorded(std::string_view name, std::uint32_t key)
{
    auto at = std::lower_bound(by_key.begin(), by_key.end(), std::uint64_t{key} << 32);
    for (; at != by_key.end() && key_part(*at) == key; ++at)
        if (name_at(*at) == name)
            return true;
    return false;
}

} // namespace

void begin_instance_name(std::string_view name, int line)
{
    pending = {name, key_of(name), line, true};
}

void record_instance_name(const std::string& name)
{
    if (named.size() == named.capacity()) {
        named.reserve(std::max<std::size_t>(64, 2 * named.size()));
        by_key.reserve(named.capacity());
    }
    by_key.push_back(std::uint64_t{pending.key} << 32 | named.size());
    named.push_back({&name, pending.line});
    pending = {};
}

REPEATED_INSTANCE first_repeated_instance()
{
    const PENDING last = std::exchange(pending, PENDING{});
    if (checked == by_key.size() && !last.begun)
        return {};
    checked = by_key.size();
    radix_sort(std::span(by_key), [](std::uint64_t item) { return item; });
    std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t at = 0; at < by_key.size();) {
        std::size_t end = at + 1;
        while (end < by_key.size() && key_part(by_key[end]) == key_part(by_key[at]))
            ++end;
        if (end - at > 1)
            first = std::min(first, first_repeat_in(&by_key[at], end - at));
        at = end;
    }
    if (first != std::numeric_limits<std::uint32_t>::max())
        return {true, *named[first].name, named[first].line};
    // The pending statement comes after every recorded one.
    if (last.begun && is_recorded(last.name, last.key))
        return {true, last.name, last.line};
    return {};
}

void forget_instance_names()
{
    std::vector<NAMED_INSTANCE>().swap(named);
    std::vector<std::uint64_t>().swap(by_key);
    checked = 0;
    pending = {};
}
