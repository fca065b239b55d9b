// Netlist builder: what the parser calls while it reads a netlist. Every
// semantic check of the netlist is made here, and a failed one ends the run
// through uti_error_at (fatal.h). Repeated instance names are the one check
// left until the netlist is read (instance_names.h).
#pragma once
#include <string_view>

struct NET;

void rst_new_inst();
void insert_port_list_by_order(std::string_view net_name);
void insert_port_list_by_name(std::string_view pin_name, std::string_view net_name);
NET* find_or_add_net(std::string_view name);
void insert_inputs(std::string_view name);
void insert_outputs(std::string_view name);
// An instance statement without a name reaches create_instance with the
// name "(empty)", which the grammar supplies.
void create_instance(std::string_view cell_ref, std::string_view inst_name);
