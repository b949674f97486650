/*
 * Builds the URL search window and runs its searches over a list of entry items. The constructor
 * keeps two copies of the items it gets. lstBackup stays as received and every search reads it,
 * while lstHold holds the current result that the list shows and that result() hands back after
 * Accept. The option buttons are read only when Search is clicked, except the View group, whose
 * change refills the list at once. Restore List copies lstBackup back into lstHold.
 */
#include "frmURLSearch.h"

#include "UrlItemModel.h"
#include "WideListView.h"
#include "modUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Puts the radio buttons in a box of their own with a QButtonGroup, so each box's buttons exclude
// one another but not those of other boxes. The two containing/not containing pairs share captions
// yet are checked apart. across lays the buttons in a row instead of a column.
QGroupBox *optionGroup(const QString &title, std::initializer_list<QRadioButton *> buttons, QWidget *parent,
                       bool across = false)
{
    auto *box = new QGroupBox(title, parent);
    QBoxLayout *l = across ? static_cast<QBoxLayout *>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    for (QRadioButton *b : buttons) {
        b->setParent(box);
        group->addButton(b);
        l->addWidget(b);
    }
    return box;
}

} // namespace

frmURLSearch::frmURLSearch(const UrlItems &items, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmURLSearch"));
    setWindowTitle(QStringLiteral("URL Search"));
    WaitCursor wait;
    // lstHold is what is shown and returned; lstBackup keeps the items as received, for searches
    // and for Restore List.
    lstHold = items;
    lstBackup = items;

    // The buttons are made without a parent; optionGroup gives each one its box.
    auto radio = [](const QString &caption) { return new QRadioButton(caption); };
    optViewUrls = radio(QStringLiteral("U&RLs only"));
    optViewComments = radio(QStringLiteral("Co&mments only"));
    optViewBoth = radio(QStringLiteral("B&oth"));
    optForUrls = radio(QStringLiteral("&URLs"));
    optForComments = radio(QStringLiteral("Commen&ts"));
    optForEither = radio(QStringLiteral("URLs &or comments"));
    optContaining1 = radio(QStringLiteral("con&taining"));
    optNotContaining1 = radio(QStringLiteral("not co&ntaining"));
    optContaining2 = radio(QStringLiteral("con&taining"));
    optNotContaining2 = radio(QStringLiteral("not co&ntaining"));
    optAnd = radio(QStringLiteral("an&d"));
    optOr = radio(QStringLiteral("o&r"));
    optIgnore = radio(QStringLiteral("&Ignore SEARCH TEXT 2"));
    chkCase = new QCheckBox(QStringLiteral("C&ase sensitive search"), this);
    txtSearch1 = new QPlainTextEdit(this);
    txtSearch2 = new QPlainTextEdit(this);
    // Three text lines high plus 12 pixels of frame, e.g. 3 × 16 + 12 = 60 pixels for a line
    // spacing of 16.
    for (QPlainTextEdit *t : {txtSearch1, txtSearch2})
        t->setMaximumHeight(fontMetrics().lineSpacing() * 3 + 12);

    m_display = new UrlItemModel(this);
    lstDisplay = new WideListView(this);
    lstDisplay->setModel(m_display);
    lstDisplay->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDisplay->setEditTriggers(QAbstractItemView::NoEditTriggers);

    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdRestore = new QPushButton(QStringLiteral("Rest&ore List"), this);
    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto *texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("SEARCH TEXT 1"), this), 0, 0);
    texts->addWidget(txtSearch1, 1, 0);
    texts->addWidget(optionGroup(QString(), {optContaining1, optNotContaining1}, this), 1, 1);
    texts->addWidget(optionGroup(QString(), {optAnd, optOr, optIgnore}, this, true), 2, 0, 1, 2);
    texts->addWidget(new QLabel(QStringLiteral("SEARCH TEXT 2"), this), 3, 0);
    texts->addWidget(txtSearch2, 4, 0);
    texts->addWidget(optionGroup(QString(), {optContaining2, optNotContaining2}, this), 4, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(optionGroup(QStringLiteral("Search for"), {optForUrls, optForComments, optForEither}, this));
    side->addWidget(optionGroup(QStringLiteral("View"), {optViewUrls, optViewComments, optViewBoth}, this));
    side->addWidget(chkCase);
    side->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addLayout(side);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdSearch, cmdRestore, cmdAccept, cmdCancel}) {
        // No button becomes the default, so Enter never clicks one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(lstDisplay, 1);
    v->addLayout(buttons);

    // Start state: text 2 ignored, both texts matched as containing, both fields searched and both
    // shown.
    optIgnore->setChecked(true);
    optContaining1->setChecked(true);
    optContaining2->setChecked(true);
    optViewBoth->setChecked(true);
    optForEither->setChecked(true);

    for (QRadioButton *b : {optViewUrls, optViewComments, optViewBoth})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refill();
        });
    connect(cmdSearch, &QPushButton::clicked, this, &frmURLSearch::search);
    connect(cmdRestore, &QPushButton::clicked, this, &frmURLSearch::restoreList);
    // Accept and Cancel only close the dialog; the caller reads result() to take the narrowed
    // items.
    connect(cmdAccept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shows every received item before any search.
    refill();
    resize(620, 480);
}

QStringList frmURLSearch::displayed() const { return m_display->rows(); }

void frmURLSearch::refill()
{
    // The checked View button picks the columns; Both when neither single view is chosen.
    const UrlView view = optViewUrls->isChecked()       ? UrlView::Urls
                         : optViewComments->isChecked() ? UrlView::Comments
                                                        : UrlView::Both;
    // The model is rebuilt from lstHold each time, so a change of view keeps the search result.
    m_display->setItems(lstHold, view);
}

void frmURLSearch::search()
{
    // The query is built from the buttons as they stand at the click; changing a button alone
    // doesn't search again.
    UrlSearchQuery q;
    q.field = optForUrls->isChecked()       ? UrlSearchQuery::Field::Urls
              : optForComments->isChecked() ? UrlSearchQuery::Field::Comments
                                            : UrlSearchQuery::Field::Either;
    q.text1 = txtSearch1->toPlainText();
    q.text2 = txtSearch2->toPlainText();
    q.containing1 = optContaining1->isChecked();
    q.containing2 = optContaining2->isChecked();
    // Ignore is the start setting, so only text 1 counts unless and or or is chosen.
    q.logic = optAnd->isChecked() ? UrlSearchQuery::Logic::And
              : optOr->isChecked() ? UrlSearchQuery::Logic::Or
                                   : UrlSearchQuery::Logic::Ignore;
    q.caseSensitive = chkCase->isChecked();
    UrlSearchResult r;
    {
        // The wait cursor lasts only for the search, so the message boxes below show the normal
        // cursor.
        WaitCursor wait;
        r = RunUrlSearch(lstBackup, q);
    }
    auto noText = [](const char *label) {
        ShowMessage(MsgIcon::Question, MsgButtons::OK,
                    QStringLiteral("No text in \"") + QLatin1String(label) + QLatin1Char('"'), ProductTitle);
    };
    // Every search starts from the items as received.
    lstHold = r.items;
    // A search text left blank while the query needs it ends here with a message, and the list
    // shown is not refilled.
    if (r.missing == UrlSearchResult::Missing::Text1) {
        noText("SEARCH TEXT 1");
        return;
    }
    if (r.missing == UrlSearchResult::Missing::Text2) {
        noText("SEARCH TEXT 2");
        return;
    }
    refill();
    // Reports the number of items found, e.g. "Found 3 items." for three matches, whichever
    // columns the View shows.
    ShowMessage(MsgIcon::Information, MsgButtons::OK,
                lstHold.isEmpty() ? QStringLiteral("No matching items found.")
                                  : QStringLiteral("Found ") + QString::number(lstHold.size()) + QStringLiteral(" items."),
                ProductTitle);
}

void frmURLSearch::restoreList()
{
    // Back to the items as received; the search texts and options stay as they are.
    lstHold = lstBackup;
    refill();
}
