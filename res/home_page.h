#pragma once
// The maker's home page, which the About box's HomePage button opens.

inline constexpr const char* kHomePage = "https://www.example.com/sudoku/";
