#pragma once
// The program's version block.

inline constexpr const char* kProductName = "Marnox Sudoku";
inline constexpr const char* kProductVersion = "1.0.0.1";
inline constexpr const char* kOriginalFilename = "sudoku";
