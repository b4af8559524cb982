// The baseline of the whole-process benchmark: the plainest Qt program that shows the same kind
// of window as the Settings program's main window (bench::MakeBareMainWindow), maximised. It stops
// at its first complete paint exactly as the program does, through the same probe
// (SETTINGS_EXIT_AT_FIRST_PAINT=1).

#include "BareWindows.h"

#include "forms/internal/FirstPaintProbe.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::TFirstPaintProbe::ExitWhenReached();
    std::unique_ptr<QMainWindow> window(bench::MakeBareMainWindow());
    window->showMaximized();
    return app.exec();
}
