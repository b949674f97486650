/*
 * Shows HTML preview files in a window of its own. PageViewer loads only local regular files, both
 * for the page and for what the page pulls in, and it follows local links itself. frmWebster asks
 * its previewFile callback for the file at each window activation and loads it. ShowPreview brings
 * the window to the front, and a failed load is reported once per file until the next ShowPreview.
 */
#include "frmWebster.h"

#include "AppContext.h"
#include "TextCodec.h"
#include "modUtilities.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>

PageViewer::PageViewer(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("Webster1"));
    setAccessibleName(QStringLiteral("Page"));
    // Links go to followLink instead of the browser's own navigation.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &PageViewer::followLink);
}

bool PageViewer::loadFile(const QString &path, const QString &fragment)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // Compared without the fragment, so page.htm#top and page.htm count as the same file.
    const bool same = url == source().adjusted(QUrl::RemoveFragment);
    // Taken before loading so that a reload can return to where the reader was.
    const int top = verticalScrollBar()->value();
    if (same)
        reload(); // the file may have changed since
    else
        setSource(url);
    // An anchor wins over the old scroll position; a different file without an anchor keeps
    // whatever position setSource leaves.
    if (!fragment.isEmpty())
        scrollToAnchor(fragment);
    else if (same)
        verticalScrollBar()->setValue(top);
    return true;
}

QVariant PageViewer::loadResource(int type, const QUrl &name)
{
    // Relative names resolve against the page shown, or against the document's base URL before any
    // page is set.
    const QUrl base = source().isEmpty() ? document()->baseUrl() : source();
    const QUrl url = name.isRelative() ? base.resolved(name) : name;
    // Local regular files only: nothing is fetched from elsewhere, and a FIFO
    // or device named in a page can't hang the viewer.
    if (!url.isLocalFile())
        return QVariant();
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile())
        return QVariant();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
        // Pages and style sheets are read through TextCodec to decode their text.
        const auto decoded = TextCodec::readFile(path);
        return decoded ? QVariant(decoded->text) : QVariant();
    }
    // Images and other resources use QTextBrowser's own loading of the resolved local URL.
    return QTextBrowser::loadResource(type, url);
}

void PageViewer::followLink(const QUrl &link)
{
    // Resolved against the current page, so a relative link such as b.htm opens the file beside
    // it.
    const QUrl target = source().resolved(link);
    if (!target.isLocalFile())
        return;
    const QString path = target.toLocalFile();
    // A link into the page already shown only scrolls to its anchor, with no reload.
    if (path == source().toLocalFile()) {
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        return;
    }
    loadFile(path, target.fragment());
}

frmWebster::frmWebster(std::function<QString()> previewFile, QWidget *parent)
    : QWidget(parent, Qt::Window), m_previewFile(std::move(previewFile))
{
    setObjectName(QStringLiteral("frmWebster"));
    setWindowTitle(QStringLiteral("Markwell Quire Page Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);

    ssp1 = new QWidget(this);
    ssp1->setObjectName(QStringLiteral("ssp1"));
    cmdEdit = new QPushButton(QStringLiteral("Return to editor"), ssp1);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), ssp1);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto *strip = new QHBoxLayout(ssp1);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(cmdEdit);
    strip->addWidget(cmdClose);
    strip->addStretch();

    Webster1 = new PageViewer(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ssp1);
    layout->addWidget(Webster1, 1);

    connect(cmdEdit, &QPushButton::clicked, this, &frmWebster::cmdEdit_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    resize(760, 560);
    CenterForm(this);
}

void frmWebster::ShowPreview()
{
    const bool active = isVisible() && isActiveWindow();
    // A new preview may report a failure again, even for the same file.
    m_reportedFailure.clear();
    show();
    raise();
    activateWindow();
    // An active window gets no activation to load on.
    if (active)
        Form_Activate();
}

void frmWebster::Form_Activate()
{
    const QString file = m_previewFile();
    if (file.isEmpty())
        return;
    // The status is 0 during and after a good load, and 5 after a failed one.
    m_loadStatus = 0;
    if (Webster1->loadFile(file)) {
        m_reportedFailure.clear();
        return;
    }
    m_loadStatus = 5;
    // Once per preview: closing the box activates this window again.
    if (m_reportedFailure == file)
        return;
    m_reportedFailure = file;
    ShowMessage(MsgIcon::None, MsgButtons::OK, QStringLiteral("Unable to load file for testing"), ProductTitle);
}

void frmWebster::cmdEdit_Click()
{
    if (QWidget *main = app().mainWindow) {
        main->show();
        main->raise();
        main->activateWindow();
    }
}

void frmWebster::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmWebster::event(QEvent *event)
{
    // Loads before the base class handles the activation; the base class's result is passed on
    // unchanged.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}
