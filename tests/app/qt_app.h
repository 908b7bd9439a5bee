#pragma once

#include <QApplication>

// One QApplication for the whole test program.
inline QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
