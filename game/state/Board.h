#pragma once

// A board: one group of shared statics declared from one list, X-macro style. An entry is
// X(type, name, start), where start is the value the process starts with; a board's class
// declares its fields with EF_BOARD_FIELD and puts them back with EF_BOARD_RESET. A type or a
// start value with a comma outside parentheses goes in EF_TYPE(...).

#define EF_TYPE(...) __VA_ARGS__
#define EF_BOARD_FIELD(type, name, start) static inline type name = start;
#define EF_BOARD_RESET(type, name, start) name = [] { type fresh = start; return fresh; }();
