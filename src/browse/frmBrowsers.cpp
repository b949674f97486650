/*
 * Shows and edits the list of browsers a preview may use, as two list widgets holding the names
 * and the program paths, matched row by row. Selection and vertical scrolling in either list are
 * mirrored to the other, so a row always means one browser. The lists are filled from
 * app().settings.Browsers. Adding, renaming and removing change only the widgets until
 * cmdClose_Click writes them back, rebuilds the browser menus and selects the chosen browser. The
 * done override routes every close through cmdClose_Click, and m_closed makes it run once.
 */
#include "frmBrowsers.h"

#include "AppContext.h"
#include "BrowserChoice.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modBrowserMenus.h"
#include "modUtilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The value is stored in the HelpContextID property for the help lookup.
constexpr int HelpContext = 555;
const QString NameTitle = QStringLiteral("Browser name");

// The name is stored before the first comma of "name,path": a comma in it
// would move the rest into the path.
QString storableName(const QString &answer)
{
    QString name = answer;
    name.replace(QLatin1Char(','), QLatin1Char(' '));
    return name.simplified();
}

} // namespace

frmBrowsers::frmBrowsers(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowsers"));
    setWindowTitle(QStringLiteral("Browser list"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setProperty("HelpContextID", HelpContext);

    lblInstructions = PlainLabel(QString(), this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);

    lstBrowserNames = new QListWidget(this);
    lstBrowserNames->setObjectName(QStringLiteral("lstBrowserNames"));
    lstBrowserPaths = new QListWidget(this);
    lstBrowserPaths->setObjectName(QStringLiteral("lstBrowserPaths"));
    for (QListWidget *list : {lstBrowserNames, lstBrowserPaths}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    cmdAddBrowser = new QPushButton(QStringLiteral("&Add browser..."), this);
    cmdAddBrowser->setObjectName(QStringLiteral("cmdAddBrowser"));
    cmdRemove = new QPushButton(QStringLiteral("&Remove from list"), this);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setDefault(true);

    auto *lists = new QGridLayout;
    lists->addWidget(PlainLabelFor(QStringLiteral("Name:"), lstBrowserNames, this), 0, 0);
    lists->addWidget(PlainLabelFor(QStringLiteral("Location:"), lstBrowserPaths, this), 0, 1);
    lists->addWidget(lstBrowserNames, 1, 0);
    lists->addWidget(lstBrowserPaths, 1, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAddBrowser);
    buttons->addWidget(cmdRemove);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInstructions);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    // The two lists show one browser per row: a row chosen or scrolled in one
    // is chosen or scrolled in the other.
    // The selection, not the current row: a list that gets the focus makes
    // its first row current without anyone choosing it.
    const auto follow = [this](QListWidget *from, QListWidget *to) {
        connect(from, &QListWidget::itemSelectionChanged, this, [from, to] {
            // Each list's selection is read as a row number, with -1 for none, and compared with
            // the other list's.
            const int row = from->selectedItems().isEmpty() ? -1 : from->row(from->selectedItems().first());
            const int shown = to->selectedItems().isEmpty() ? -1 : to->row(to->selectedItems().first());
            // When the rows already match, nothing happens. This ends the echo between the two
            // connections: a change copied to the other list fires its handler, which finds the
            // rows equal.
            if (row == shown)
                return;
            if (row < 0)
                to->clearSelection();
            else
                to->setCurrentRow(row);
        });
    };
    follow(lstBrowserNames, lstBrowserPaths);
    follow(lstBrowserPaths, lstBrowserNames);
    // A scroll bar emits valueChanged only when its value actually changes, so this pair of
    // connections settles once both bars agree.
    connect(lstBrowserNames->verticalScrollBar(), &QScrollBar::valueChanged, lstBrowserPaths->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(lstBrowserPaths->verticalScrollBar(), &QScrollBar::valueChanged, lstBrowserNames->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(lstBrowserNames, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { lstBrowserNames_DblClick(lstBrowserNames->row(item)); });
    connect(cmdAddBrowser, &QPushButton::clicked, this, &frmBrowsers::cmdAddBrowser_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmBrowsers::cmdRemove_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBrowsers::cmdClose_Click);

    SetInstructions();
    // Rows follow the stored order, so row k stands for the browser at index k of the settings
    // list.
    for (const BrowserEntry &entry : std::as_const(app().settings.Browsers))
        addRow(entry.Name, entry.Path);
    resize(560, 300);
    CenterForm(this);
}

void frmBrowsers::SetInstructions()
{
    lblInstructions->setText(
        QStringLiteral("Use the \"Add browser...\" button to select one or more browsers which you want to use for "
                       "previewing")
        + QStringLiteral(" (testing) your files while you are working on them. To rename a browser which has already "
                         "been added, double-click on its name.")
        + QStringLiteral(" Note: The browsers marked with an asterisk \"*\" have been added automatically by the system."));
    // The label is repainted at once rather than waiting for the event loop.
    lblInstructions->repaint();
}

void frmBrowsers::addRow(const QString &name, const QString &path)
{
    lstBrowserNames->addItem(name);
    lstBrowserPaths->addItem(path);
}

void frmBrowsers::selectRow(int row)
{
    // Only the names list is set; the selection handler copies the row to the paths list.
    lstBrowserNames->setCurrentRow(row);
}

int frmBrowsers::selectedRow() const
{
    // Reading the paths list is enough because the two selections are kept equal. The result is -1
    // when nothing is selected.
    const QModelIndexList rows = lstBrowserPaths->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void frmBrowsers::cmdAddBrowser_Click()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Select a browser to use as an HTML test program");
    request.filter = QStringLiteral("Program Files (*.exe)|*.exe|All Files (*.*)|*.*");
    // Programs here have no extension.
    request.filterIndex = 2;
    // An empty path, from a cancelled dialog or only spaces, adds nothing.
    const QString path = prompter->openFile(request).trimmed();
    if (path.isEmpty())
        return;
    const std::optional<QString> answer =
        prompter->inputBox(NameTitle, QStringLiteral("Enter an identifying name for this browser"), QString());
    // A cancelled prompt or a name that cleans down to nothing discards the chosen path as well.
    const QString name = answer ? storableName(*answer) : QString();
    if (name.isEmpty())
        return;
    addRow(name, path);
}

void frmBrowsers::cmdRemove_Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The same row is taken from both lists, keeping them matched. takeItem hands back the item,
    // which is then deleted.
    delete lstBrowserPaths->takeItem(row);
    delete lstBrowserNames->takeItem(row);
}

void frmBrowsers::lstBrowserNames_DblClick(int row)
{
    // The row is checked against the names list before use.
    if (row < 0 || row >= lstBrowserNames->count())
        return;
    selectRow(row);
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    QListWidgetItem *item = lstBrowserNames->item(row);
    const std::optional<QString> answer =
        prompter->inputBox(NameTitle, QStringLiteral("Enter a new name for this browser"), item->text());
    const QString name = answer ? storableName(*answer) : QString();
    if (!name.isEmpty())
        item->setText(name);
}

void frmBrowsers::cmdClose_Click()
{
    // The write-back runs once, even though both the button and done lead here.
    if (m_closed)
        return;
    m_closed = true;
    Settings &s = app().settings;
    s.Browsers.clear();
    for (int k = 0; k < lstBrowserPaths->count(); ++k)
        s.Browsers.append({lstBrowserPaths->item(k)->text(), lstBrowserNames->item(k)->text()});

    // Every menu that lists the browsers follows the list, an empty one too:
    // a stale item would preview in whatever browser now has its number.
    RefreshBrowserMenus();

    // The window is hidden first, so the notice about an empty list shows without this window
    // behind it.
    if (s.BrowserCount() == 0) {
        hide();
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("No browsers have been selected. You will need to select at least one browser "
                                   "before you can test your work."),
                    ProductTitle);
    }
    const int row = selectedRow();
    // SelectBrowser takes a number counted from 1, so row 0 becomes browser 1. With no selection,
    // the current browser is left unchanged.
    if (row >= 0)
        SelectBrowser(row + 1);
    // The base class's done is called directly, not this class's override, so closing does not
    // come back here.
    QDialog::done(QDialog::Accepted);
}

void frmBrowsers::done(int result)
{
    // The title bar's close box and Esc close the list as Close does.
    if (!m_closed)
        cmdClose_Click();
    else
        QDialog::done(result);
}
