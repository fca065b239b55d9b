// Repeated instance names. A look-up per statement would miss the cache at
// nearly every name of a netlist out of order, so the names are only
// collected while the netlist is read and are checked once it is read, or
// once an error ends the read early, by sorting them by key. The check
// allocates nothing: it may be running because memory ran out.
#pragma once
#include <string>
#include <string_view>

// The first instance statement whose name an earlier one has, and its line.
struct REPEATED_INSTANCE {
    bool found = false;
    std::string_view name;
    int line = 0;
};

// The instance statement being built is named `name` and ends at `line`.
// It is checked from here on: until record_instance_name, `name` must stay
// valid, since memory may run out while its gate is made.
void begin_instance_name(std::string_view name, int line);
// The gate of the instance begun last is made; `name` is its name, which
// stays where it is until the run ends.
void record_instance_name(const std::string& name);
// The first repeat among the names begun so far; none when there is none.
// A call with no name begun since the last one finds none.
REPEATED_INSTANCE first_repeated_instance();
// The netlist is read and its names are checked: their memory goes back
// before the passes need theirs. No name is begun after this.
void forget_instance_names();
