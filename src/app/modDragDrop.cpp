/*
 * An event filter parented to each enabled window accepts drags that carry local files and lets
 * every other event pass on. A drop hands the file list to HandleFileDrop, which picks import or
 * open by extension through DocumentService.
 */
#include "modDragDrop.h"

#include "AppContext.h"
#include "DocumentService.h"
#include "MainCommands.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// Watches one window (or an editor's viewport) for file drops.
class FileDropFilter : public QObject {
public:
    // Parented to the watched window, so it is deleted with it; the object name lets
    // EnableFileDrop find an existing filter.
    explicit FileDropFilter(QWidget *w) : QObject(w) { setObjectName(QStringLiteral("FileDropFilter")); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDropEvent *>(event);
            // Drags without local files are not consumed, so the widget itself still receives
            // them.
            if (DroppedFileNames(e->mimeData()).isEmpty())
                return false;
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            const QStringList files = DroppedFileNames(e->mimeData());
            if (files.isEmpty())
                return false;
            e->setDropAction(Qt::CopyAction);
            e->accept();
            HandleFileDrop(files);
            return true;
        }
        default:
            return false;
        }
    }
};

// The extension after the file name's last dot, lower-cased; "" when there is none.
QString extensionOf(const QString &path)
{
    // Only the part after the last '/' is examined, so a dot in a folder name is ignored:
    // "/a.b/notes" gives "", and "/x/Page.HTM" gives ".htm".
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

} // namespace

void EnableFileDrop(QWidget *window)
{
    // A second call on the same window finds its filter and adds none.
    if (!window || window->findChild<FileDropFilter *>(QStringLiteral("FileDropFilter"), Qt::FindDirectChildrenOnly))
        return;
    window->setAcceptDrops(true);
    window->installEventFilter(new FileDropFilter(window));
}

QStringList DroppedFileNames(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile(); // whole names, however long
    return files;
}

int HandleFileDrop(const QStringList &paths)
{
    // Without the editor there is nothing to take the files.
    DocumentService *documents = app().service<DocumentService>();
    if (!documents)
        return 0;
    int handled = 0;
    // Runs from the last path to the first. With [a, b, c], c is handled first; if b fails, the
    // count is 1 and a is never tried.
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        const QString &path = paths.at(i);
        const QString ext = extensionOf(path);
        bool ok;
        if (ext == QLatin1String(".rtf"))
            ok = documents->importRtf(path);
        else if (ext == QLatin1String(".txt"))
            ok = documents->importText(path);
        else
            ok = documents->open(path);
        if (!ok)
            break;
        documents->addRecentFile(path);
        ++handled;
    }
    return handled;
}
