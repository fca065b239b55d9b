// Design and library listings on standard output.
#include "listing.h"

#include "design.h"
#include "graph.h"
#include "net_order.h"

#include <cstdio>

namespace {

void separator()
{
    std::fputs("***************************\n", stdout);
}

// Falls back to "primary-input" only for an undriven net marked as a primary input; any other
// undriven net shows "(null)".
const char* driver_text(const NET& net)
{
    if (net.driver)
        return net.driver->gate->name.c_str();
    if (net.is_primary_input)
        return "primary-input";
    return "(null)";
}

void print_pin(const PIN& pin)
{
    std::printf(".%s(%s) ", pin.name, pin.net->name.c_str());
}

} // namespace

void dump_design()
{
    std::printf("design: %s\n", design_name.c_str());
    separator();
    for (const auto& gate : gates) {
        // The cell's name comes from its cell_name entry, which lib_create_cell_from_tmp_cell
        // gives every cell it stores.
        std::printf("  %s %s( ", gate->cell->attrs["cell_name"].sval.c_str(), gate->name.c_str());
        for (const PIN& pin : gate->in_pins)
            print_pin(pin);
        // The output pin is listed after all inputs, and only when a net is attached to it.
        if (gate->out_pin.net)
            print_pin(gate->out_pin);
        std::fputs(")\n", stdout);
    }
    separator();
    std::fputs("nets:\n", stdout);
    separator();
    for (const NET* net : net_order()) {
        std::printf("nets: %s, driver: %s fanout(%d):", net->name.c_str(), driver_text(*net),
                    net->fanout);
        // Sinks come through sink_pin in connection order, which needs the finalised design; main
        // calls this only after finalize_design and cyclic_check.
        for (std::size_t i = 0; i < net->sinks.size(); ++i) {
            const PIN* sink = sink_pin(*net, i);
            std::printf(" %s(%s)", sink->gate->name.c_str(), sink->name);
        }
        if (net->is_primary_output)
            std::fputs(" primary-output", stdout);
        std::fputs("\n", stdout);
    }
    separator();
}

void dump_lib()
{
    std::fputs("lib info:\n", stdout);
    separator();
    std::printf("  cell_num: %d\n  attr_num: %d\n  attributes:\n", lib.cell_num, lib.attr_num);
    for (const std::string& name : lib.attributes)
        std::printf("    - %s\n", name.c_str());
    separator();
    std::fputs("cells:\n", stdout);
    for (const auto& [name, cell] : lib.cells) {
        std::printf("  %s:\n", name.c_str());
        // input_num was set when the cell was stored: 1 for cell types "buf" and "not", 2 for
        // every other type.
        std::printf("    - input_num: %zu\n", cell.input_num);
        for (const auto& [key, attr] : cell.attrs) {
            // The key's last character picks the member printed: a key ending in 'i' prints ival,
            // one ending in 'f' prints fval, and any other key, including an empty one, prints
            // sval.
            const char last = key.empty() ? '\0' : key.back();
            if (last == 'i')
                std::printf("    - %s: %d\n", key.c_str(), attr.ival);
            else if (last == 'f')
                std::printf("    - %s: %lf\n", key.c_str(), attr.fval);
            else
                std::printf("    - %s: %s\n", key.c_str(), attr.sval.c_str());
        }
    }
    separator();
}
