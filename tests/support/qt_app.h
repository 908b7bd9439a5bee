#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace testsupport {

inline QtMessageHandler& previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// Qt's "commitData called with an editor that does not belong to this view"
// means a grid committed an editor twice or after it was gone: a test fails.
inline void failOnEditorMisuse(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("commitData")))
        ADD_FAILURE() << "Qt: " << message.toStdString();
    if (QtMessageHandler previous = previousMessageHandler())
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace testsupport

// One QApplication for the whole test program; never destroyed, as tearing
// it down after main() returns runs Qt's clean-up after its own statics.
inline QApplication& testApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QApplication::instance()))
        return *app;
    static int argc = 1;
    static char name[] = "rallydesk_tests";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);
    testsupport::previousMessageHandler() = qInstallMessageHandler(testsupport::failOnEditorMisuse);
    return *app;
}
