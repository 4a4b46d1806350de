#include "core/form/MainForm.h"
#include "core/routes/RouteFilePath.h"
#include "qt/QtRuntime.h"

#include <QApplication>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The program's folder as the system names it, with every link resolved, so
// that started through /usr/bin/kelvaro the program still finds its
// routes.txt; Qt's own answer, which holds the name as text, only where
// /proc cannot tell.
std::filesystem::path programDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    }
    return program.parent_path();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    kelvaro::QtRuntime runtime(programDirectory(),
        kelvaro::ownRouteFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
    kelvaro::MainForm form(runtime.services());
    runtime.start(form);
    return QApplication::exec();
}
