#pragma once
// The modal message box: a text, a caption (the application name when none
// is given), an OK button and, with MB_ICONEXCLAMATION, the exclamation
// icon; returns IDOK once it is dismissed.

#include "toolkit/constants.h"

class QWidget;

int ShowMessageBox(QWidget* owner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

// A message box owned by the main window.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK);
