#pragma once
// Identifiers of the program's resources: menu and icon, dialog templates,
// their controls, and the menu commands.

inline constexpr unsigned IDR_MAINFRAME = 128;

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_NEW_PUZZLE = 131;

inline constexpr int IDC_LEVEL_EASY = 1000;
inline constexpr int IDC_LEVEL_NORMAL = 1001;
inline constexpr int IDC_LEVEL_HARD = 1002;
inline constexpr int IDC_PUZZLE_ID = 1003;
inline constexpr int IDC_HOMEPAGE = 1004;

inline constexpr unsigned ID_GAME_NEW = 32777;
inline constexpr unsigned ID_GAME_UNDO = 32778;
inline constexpr unsigned ID_GAME_REDO = 32779;
inline constexpr unsigned ID_GAME_PEN = 32780;
inline constexpr unsigned ID_GAME_PENCIL = 32781;
inline constexpr unsigned ID_GAME_EXIT = 32782;
inline constexpr unsigned ID_HELP_ABOUT = 32783;
inline constexpr unsigned ID_GAME_RESTART = 32784;
