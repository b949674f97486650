/*
 * A modal folder picker: a tree of the file system, limited to directories and drives, with a
 * label above it holding the picked path with a trailing slash. OK copies that label text into
 * szSelectedDir, and Cancel empties it. The constructor builds the widgets and opens on the start
 * folder. New Directory makes one folder inside the shown one. run shows the dialog through the
 * prompter service and stores the result in the settings' OpenDirectory.
 */
#include "frmSelectWebRoot.h"

#include "AppContext.h"
#include "Paths.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modUtilities.h"

#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

frmSelectWebRoot::frmSelectWebRoot(const QString &startFolder, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectWebRoot"));
    setWindowTitle(QStringLiteral("Select Web Root Directory"));
    auto *frame = new QGroupBox(QStringLiteral("Select web root directory"), this);
    lblPath = PlainLabel(QString(), frame);
    lblPath->setWordWrap(true);
    m_model = new QFileSystemModel(this);
    // Only folders and drives are listed. The dot entries are left out, so no folder appears as a
    // child of itself or of its own child.
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(frame);
    Dir1->setAccessibleName(frame->title()); // a tree reads no group title
    Dir1->setModel(m_model);
    // Column 0 holds the name; every other model column is hidden, which leaves a plain folder
    // tree with no header.
    for (int c = 1; c < m_model->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    Dir1->setMinimumSize(320, 280);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(lblPath);
    inner->addWidget(Dir1);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdNewDir = new QPushButton(QStringLiteral("New Directory"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdNewDir);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Moving the current item, by mouse, keys or showFolder, writes its path to the label. OK
    // reads the label, not the tree.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &i) {
        if (i.isValid())
            lblPath->setText(Paths::withTrailingSlash(m_model->filePath(i)));
    });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The label is the choice, so a folder shown by showFolder counts even when the tree found
        // no index for it.
        szSelectedDir = Paths::withTrailingSlash(lblPath->text());
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        szSelectedDir.clear();
        reject();
    });
    connect(cmdNewDir, &QPushButton::clicked, this, &frmSelectWebRoot::cmdNewDir_Click);

    // A start folder that does not exist, or is a file, falls back to the home folder.
    const QString start = QFileInfo(startFolder).isDir() ? startFolder : Paths::homeDir();
    showFolder(start);
}

void frmSelectWebRoot::showFolder(const QString &folder)
{
    // cleanPath drops a trailing slash and folds "..", so the model can look the path up. For
    // example, "/srv/www/" is looked up as "/srv/www" and shown again as "/srv/www/".
    const QString clean = QDir::cleanPath(folder);
    const QModelIndex index = m_model->index(clean);
    // When the model has no entry for the path, the tree stays where it was, but the label still
    // shows the path.
    if (index.isValid()) {
        Dir1->setCurrentIndex(index);
        Dir1->scrollTo(index);
    }
    lblPath->setText(Paths::withTrailingSlash(clean));
}

void frmSelectWebRoot::cmdNewDir_Click()
{
    // Without a prompter nothing can be asked, so no folder is made.
    Prompter *p = app().services.prompter;
    if (!p)
        return;
    const auto answer = p->inputBox(ProductTitle, QStringLiteral("Enter the name of the directory to create in ") + lblPath->text(),
                                    QString());
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty())
        return;
    // One new folder inside the shown one, never a path elsewhere.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || !QDir(lblPath->text()).mkdir(name))
        ShowErrorText(QStringLiteral("Can't create specified directory"));
}

void frmSelectWebRoot::run()
{
    CenterForm(this);
    // Cleared first, so a dialog that is never shown (no prompter), or is closed by its title bar,
    // stores an empty choice.
    szSelectedDir.clear();
    if (Prompter *p = app().services.prompter)
        p->execDialog(*this, QStringLiteral("frmSelectWebRoot"));
    // Empty or a folder ending in "/", the result goes to the settings for the caller to read.
    app().settings.OpenDirectory = szSelectedDir;
}
