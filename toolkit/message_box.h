#pragma once
// The modal message box: a text, a caption (the application name when none
// is given), an OK button and, with MB_ICONEXCLAMATION, the exclamation
// icon; returns IDOK once it is dismissed.

#include "toolkit/constants.h"

class QWidget;

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

// Readies what the first opening of a box with this text and type loads,
// once the program is idle after the paintings it is making: its icon, read
// from the icon theme, and its text's fonts and glyphs (a text in a script
// the application font lacks loads a fallback font). Its first opening then
// costs what a later one does. Once per text and type; nothing is shown.
void PrepareMessageBox(LPCTSTR lpszText, UINT nType);

// A message box owned by the main window.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);
