#pragma once
// The plain Qt windows the benchmarks measure the program against: the same visible work done by
// the plainest Qt means.

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

namespace bench {

// What the main window is to the eye before anything is drawn on it: a main window titled like
// it, with a two-menu bar, white; not shown yet (it opens maximised).
inline QMainWindow* MakeBareMainWindow()
{
    auto* window = new QMainWindow;
    window->setWindowTitle("Setup");
    QMenu* file = window->menuBar()->addMenu("&File");
    file->addAction("&Exit", window, &QWidget::close);
    QMenu* help = window->menuBar()->addMenu("&Help");
    help->addAction("H&ow to use this program");
    help->addAction("&Technical Support");
    auto* page = new QWidget;
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    window->setCentralWidget(page);
    return window;
}

}  // namespace bench
