/*
 * Provides the shared part of the disk search dialogs: a pattern box, a folder box and a result
 * list. File items in the list carry their path in Qt::UserRole, while note items carry none. The
 * folder is kept in DiskSearchMemory when the window hides and read back when it is shown, so the
 * windows share it. setBusy and pump frame a running search: the inputs are disabled, Stop is the
 * one live button, and pump lets events in at most once per PumpIntervalMs so a click on Stop can
 * set StopFlag.
 */
#include "DiskSearchWindow.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorSearch.h"
#include "Prompter.h"
#include "modFileOps.h"
#include "modUtilities.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

DiskSearchMemory &diskSearchMemory() { return app().state<DiskSearchMemory>(); }

void FillPatternList(QComboBox *box)
{
    box->clear();
    box->addItems({QStringLiteral("*.*"), QStringLiteral("*.htm"), QStringLiteral("*.html"), QStringLiteral("*.url"),
                   QStringLiteral("*.txt")});
    // Index 1 makes "*.htm" the starting pattern.
    box->setCurrentIndex(1);
}

void MakePatternBox(QComboBox *box)
{
    box->setEditable(true);
    // Typed patterns are used as they are and are never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // An editable box completes from its list by default: "*.h" would become
    // "*.htm" while the user types.
    box->setCompleter(nullptr);
}

DiskSearchWindow::DiskSearchWindow(const QString &name, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    cmbPattern = new QComboBox(this);
    cmbPattern->setObjectName(QStringLiteral("cmbPattern"));
    MakePatternBox(cmbPattern);
    SelectAllOnFocus(cmbPattern->lineEdit());
    folderBox = new QLineEdit(this);
    folderBox->setObjectName(QStringLiteral("folderBox"));
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    lstFiles = new QListWidget(this);
    lstFiles->setObjectName(QStringLiteral("lstFiles"));
    lstFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Index 0 is Search, 1 is Stop and 2 is Close; Stop is enabled only while busy, and reject
    // reads that as "a search runs".
    const char *captions[3] = {"&Search", "Sto&p", "&Close"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    }
    Command1[0]->setDefault(true);
    Command1[1]->setEnabled(false);
    cmdOpenFiles = new QPushButton(QStringLiteral("&Open file(s)"), this);
    cmdOpenFiles->setObjectName(QStringLiteral("cmdOpenFiles"));

    const QString remembered = diskSearchMemory().SearchDirectory;
    folderBox->setText(QDir::toNativeSeparators(remembered.isEmpty() ? QDir::homePath() : remembered));

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = app().services.prompter->chooseFolder(QStringLiteral("Select directory"), folder());
        if (!chosen.isEmpty())
            folderBox->setText(QDir::toNativeSeparators(chosen));
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { search(); });
    // Stop only sets StopFlag; it ends nothing by itself.
    connect(Command1[1], &QPushButton::clicked, this, [this] { StopFlag = true; });
    connect(Command1[2], &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOpenFiles, &QPushButton::clicked, this, [this] { openFiles(); });
    connect(lstFiles, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // A double-click on a note does nothing.
        if (!pathOf(item).isEmpty())
            openFiles();
    });
}

QString DiskSearchWindow::folder() const
{
    const QString typed = folderBox->text().trimmed();
    // A relative folder is taken from the home folder, and an empty box means the home folder
    // itself; "web/../docs" resolves to home/docs.
    return QDir::cleanPath(QDir(QDir::homePath()).absoluteFilePath(typed.isEmpty() ? QStringLiteral(".") : typed));
}

void DiskSearchWindow::addFile(const QString &path)
{
    auto *item = new QListWidgetItem(QDir::toNativeSeparators(path), lstFiles);
    // The list shows native separators, while the role keeps the path as given, for opening.
    item->setData(Qt::UserRole, path);
}

void DiskSearchWindow::addNote(const QString &text)
{
    auto *item = new QListWidgetItem(text, lstFiles);
    // Enabled but not selectable, so OpenSelectedFiles never opens a note.
    item->setFlags(Qt::ItemIsEnabled);
}

void DiskSearchWindow::addNotes(const QStringList &texts)
{
    for (const QString &text : texts)
        addNote(text);
}

QString DiskSearchWindow::pathOf(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void DiskSearchWindow::setBusy(bool busy, const QList<QWidget *> &inputs)
{
    // Override cursors stack, so every setBusy(true) needs a matching setBusy(false).
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    Command1[0]->setEnabled(!busy);
    Command1[2]->setEnabled(!busy);
    Command1[1]->setEnabled(busy);
    cmdOpenFiles->setEnabled(!busy);
    cmbPattern->setEnabled(!busy);
    folderBox->setEnabled(!busy);
    cmdBrowse->setEnabled(!busy);
    for (QWidget *w : inputs)
        w->setEnabled(!busy);
    // The first pump of a search then waits a full interval.
    if (busy)
        m_sincePump.start();
}

void DiskSearchWindow::pump()
{
    // A timer that was never started lets the first call through.
    if (m_sincePump.isValid() && m_sincePump.elapsed() < PumpIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sincePump.start();
}

int DiskSearchWindow::OpenSelectedFiles()
{
    if (lstFiles->count() == 0)
        return 0;
    int opened = 0;
    for (int i = 0; i < lstFiles->count(); ++i) {
        // An abort keeps the files already opened and clears the flag so it does not stop later
        // work.
        if (PollUserAbort()) {
            app().UserAbort = false;
            break;
        }
        QListWidgetItem *item = lstFiles->item(i);
        const QString path = pathOf(item);
        if (!item->isSelected() || path.isEmpty())
            continue;
        if (!OpenDocument(path))
            continue;
        ++opened;
        // With a search text set, each opened document is searched from its top for that text.
        if (!findReplace().OpenFilesSearchText.isEmpty())
            if (Document *doc = ActiveDocument())
                FindFirstFromTop(doc->Editor());
    }
    return opened;
}

void DiskSearchWindow::openFiles()
{
    // Hiding stores the folder through hideEvent before the files open.
    hide();
    OpenSelectedFiles();
    hide();
}

void DiskSearchWindow::keepValues()
{
    diskSearchMemory().SearchDirectory = folder();
}

void DiskSearchWindow::showEvent(QShowEvent *event)
{
    // Both windows start in the folder either kept last.
    const QString shared = diskSearchMemory().SearchDirectory;
    // Only a show from the program reloads the folder, not a spontaneous one from the window
    // system.
    if (!event->spontaneous() && !shared.isEmpty())
        folderBox->setText(QDir::toNativeSeparators(shared));
    QDialog::showEvent(event);
}

void DiskSearchWindow::hideEvent(QHideEvent *event)
{
    // Every way out hides the window (Close, Esc, the close box, "Open file(s)").
    if (!event->spontaneous())
        keepValues();
    QDialog::hideEvent(event);
}

void DiskSearchWindow::reject()
{
    if (Command1[1]->isEnabled()) // a search runs: only Stop ends it
        return;
    QDialog::reject();
}
