#pragma once

#include <QGuiApplication>

// Painting text needs the fonts of a GUI application (offscreen in tests).
inline void ensureGuiApp()
{
    if (QGuiApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "rallydesk_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
