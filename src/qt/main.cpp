#include "core/form/MainForm.h"
#include "qt/QtRuntime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Qt takes the folder from /proc/self/exe with every link resolved, so
    // started through /usr/bin/kelvaro the program still finds its routes.txt.
    kelvaro::QtRuntime runtime(QCoreApplication::applicationDirPath());
    kelvaro::MainForm form(runtime);
    runtime.start(form);
    return QApplication::exec();
}
