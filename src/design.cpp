// Design database: the process-wide containers, and the look-up of a net by
// name.
#include "design.h"

#include "name_index.h"

#include <stdexcept>
#include <string>

// Defines the process-wide design containers and counters, and finds nets by name: NET_MAP keeps
// nets in creation order and asks its name index for a position, which the index checks by reading
// names back through name_at.
int _gate_id = 1;
int _net_id = 1;

LIB lib;
CELL tmp_cell;
std::vector<GATE*> gates;
namespace {
NAME_INDEX net_index;
}
NET_MAP nets{{}, net_index};
std::string design_name;
std::map<std::string, int> cell_used;
std::map<std::string, int> cell_type_used;
int gate_count = 0;
int over_max_capacitance_cnt = 0;
std::string attr_a, attr_b, attr_pd, attr_leak, attr_cap, attr_area, attr_maxc;

void LIB::reset()
{
    cell_num = -1;
    attr_num = -1;
    attributes.clear();
    cells.clear();
}

// Static, so it reads the global nets: whatever map calls the index, names always come from that
// one process-wide map.
std::string_view NET_MAP::name_at(std::size_t position)
{
    return nets.by_position[position]->name;
}

NET* NET_MAP::find(std::string_view name) const
{
    std::size_t position = 0;
    return index_find(index, name, name_at, position) ? by_position[position] : nullptr;
}

NET* NET_MAP::at(std::string_view name) const
{
    NET* net = find(name);
    if (!net)
        throw std::out_of_range("no net named " + std::string(name));
    return net;
}
