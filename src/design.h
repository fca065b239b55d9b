// Design database: the library and design records and the process-wide
// containers that list them. The builders that fill them while a file is
// read have headers of their own (library_builder.h, netlist_builder.h).
// Each connection is recorded once, in the records: a pin's net, a gate's
// cell, a net's port flags; a net's driver and sinks are views of the pins,
// set when the design is finalised.
// A record's position (in gates and nets.by_position) is its id less one.
#pragma once
#include "inline_list.h"
#include "lib_nodes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr int PIN_UNSET = 0;
constexpr int PIN_IN = 1;
constexpr int PIN_OUT = 2;

constexpr int PORT_MAP_NONE = 0;
constexpr int PORT_MAP_NAME = 1;
constexpr int PORT_MAP_ORDER = 2;

// One attribute value; a setter fills exactly one member, the others stay zero.
struct LIB_ATTR {
    int ival = 0;
    double fval = 0.0;
    std::string sval;
};

struct CELL {
    std::size_t input_num = 0;               // 1 for "buf" and "not", else 2
    // By key exactly as the file spells it.
    std::map<std::string, LIB_ATTR, std::less<>, LIB_NODES<std::pair<const std::string, LIB_ATTR>>>
        attrs;
};

struct LIB {
    int cell_num = -1;
    int attr_num = -1;
    std::vector<std::string> attributes;  // file order, repeats kept
    // By cell name; addresses stay stable.
    std::map<std::string, CELL, std::less<>, LIB_NODES<std::pair<const std::string, CELL>>> cells;
    void reset();
};

struct GATE;
struct NET;
struct NAME_INDEX;

struct PIN {
    int dir = PIN_UNSET;
    const char* name = nullptr;  // "A", "B" or "Y": always one of those literals
    GATE* gate = nullptr;
    NET* net = nullptr;
};

// The input pins a net feeds, in connection order: the net's run of the
// design's sink list, which finalize_design makes from the pins
// (design_graph.net_sink; sink_pin in graph.h gives each pin).
struct NET_SINKS {
    std::uint32_t first = 0;  // where the net's run starts
    std::uint32_t count = 0;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
};

extern int _gate_id;
extern int _net_id;

// Gates and nets are made by the records unit (records.h), which keeps them
// until the process ends; the containers below list them.
struct GATE {
    int id = _gate_id++;  // position in gates + 1: gates are made only in order
    std::string name;  // instance name, "(empty)" when the statement has none
    CELL* cell = nullptr;
    // Connected input pins in pin-name order: "A" before "B".
    INLINE_LIST<PIN, 2> in_pins;
    PIN out_pin;
    double delay = 0.0;
};

struct NET {
    int id = _net_id++;  // position in nets.by_position + 1: nets are made only in order
    int fanout = 0;
    double load_cap = 0.0;
    double wire_cap = 0.0;
    double prob = 0.0;
    double switching = 0.0;
    std::string name;
    NET_SINKS sinks;  // input pins it feeds, in connection order
    bool is_primary_input = false;   // declared by `input`
    bool is_primary_output = false;  // declared by `output`
    PIN* driver = nullptr;  // set when finalised; null for a net that no gate drives
};

// Every net, in creation order, found by name through the index.
struct NET_MAP {
    std::vector<NET*> by_position;
    NAME_INDEX& index;  // name to position
    std::size_t size() const { return by_position.size(); }
    // Null when there is no net of that name.
    NET* find(std::string_view name) const;
    // Throws std::out_of_range when there is no net of that name.
    NET* at(std::string_view name) const;
    // The name of the net at a position: how the index reads names.
    static std::string_view name_at(std::size_t position);
};

// The cell library; one per process.
extern LIB lib;
// The cell object being read, committed at its closing brace.
extern CELL tmp_cell;
// Every gate in creation order (the order of the netlist's statements).
extern std::vector<GATE*> gates;
// Every net; walks in name order go through net_order() (net_order.h).
extern NET_MAP nets;
extern std::string design_name;
extern std::map<std::string, int> cell_used;
extern std::map<std::string, int> cell_type_used;
extern int gate_count;
extern int over_max_capacitance_cnt;
// File keys of the seven numeric attributes; set once by encode_lib.
extern std::string attr_a, attr_b, attr_pd, attr_leak, attr_cap, attr_area, attr_maxc;
