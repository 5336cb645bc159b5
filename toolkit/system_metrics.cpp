/*
 * Asks Qt for the primary screen's width, giving 0 while there is no screen.
 */
#include "toolkit/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>

int GetSystemMetrics(int nIndex) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (nIndex != SM_CXSCREEN || !screen)
        return 0;
    return screen->geometry().width();
}
