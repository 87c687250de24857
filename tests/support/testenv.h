#pragma once
// Test environment: every test runs in its own temporary program folder and
// settings store, with scripted dialogs and a recording desktop, against a
// real database file.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace testenv {

// Points the program folder, the configuration folder and the settings store
// at a new temporary folder, closes the connection, scripts the dialogs and
// records desktop requests. Returns the folder.
QString fresh();
// The folder of the current fresh environment.
QString root();
// What the desktop was asked to do since fresh(): "open <target>", "start <role>".
QStringList desktopCalls();

} // namespace testenv

// A test main that runs on the offscreen platform with the program's names.
#define FENVORA_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        testenv::fresh();                                                                                              \
        TestClass tc;                                                                                                  \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
