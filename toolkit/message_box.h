#pragma once
// The modal message box: a text, a caption (the application name when none
// is given), buttons and an icon by the MB_ flags; returns the button's ID.

#include "toolkit/constants.h"

class QWidget;

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

// A message box owned by the main window.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);
