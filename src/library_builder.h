// Library builder: what the parser calls while it reads a cell library.
// Each cell object's entries are collected in tmp_cell (design.h) and the
// cell is stored into lib at its closing brace.
#pragma once
#include <string_view>

void lib_rst();
void lib_set_cell_num(int count);
void lib_set_attr_num(int count);
void lib_add_attr(std::string_view name);
void lib_tmp_cell_insert_attr_i(std::string_view key, int value);
void lib_tmp_cell_insert_attr_f(std::string_view key, double value);
void lib_tmp_cell_insert_attr_s(std::string_view key, std::string_view value);
void lib_create_cell_from_tmp_cell();
