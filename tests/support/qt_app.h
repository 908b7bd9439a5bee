#pragma once

#include <QApplication>

// One QApplication for the whole test program; never destroyed, as tearing
// it down after main() returns runs Qt's clean-up after its own statics.
inline QApplication& testApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QApplication::instance()))
        return *app;
    static int argc = 1;
    static char name[] = "rallydesk_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}
