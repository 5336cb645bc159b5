#pragma once
// The program's version block.

inline constexpr const char* kProductName = "Marnox Sudoku";
inline constexpr const char* kProductVersion = "1.0.0.1";
inline constexpr const char* kOriginalFilename = "sudoku";
// The name the desktop knows the program by: its desktop entry, metainfo and icon.
inline constexpr const char* kDesktopEntryName = "com.example.Sudoku";
