#include "core/form/MainForm.h"
#include "qt/QtRuntime.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kelvaro::QtRuntime runtime(QCoreApplication::applicationDirPath());
    kelvaro::MainForm form(runtime);
    runtime.start(form);
    return QApplication::exec();
}
