// The peer of the start-up benchmark: a bare Qt program with a main window and
// an MDI area, reporting when it is shown and idle.

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.resize(800, 600);
    window.show();
    QTimer::singleShot(0, [] {
        std::printf("idle\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}
