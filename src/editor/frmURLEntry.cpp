/*
 * Runs the modal dialog that asks for a link's URL and target frame and passes the answer through
 * the shared linkTags() state. The constructor builds the widgets and fills them from st.UrlEntry,
 * which persists between openings together with whether the lower part is expanded and where the
 * dialog last stood. The prefix list and Browse insert text into txtURL through a SelectionKeeper,
 * the pick list can be loaded from and saved to a .url file, and accept writes the fields back
 * into the record and LinkUrl/LinkTarget while reject marks the link cancelled. The forward-slash
 * box updates the program's setting at once, not only on OK.
 */
#include "frmURLEntry.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "SelectionKeeper.h"
#include "UrlPickList.h"
#include "LinkState.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Added in this order through TagCase, followed by "#" for a target in the same page.
constexpr const char *UrlPrefixes[] = {"FILE:///", "HTTP://", "GOPHER://", "FTP://", "FILE://", "MAILTO:",
                                       "NEWS:",     "TELNET://", "WAIS://", "NNTP:", "AFS://"};

// Description and pattern pairs separated by "|", the form the open and save dialogs take here.
const QString UrlFileFilter = QStringLiteral("URL Files (*.url)|*.url|All Files (*.*)|*.*");

QString withForwardSlashes(QString text)
{
    // Only when the setting is on; e.g. "docs\\a.htm" becomes "docs/a.htm", otherwise the text is
    // unchanged.
    if (app().settings.UseForwardSlashes)
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

} // namespace

frmURLEntry::frmURLEntry(QWidget *parent) : QDialog(parent)
{
    WaitCursor wait;
    setObjectName(QStringLiteral("frmURLEntry"));
    setWindowTitle(QStringLiteral("Link to another file"));
    setModal(true);

    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdResize = new QToolButton(this);
    cmdResize->setObjectName(QStringLiteral("cmdResize"));
    // Starts in the collapsed look; setExpanded sets the arrow to the real state later.
    SetResizeArrow(cmdResize, false);

    auto *prefixFrame = new QGroupBox(QStringLiteral("URL Prefixes"), this);
    lstURLPrefixes = new QComboBox(prefixFrame);
    lstURLPrefixes->setObjectName(QStringLiteral("lstURLPrefixes"));
    (new QVBoxLayout(prefixFrame))->addWidget(lstURLPrefixes);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));

    auto *urlFrame = new QGroupBox(QStringLiteral("Link URL"), this);
    txtURL = new QLineEdit(urlFrame);
    txtURL->setObjectName(QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(360);
    (new QVBoxLayout(urlFrame))->addWidget(txtURL);
    optFullPath[0] = new QRadioButton(QStringLiteral("Use full path"), this);
    optFullPath[0]->setObjectName(QStringLiteral("optFullPath(0)"));
    optFullPath[1] = new QRadioButton(QStringLiteral("Use file name only"), this);
    optFullPath[1]->setObjectName(QStringLiteral("optFullPath(1)"));

    m_more = new QWidget(this);
    auto *listFrame = new QGroupBox(QStringLiteral("You can select a URL from the list"), m_more);
    lstURLs = new QComboBox(listFrame);
    lstURLs->setObjectName(QStringLiteral("lstURLs"));
    cmdLoadFile = new QPushButton(QStringLiteral("&Open file..."), listFrame);
    cmdLoadFile->setObjectName(QStringLiteral("cmdLoadFile"));
    cmdSaveFile = new QPushButton(QStringLiteral("&Save file..."), listFrame);
    cmdSaveFile->setObjectName(QStringLiteral("cmdSaveFile"));
    auto *listLayout = new QGridLayout(listFrame);
    listLayout->addWidget(lstURLs, 0, 0, 1, 2);
    listLayout->addWidget(cmdLoadFile, 1, 0);
    listLayout->addWidget(cmdSaveFile, 1, 1);
    chkForwardSlashes = new QCheckBox(QStringLiteral("Forward slashes in path name"), m_more);
    chkForwardSlashes->setObjectName(QStringLiteral("chkForwardSlashes"));
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("Convert file name to lower case"), m_more);
    chkConvertToLowerCase->setObjectName(QStringLiteral("chkConvertToLowerCase"));
    auto *targetFrame = new QGroupBox(QStringLiteral("Target frame"), m_more);
    txtTargetFrame = new QComboBox(targetFrame);
    txtTargetFrame->setObjectName(QStringLiteral("txtTargetFrame"));
    txtTargetFrame->setEditable(true);
    // The editable combo's line edit gets the frame's title as its name, since that is where
    // typing goes.
    txtTargetFrame->lineEdit()->setAccessibleName(targetFrame->title()); // where the keys go
    // Typed frame names are used as they stand and never added to the list.
    txtTargetFrame->setInsertPolicy(QComboBox::NoInsert);
    txtTargetFrame->addItems({QStringLiteral("_blank"), QStringLiteral("_self"), QStringLiteral("_parent"),
                              QStringLiteral("_top")});
    (new QVBoxLayout(targetFrame))->addWidget(txtTargetFrame);
    auto *moreLayout = new QVBoxLayout(m_more);
    moreLayout->setContentsMargins(0, 0, 0, 0);
    moreLayout->addWidget(listFrame);
    moreLayout->addWidget(chkForwardSlashes);
    moreLayout->addWidget(chkConvertToLowerCase);
    moreLayout->addWidget(targetFrame);

    auto *grid = new QGridLayout;
    grid->addWidget(prefixFrame, 0, 0);
    grid->addWidget(cmdBrowse, 0, 1, Qt::AlignBottom);
    grid->addWidget(urlFrame, 1, 0, 1, 2);
    auto *options = new QHBoxLayout;
    options->addWidget(optFullPath[0]);
    options->addWidget(optFullPath[1]);
    options->addStretch();
    grid->addLayout(options, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdResize, 0, Qt::AlignRight);
    grid->addLayout(buttons, 0, 2, 3, 1);
    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(m_more);
    // A fixed border: the dialog takes the size of what it shows.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Shared by the prefix list and Browse, so both insert into txtURL through the same keeper.
    auto *keeper = new SelectionKeeper(txtURL);
    connect(cmdOK, &QPushButton::clicked, this, &frmURLEntry::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &frmURLEntry::reject);
    connect(cmdResize, &QToolButton::clicked, this, [this] { cmdResize_Click(); });
    connect(lstURLPrefixes, &QComboBox::activated, this, [this, keeper](int index) {
        if (index < 0)
            return;
        keeper->insert(lstURLPrefixes->itemText(index));
        txtURL->setFocus();
    });
    connect(lstURLs, &QComboBox::activated, this, [this](int index) { lstURLs_Click(index); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this, keeper] {
        const QString path = ShowOpenDialog(QString(),
                                            QStringLiteral("HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*"));
        if (path.isEmpty())
            return;
        keeper->insert(BrowseUrlText(path, optFullPath[1]->isChecked(), app().settings.UseForwardSlashes,
                                     chkConvertToLowerCase->isChecked()));
    });
    connect(cmdLoadFile, &QPushButton::clicked, this, [this] { cmdLoadFile_Click(); });
    connect(cmdSaveFile, &QPushButton::clicked, this, [this] { cmdSaveFile_Click(); });
    // Changes the program-wide setting at once, so lstURLs_Click and Browse use the new choice
    // before OK.
    connect(chkForwardSlashes, &QCheckBox::clicked, this,
            [](bool checked) { app().settings.UseForwardSlashes = checked; });

    LinkTagState &st = linkTags();
    // Only the first dialog of the run starts from a fresh record and collapsed; later ones reopen
    // with the last accepted values.
    if (!st.UrlEntryOpened) {
        InitUrlEntryRecord(st.UrlEntry);
        st.UrlEntryExpanded = false;
    }
    setExpanded(st.UrlEntryExpanded);

    for (const char *p : UrlPrefixes)
        lstURLPrefixes->addItem(TagCase(QString::fromLatin1(p)));
    lstURLPrefixes->addItem(QStringLiteral("#"));
    lstURLPrefixes->setCurrentIndex(0);
    FillUrlList();

    const UrlEntryRecord &rec = st.UrlEntry;
    txtURL->setText(rec.Url);
    txtTargetFrame->setEditText(rec.TargetFrame);
    optFullPath[rec.UseFullPath ? 0 : 1]->setChecked(true);
    chkForwardSlashes->setChecked(rec.ForwardSlashes);
    // The setting is reset to the record's choice on each opening, undoing any click left by a
    // cancelled dialog.
    app().settings.UseForwardSlashes = rec.ForwardSlashes;
    chkConvertToLowerCase->setChecked(rec.LowerCaseName);
    // Selected so that typing replaces the previous URL.
    txtURL->selectAll();
    txtURL->setFocus();
    // Set last, so a constructor that stops early still initialises the record next time.
    st.UrlEntryOpened = true;
}

bool frmURLEntry::isExpanded() const { return !m_more->isHidden(); }

void frmURLEntry::setExpanded(bool expanded)
{
    m_more->setVisible(expanded);
    SetResizeArrow(cmdResize, expanded);
    // With SetFixedSize, activating the layout resizes the dialog now instead of on the next
    // event.
    if (layout())
        layout()->activate(); // take the new height at once
    // Kept in the shared state so the next dialog opens the same way.
    linkTags().UrlEntryExpanded = expanded;
}

void frmURLEntry::cmdResize_Click() { setExpanded(!isExpanded()); }

void frmURLEntry::FillUrlList()
{
    lstURLs->clear();
    lstURLs->addItems(UrlPickList());
    // An empty pick list leaves no current item.
    if (lstURLs->count() > 0)
        lstURLs->setCurrentIndex(0);
}

void frmURLEntry::lstURLs_Click(int index)
{
    if (index < 0)
        return;
    // Replaces the whole URL rather than inserting, then leaves the cursor at the end for adding
    // an anchor or path.
    txtURL->setText(withForwardSlashes(lstURLs->itemText(index)));
    txtURL->setFocus();
    txtURL->setCursorPosition(int(txtURL->text().size()));
}

void frmURLEntry::cmdLoadFile_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select an image URL File"), UrlFileFilter);
    if (path.isEmpty())
        return;
    // Kept as the current URL file even when loading fails; the title shows the path only on
    // success, and the list is refilled either way.
    CurrentUrlFile() = path;
    if (LoadUrlPickList(path))
        setWindowTitle(path);
    FillUrlList();
}

void frmURLEntry::cmdSaveFile_Click()
{
    const QString path = ShowSaveDialog(QStringLiteral("Enter Name For Saved URL File"), UrlFileFilter);
    if (path.isEmpty())
        return;
    // Becomes the current URL file before the save, whether or not the save succeeds.
    CurrentUrlFile() = path;
    SaveUrlPickList(path);
}

void frmURLEntry::accept()
{
    LinkTagState &st = linkTags();
    st.LinkCancelled = false;
    // Spaces at either end are dropped from both stored fields.
    st.UrlEntry.Url = txtURL->text().trimmed();
    st.UrlEntry.TargetFrame = txtTargetFrame->currentText().trimmed();
    st.UrlEntry.UseFullPath = optFullPath[0]->isChecked();
    st.UrlEntry.ForwardSlashes = chkForwardSlashes->isChecked();
    st.UrlEntry.LowerCaseName = chkConvertToLowerCase->isChecked();
    // The caller reads the result from LinkUrl and LinkTarget; the record only seeds the next
    // opening.
    st.LinkUrl = st.UrlEntry.Url;
    st.LinkTarget = st.UrlEntry.TargetFrame;
    AddToUrlPickList(txtURL->text());
    QDialog::accept();
}

void frmURLEntry::reject()
{
    LinkTagState &st = linkTags();
    st.LinkCancelled = true;
    // LinkUrl carries the cancel marker as well as the flag, for callers that test the text.
    st.LinkUrl = LinkCancelledText;
    QDialog::reject();
}

void frmURLEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed once per dialog object: at the frame position of the last one hidden, else centred.
    if (m_placed)
        return;
    m_placed = true;
    LinkTagState &st = linkTags();
    if (st.UrlEntryPos)
        MoveFrameTo(this, *st.UrlEntryPos);
    else
        CenterForm(this);
    txtURL->setFocus();
}

void frmURLEntry::hideEvent(QHideEvent *event)
{
    // Stored before hiding, whether accepted or cancelled, so the next dialog opens where this one
    // was.
    linkTags().UrlEntryPos = FramePosition(this);
    QDialog::hideEvent(event);
}
