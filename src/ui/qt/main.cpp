/*
 * Starts the program; the QApplication comes first because the runtime's constructor already makes
 * widgets.
 */
#include "ui/Form1.h"
#include "ui/qt/QtRuntime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kelvaro::QtRuntime runtime(QCoreApplication::applicationDirPath());
    kelvaro::Form1 form(runtime);
    runtime.start(form);
    return QApplication::exec();
}
