// The peer of the start-up benchmark: a bare Qt program with a main window and
// an MDI area, reporting when it is shown, painted and idle (as the editor does).

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QTimer>
#include <cstdio>

namespace {
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] {
                std::printf("idle\n");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FirstPaint report;
    application.installEventFilter(&report);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
