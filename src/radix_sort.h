// In-place radix sort, most significant byte first (American flag sort). It
// needs no working memory beyond two arrays of counters per byte on the
// stack, so that the instance-name check can sort when memory is exhausted;
// the nets' name order uses it as well. Not stable: items of equal keys come
// in no particular order.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace radix_sort_detail {

// Runs this short are sorted by comparison.
constexpr std::size_t short_run = 64;

// Sorts the items, whose keys agree above bit `shift` + 8, by their keys.
template <typename ITEM, typename KEY_OF>
void sort_from(ITEM* first, std::size_t count, const KEY_OF& key_of, int shift)
{
    if (count < short_run) {
        std::sort(first, first + count,
                  [&key_of](const ITEM& a, const ITEM& b) { return key_of(a) < key_of(b); });
        return;
    }
    const auto digit = [&key_of, &shift](const ITEM& item) {
        return static_cast<std::size_t>((key_of(item) >> shift) & 0xff);
    };
    // A byte that every key shares costs one counting pass and no moves.
    std::array<std::size_t, 256> end{};
    for (; shift >= 0; shift -= 8) {
        end.fill(0);
        for (std::size_t i = 0; i < count; ++i)
            end[digit(first[i])] += 1;
        if (std::find(end.begin(), end.end(), count) == end.end())
            break;
    }
    if (shift < 0)
        return;  // all keys are equal
    std::array<std::size_t, 256> next{};
    std::size_t at = 0;
    for (std::size_t d = 0; d < 256; ++d) {
        next[d] = at;
        at += end[d];
        end[d] = at;
    }
    // Each swap puts one item into the run of its digit.
    for (std::size_t d = 0; d < 256; ++d)
        while (next[d] < end[d]) {
            const std::size_t to = digit(first[next[d]]);
            if (to == d)
                next[d] += 1;
            else
                std::swap(first[next[d]], first[next[to]++]);
        }
    if (shift == 0)
        return;
    std::size_t start = 0;
    for (std::size_t d = 0; d < 256; ++d) {
        if (end[d] - start > 1)
            sort_from(first + start, end[d] - start, key_of, shift - 8);
        start = end[d];
    }
}

} // namespace radix_sort_detail

// Sorts `items` in ascending order of key_of(item), a 64-bit unsigned key.
// The recursion goes at most eight levels deep, one per byte of the key.
template <typename ITEM, typename KEY_OF>
void radix_sort(std::span<ITEM> items, const KEY_OF& key_of)
{
    radix_sort_detail::sort_from(items.data(), items.size(), key_of, 56);
}
