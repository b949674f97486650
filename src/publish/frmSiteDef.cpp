/*
 * Edits the shared site list in a dialog. The constructor reloads sites.def into siteDefs(), and
 * the text boxes always show the record at m_edited. Before the edited row changes (a click or
 * New), StoreSiteFields writes the boxes back into that record, cut to the file's field sizes.
 * Only OK writes the file, through SaveSiteDefs; Cancel just closes the dialog.
 */
#include "frmSiteDef.h"

#include "AppContext.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modSiteDefs.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmSiteDef::frmSiteDef(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSiteDef"));
    setWindowTitle(QStringLiteral("Site Definition"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // A doubled ampersand shows one literal "&" in the caption instead of marking a shortcut key.
    cmdOK = new QPushButton(QStringLiteral("&Exit && Save Changes"), this);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdCancel);
    top->addWidget(cmdOK);

    txtSiteName = new QLineEdit(this);
    txtAddress = new QLineEdit(this);
    txtUserName = new QLineEdit(this);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    chkSavePswd = new QCheckBox(QStringLiteral("Save password"), this);
    txtWebRoot = new QLineEdit(this);
    lblPasswordWarning = PlainLabel(QStringLiteral("Only 20 characters without blanks at either end are kept."), this);
    lblPasswordWarning->hide();
    auto *note = PlainLabel(QStringLiteral("This is the directory where your web files are stored on this site, such as "
                                           "\"www\". Leave it blank if you don't know what it is and ask your sysadmin later."),
                            this);
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    note->setFont(small);

    txtSiteName->setToolTip(PlainToolTip(QStringLiteral("A descriptive name for the site being defined; pick whatever you like")));
    txtAddress->setToolTip(PlainToolTip(QStringLiteral("The site's internet host name or IP #")));
    txtUserName->setToolTip(PlainToolTip(QStringLiteral("Your username on this site")));
    txtPassword->setToolTip(PlainToolTip(QStringLiteral("Your password on this site")));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Site name:"), txtSiteName);
    form->addRow(QStringLiteral("Site Address:"), txtAddress);
    form->addRow(QStringLiteral("Username:"), txtUserName);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    form->addRow(QString(), lblPasswordWarning);
    form->addRow(QString(), chkSavePswd);
    form->addRow(QStringLiteral("Web root:"), txtWebRoot);
    form->addRow(QString(), note);

    lstSites = new QListWidget(this);
    lstSites->setAccessibleName(QStringLiteral("Sites"));
    cmdNew = new QPushButton(QStringLiteral("&New"), this);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdNew->setToolTip(PlainToolTip(QStringLiteral("Create a new blank site entry")));
    cmdDelete->setToolTip(PlainToolTip(QStringLiteral("Delete currently selected site")));
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdNew);
    listButtons->addWidget(cmdDelete);
    auto *right = new QVBoxLayout;
    right->addWidget(lstSites);
    right->addLayout(listButtons);
    auto *lower = new QHBoxLayout;
    lower->addLayout(form, 3);
    lower->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lower);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtSiteName, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Renames the list row of the site being edited while its name is typed; the range check
        // covers an m_edited of -1 or past the list's end.
        if (m_edited >= 0 && m_edited < lstSites->count())
            lstSites->item(m_edited)->setText(t);
    });
    connect(txtPassword, &QLineEdit::textChanged, this, [this](const QString &t) {
        // fitsField fails on more than 20 characters, a blank at either end, or a character with
        // no single Windows-1252 byte.
        lblPasswordWarning->setVisible(!SiteDefs::fitsField(t, SiteDefs::PasswordSize));
    });
    // A click picks the site to edit; moving the highlight with the keys does not.
    connect(lstSites, &QListWidget::clicked, this, [this](const QModelIndex &i) { lstSites_Click(i.row()); });
    connect(cmdNew, &QPushButton::clicked, this, &frmSiteDef::cmdNew_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSiteDef::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSiteDef::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The list starts from the file each time the dialog opens; a missing file is created with one
    // unnamed site.
    LoadSiteDefs();
    const SiteDefsState &st = siteDefs();
    for (int k = 0; k < st.SiteCount; ++k)
        lstSites->addItem(st.Sites[k].SiteName.trimmed());
    // The list is empty only when the file held no whole record; row 0 is then the blank
    // placeholder, shown but never stored.
    if (lstSites->count())
        lstSites->setCurrentRow(0);
    m_edited = 0;
    ShowSite(0);
    txtSiteName->setFocus();
}

void frmSiteDef::ShowSite(int index)
{
    const SiteDefsState &st = siteDefs();
    // Checked against Sites, not SiteCount, so the placeholder of an empty list can still be
    // shown.
    if (index < 0 || index >= st.Sites.size())
        return;
    const SiteRecord &s = st.Sites[index];
    txtSiteName->setText(s.SiteName.trimmed());
    txtAddress->setText(s.Address.trimmed());
    txtUserName->setText(s.UserName.trimmed());
    txtPassword->setText(s.Password.trimmed());
    chkSavePswd->setChecked(s.SavePassword != 0);
    txtWebRoot->setText(s.WebRoot.trimmed());
}

void frmSiteDef::StoreSiteFields()
{
    SiteDefsState &st = siteDefs();
    // With no sites there is no record to hold the boxes, so their text is dropped.
    if (st.SiteCount == 0 || m_edited < 0 || m_edited >= st.SiteCount)
        return;
    SiteRecord &s = st.Sites[m_edited];
    // left() cuts each field to its size in the file, so a 35-character name keeps its first 30.
    s.SiteName = txtSiteName->text().left(SiteDefs::NameSize);
    s.Address = txtAddress->text().left(SiteDefs::AddressSize);
    s.UserName = txtUserName->text().left(SiteDefs::UserSize);
    s.Password = txtPassword->text().left(SiteDefs::PasswordSize);
    // -1 marks a ticked box, as the file stores it; when the box is unticked, encode writes a
    // blank password.
    s.SavePassword = chkSavePswd->isChecked() ? -1 : 0;
    s.WebRoot = txtWebRoot->text().left(SiteDefs::WebRootSize);
}

void frmSiteDef::focusName()
{
    txtSiteName->setFocus();
    txtSiteName->end(false);
}

void frmSiteDef::lstSites_Click(int row)
{
    // The boxes still hold the previous site, so they are stored before m_edited moves.
    StoreSiteFields();
    m_edited = row;
    if (row < 0)
        return;
    ShowSite(row);
    focusName();
}

void frmSiteDef::cmdNew_Click()
{
    StoreSiteFields();
    SiteDefsState &st = siteDefs();
    const SiteRecord fresh = SiteDefs::unnamedSite();
    // With SiteCount 0, Sites holds one blank placeholder, which the new site overwrites;
    // otherwise the new site is appended. For example, 3 sites become 4 and m_edited becomes 3.
    if (st.SiteCount < st.Sites.size())
        st.Sites[st.SiteCount] = fresh;
    else
        st.Sites.append(fresh);
    lstSites->addItem(fresh.SiteName);
    m_edited = st.SiteCount;
    st.SiteCount += 1;
    // Trims Sites to SiteCount, dropping anything past the last counted record.
    st.Sites.resize(st.SiteCount);
    lstSites->setCurrentRow(m_edited);
    ShowSite(m_edited);
    focusName();
}

void frmSiteDef::cmdDelete_Click()
{
    SiteDefsState &st = siteDefs();
    if (lstSites->count() == 0 || m_edited < 0 || m_edited >= st.SiteCount)
        return;
    // Nothing is stored first, because the typed text belongs to the record being removed.
    delete lstSites->takeItem(m_edited);
    st.Sites.removeAt(m_edited);
    st.SiteCount -= 1;
    // Sites must keep at least one element, even when the last site is gone.
    if (st.Sites.isEmpty())
        st.Sites.append(SiteRecord{});
    // Deleting the last row moves the edit to the new last row: with 3 sites, deleting row 2
    // leaves m_edited at 1.
    if (m_edited >= st.SiteCount)
        m_edited = st.SiteCount - 1;
    if (st.SiteCount > 0) {
        lstSites->setCurrentRow(m_edited);
        ShowSite(m_edited);
    } else {
        m_edited = 0;
        // The list is never left empty: a fresh unnamed site takes row 0, and since SiteCount is 0
        // here, cmdNew_Click stores nothing first.
        cmdNew_Click();
    }
    focusName();
}

void frmSiteDef::cmdOK_Click()
{
    // The boxes are stored first so that the site on screen is saved too.
    StoreSiteFields();
    QString error;
    if (!SaveSiteDefs(&error)) {
        // The sites stay in the window, so nothing typed is lost.
        ShowErrorMessage(error);
        return;
    }
    accept();
}

void ShowSiteDef()
{
    frmSiteDef dialog;
    CenterForm(&dialog);
    if (Prompter *p = app().services.prompter)
        p->execDialog(dialog, QStringLiteral("frmSiteDef"));
}
