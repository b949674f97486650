/*
 * Shows a small tool dialog with a large bold "Searching" heading and a centred label that names
 * the current file. It registers itself as the open "frmMFProgress" tool window, and its
 * destructor clears that entry only if the entry still points at it. Esc and close requests do not
 * close it; they set app().UserAbort for the running replace to notice.
 */
#include "frmMFProgress.h"

#include "AppContext.h"
#include "PlainText.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmMFProgress::frmMFProgress(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmMFProgress"));
    setWindowTitle(QStringLiteral("Multiple File Replace"));
    lblSearching = PlainLabel(QStringLiteral("Searching"), this);
    QFont big = lblSearching->font();
    // The heading is 1.6 times the default size, so a 9 pt font becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblSearching->setFont(big);
    lblSearching->setAlignment(Qt::AlignCenter);
    lblFileName = PlainLabel(QString(), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSearching);
    layout->addWidget(lblFileName);
    CenterForm(this);
    SetToolWindowOpen(QStringLiteral("frmMFProgress"), this);
    MakeOwnedWindow(this);
}

frmMFProgress::~frmMFProgress()
{
    if (hasApp() && ToolWindow(QStringLiteral("frmMFProgress")) == this)
        SetToolWindowOpen(QStringLiteral("frmMFProgress"), nullptr);
}

void frmMFProgress::showFile(const QString &path)
{
    lblFileName->setText(QDir::toNativeSeparators(path));
}

void frmMFProgress::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        app().UserAbort = true;
        return;
    }
    // Every key but Esc keeps the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void frmMFProgress::reject()
{
    // Closing it stops the run, as Esc does; the run unloads it.
    app().UserAbort = true;
}
