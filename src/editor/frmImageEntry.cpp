/*
 * Builds and runs the modal image dialog whose controls mirror one ImageAttributesRecord kept in
 * imageState(). The constructor lays out an upper part that is always shown and a lower part that
 * cmdResize hides or shows, wires each control to its handler, then calls Form_Load. On a run's
 * first open Form_Load centres the dialog and resets the record; on later opens it restores the
 * last expanded state and position. It then copies the record into the controls. cmdOK_Click
 * copies the controls back into the record and the related state fields before accepting, and
 * cmdCancel_Click marks the run cancelled. Browse can pass the chosen file through the preview
 * dialog, and the URL pick list is loaded from and saved to URL files.
 */
#include "frmImageEntry.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "ImageState.h"
#include "PlainText.h"
#include "SelectionKeeper.h"
#include "UrlPickList.h"
#include "cPicBox.h"
#include "frmImagePreview.h"
#include "modUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Filter for the pick list's open and save dialogs, written as description and pattern pairs
// separated by bars.
const QString kUrlFileFilter = QStringLiteral("URL Files (*.url)|*.url|All Files (*.*)|*.*");

// A zero shows as an empty box, so an attribute of 0 reads as not set: 0 gives "" and 120 gives
// "120".
QString numberText(int n) { return n == 0 ? QString() : QString::number(n); }

// The narrow, centred boxes used for width, height, spacing and border.
QLineEdit *numberBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedWidth(56);
    return box;
}

// Sets the object name and returns the widget, so creating and naming a control fit in one
// assignment.
template <class T> T *named(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

} // namespace

// The upper part holds the URL, the prefixes, Browse and the path options. m_lowerPart holds the
// pick list, map, size, spacing, alt text, border and alignment. Form_Load runs last, once every
// widget it fills exists.
frmImageEntry::frmImageEntry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmImageEntry"));
    setWindowTitle(QStringLiteral("Display an inline image"));
    setModal(true);

    // Upper part: always shown.
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdOK"));
    // Enter in the URL box presses OK.
    cmdOK->setDefault(true);
    cmdResize = named(new QToolButton(this), QStringLiteral("cmdResize"));
    SetResizeArrow(cmdResize, false);

    auto *prefixFrame = new QGroupBox(QStringLiteral("URL Prefixes"), this);
    lstURLPrefixes = named(new QComboBox(prefixFrame), QStringLiteral("lstURLPrefixes"));
    (new QVBoxLayout(prefixFrame))->addWidget(lstURLPrefixes);
    cmdBrowse = named(new QPushButton(QStringLiteral("&Browse..."), this), QStringLiteral("cmdBrowse"));
    chkPreview = named(new QCheckBox(QStringLiteral("&Preview"), this), QStringLiteral("chkPreview"));

    auto *urlFrame = new QGroupBox(QStringLiteral("Image URL"), this);
    txtURL = named(new QLineEdit(urlFrame), QStringLiteral("txtURL"));
    txtURL->setMinimumWidth(420);
    // The keeper is attached to the URL box, and the prefix list inserts its text through the
    // keeper rather than through txtURL directly.
    m_urlKeeper = new SelectionKeeper(txtURL);
    (new QVBoxLayout(urlFrame))->addWidget(txtURL);
    chkIsMap = named(new QCheckBox(QStringLiteral("Ismap"), this), QStringLiteral("chkIsMap"));
    // Index 0 is the full-path choice, and it is the only one that cmdOK_Click and cmdBrowse_Click
    // read.
    optFullPath[1] = named(new QRadioButton(QStringLiteral("Use file name only"), this), QStringLiteral("optFullPath(1)"));
    optFullPath[0] = named(new QRadioButton(QStringLiteral("Use full path"), this), QStringLiteral("optFullPath(0)"));
    // A set of its own: options of one parent also count those of its frames as theirs,
    // and focus on one of these would take the alignment options off the Tab path.
    auto *pathChoice = new QButtonGroup(this);
    pathChoice->addButton(optFullPath[0]);
    pathChoice->addButton(optFullPath[1]);

    auto *top = new QGridLayout;
    top->addWidget(prefixFrame, 0, 0);
    auto *browseColumn = new QVBoxLayout;
    browseColumn->addWidget(cmdBrowse);
    browseColumn->addWidget(chkPreview);
    top->addLayout(browseColumn, 0, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdResize, 0, Qt::AlignRight);
    buttons->addStretch();
    // The OK, Cancel and resize column spans all three rows of the upper grid.
    top->addLayout(buttons, 0, 2, 3, 1);
    top->addWidget(urlFrame, 1, 0, 1, 2);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(chkIsMap);
    pathRow->addStretch();
    pathRow->addWidget(optFullPath[1]);
    pathRow->addWidget(optFullPath[0]);
    top->addLayout(pathRow, 2, 0, 1, 2);

    // Lower part: shown when expanded.
    m_lowerPart = new QWidget(this);
    auto *pickFrame = new QGroupBox(QStringLiteral("You can select a URL for your image from the list"), m_lowerPart);
    lstURLs = named(new QComboBox(pickFrame), QStringLiteral("lstURLs"));
    cmdSaveFile = named(new QPushButton(QStringLiteral("&Save file..."), pickFrame), QStringLiteral("cmdSaveFile"));
    cmdLoadFile = named(new QPushButton(QStringLiteral("&Open file..."), pickFrame), QStringLiteral("cmdLoadFile"));
    auto *pickRow = new QHBoxLayout(pickFrame);
    pickRow->addWidget(lstURLs, 1);
    pickRow->addWidget(cmdSaveFile);
    pickRow->addWidget(cmdLoadFile);

    txtUseMap = named(new QLineEdit(m_lowerPart), QStringLiteral("txtUseMap"));
    chkConvertToLowerCase = named(new QCheckBox(QStringLiteral("Convert file name to lower case"), m_lowerPart),
                                  QStringLiteral("chkConvertToLowerCase"));
    chkForwardSlashes = named(new QCheckBox(QStringLiteral("Forward slashes in path name"), m_lowerPart),
                              QStringLiteral("chkForwardSlashes"));
    txtWidth = numberBox(QStringLiteral("txtWidth"), m_lowerPart);
    txtHeight = numberBox(QStringLiteral("txtHeight"), m_lowerPart);
    txtHspace = numberBox(QStringLiteral("txtHspace"), m_lowerPart);
    txtVspace = numberBox(QStringLiteral("txtVspace"), m_lowerPart);
    TxtAltText = named(new QLineEdit(m_lowerPart), QStringLiteral("TxtAltText"));
    txtBorder = numberBox(QStringLiteral("txtBorder"), m_lowerPart);

    auto *alignFrame = new QGroupBox(QStringLiteral("Image alignment"), m_lowerPart);
    auto *alignGrid = new QGridLayout(alignFrame);
    const QStringList alignCaptions = {QStringLiteral("&Bottom"),    QStringLiteral("&Top"),
                                       QStringLiteral("&Middle"),    QStringLiteral("&Left"),
                                       QStringLiteral("&Right"),     QStringLiteral("Te&xttop"),
                                       QStringLiteral("Absm&iddle"), QStringLiteral("Ba&seline"),
                                       QStringLiteral("&Absbott&om")};
    // The nine options fill a three-by-three grid column by column. Option i goes to row i % 3 and
    // column i / 3, so 4 (Right) lands in row 1, column 1, and 8 lands in row 2, column 2.
    for (int i = 0; i < 9; ++i) {
        optImagePosition[i] = named(new QRadioButton(alignCaptions.at(i), alignFrame),
                                    QStringLiteral("optImagePosition(%1)").arg(i));
        alignGrid->addWidget(optImagePosition[i], i % 3, i / 3);
        // The index is captured, so one handler serves all nine options.
        connect(optImagePosition[i], &QRadioButton::clicked, this, [this, i] { optImagePosition_Click(i); });
    }

    auto *lower = new QVBoxLayout(m_lowerPart);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(pickFrame);
    auto *mapRow = new QHBoxLayout;
    mapRow->addWidget(PlainLabelFor(QStringLiteral("Use map:"), txtUseMap, m_lowerPart));
    mapRow->addWidget(txtUseMap, 1);
    mapRow->addWidget(chkConvertToLowerCase);
    mapRow->addWidget(chkForwardSlashes);
    lower->addLayout(mapRow);
    auto *numbers = new QHBoxLayout;
    const std::pair<QString, QLineEdit *> numberRows[] = {{QStringLiteral("Width:"), txtWidth},
                                                          {QStringLiteral("Height:"), txtHeight},
                                                          {QStringLiteral("Hspace:"), txtHspace},
                                                          {QStringLiteral("Vspace:"), txtVspace}};
    // Each number box gets a label tied to it, followed by the box, on one row.
    for (const auto &[caption, box] : numberRows) {
        numbers->addWidget(PlainLabelFor(caption, box, m_lowerPart));
        numbers->addWidget(box);
    }
    numbers->addStretch();
    lower->addLayout(numbers);
    auto *altRow = new QHBoxLayout;
    altRow->addWidget(PlainLabelFor(QStringLiteral("Alternate text"), TxtAltText, m_lowerPart));
    altRow->addWidget(TxtAltText, 1);
    altRow->addWidget(PlainLabelFor(QStringLiteral("Border:"), txtBorder, m_lowerPart));
    altRow->addWidget(txtBorder);
    lower->addLayout(altRow);
    lower->addWidget(alignFrame);

    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(m_lowerPart);
    all->setSizeConstraint(QLayout::SetFixedSize); // fixed border; compact and expanded heights

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdResize, &QToolButton::clicked, this, [this] { cmdResize_Click(); });
    connect(cmdLoadFile, &QPushButton::clicked, this, [this] { cmdLoadFile_Click(); });
    connect(cmdSaveFile, &QPushButton::clicked, this, [this] { cmdSaveFile_Click(); });
    connect(lstURLPrefixes, &QComboBox::activated, this, [this](int i) { lstURLPrefixes_Click(i); });
    connect(lstURLs, &QComboBox::activated, this, [this](int i) { lstURLs_Click(i); });
    // The forward-slash choice goes into the settings at once, not at OK. lstURLs_Click and
    // cmdBrowse_Click therefore use it right after the click, and it stays even when the dialog is
    // cancelled.
    connect(chkForwardSlashes, &QCheckBox::clicked, this,
            [](bool on) { app().settings.UseForwardSlashes = on; });

    Form_Load();
}

void frmImageEntry::Form_Load()
{
    WaitCursor wait;
    ImageRunState &st = imageState();
    // The alignment table must hold one word per option, because the lookup below and cmdOK_Click
    // index it by option number.
    if (st.ImageAlignValues.size() != 9)
        InitImageAlignValues();

    if (!st.EntryOpenedBefore) {
        SetExpanded(false);
        CenterForm(this);
        InitImageRecord(st.ImageAttributes);
        // Preview on Browse starts on at a run's first open; after that it keeps whatever the last
        // OK stored.
        st.PreviewOnBrowse = true;
    } else {
        SetExpanded(st.EntryExpanded);
        MoveFrameTo(this, st.EntryPosition);
    }

    chkPreview->setChecked(st.PreviewOnBrowse);
    QStringList prefixes = {QStringLiteral("FILE:///"), QStringLiteral("HTTP://"), QStringLiteral("GOPHER://"),
                            QStringLiteral("FTP://"), QStringLiteral("FILE://")};
    if (app().settings.LowerCaseFlag)
        for (QString &p : prefixes)
            p = p.toLower();
    lstURLPrefixes->addItems(prefixes);
    lstURLPrefixes->setCurrentIndex(0);
    FillUrlList();

    const ImageAttributesRecord &r = st.ImageAttributes;
    txtURL->setText(r.Src);
    TxtAltText->setText(r.Alt);
    optFullPath[r.UseFullPath ? 0 : 1]->setChecked(true);
    chkConvertToLowerCase->setChecked(r.LowerCaseName);
    chkForwardSlashes->setChecked(r.ForwardSlashes);
    // The record's Align word is matched against the table without regard to case. A word that is
    // not found, or is empty, selects option 0 (Bottom).
    int align = 0;
    for (int i = 0; i < st.ImageAlignValues.size(); ++i)
        if (st.ImageAlignValues.at(i).compare(r.Align, Qt::CaseInsensitive) == 0) {
            align = i;
            break;
        }
    optImagePosition[align]->setChecked(true);
    txtWidth->setText(numberText(r.Width));
    txtHeight->setText(numberText(r.Height));
    txtHspace->setText(numberText(r.HSpace));
    txtVspace->setText(numberText(r.VSpace));
    // The border box shows the number when it is positive, "0" when the record asks for BORDER=0,
    // and nothing otherwise; cmdOK_Click reads the box back by the same rule.
    txtBorder->setText(r.Border > 0 ? QString::number(r.Border) : r.NoBorder ? QStringLiteral("0") : QString());
    chkIsMap->setChecked(r.IsMap);
    txtUseMap->setText(r.UseMap);
    // The URL is selected so that typing replaces all of it.
    txtURL->selectAll();

    // Set last, so the next open takes the restore path above.
    st.EntryOpenedBefore = true;
}

// Reloads the pick list from UrlPickList() and selects its first entry; an empty list is left with
// no selection.
void frmImageEntry::FillUrlList()
{
    lstURLs->clear();
    lstURLs->addItems(UrlPickList());
    if (lstURLs->count() > 0)
        lstURLs->setCurrentIndex(0);
}

// isHidden reflects the part's own hidden state, so the answer is right even before the dialog is
// shown, when isVisible would report false for every child.
bool frmImageEntry::IsExpanded() const { return !m_lowerPart->isHidden(); }

// The state is also recorded in imageState, so the next Form_Load opens the dialog the same way.
void frmImageEntry::SetExpanded(bool expanded)
{
    m_lowerPart->setVisible(expanded);
    SetResizeArrow(cmdResize, expanded);
    imageState().EntryExpanded = expanded;
}

// Focus is set after the base show, so the URL box rather than the first button receives
// keystrokes.
void frmImageEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtURL->setFocus();
}

// Every way of closing passes through here (OK, Cancel or the close box), so the position is saved
// each time for the next Form_Load.
void frmImageEntry::done(int result)
{
    imageState().EntryPosition = FramePosition(this);
    QDialog::done(result);
}

void frmImageEntry::cmdResize_Click() { SetExpanded(!IsExpanded()); }

// A negative index means no entry. Otherwise the chosen prefix goes through m_urlKeeper into the
// URL box.
void frmImageEntry::lstURLPrefixes_Click(int index)
{
    if (index >= 0)
        m_urlKeeper->insert(lstURLPrefixes->itemText(index));
}

// Copies the picked URL into the URL box, turning backslashes into slashes when the setting asks
// for it, and puts the cursor at the end for further typing.
void frmImageEntry::lstURLs_Click(int index)
{
    if (index < 0)
        return;
    const QString url = lstURLs->itemText(index);
    txtURL->setText(app().settings.UseForwardSlashes ? BackslashToSlash(url) : url);
    txtURL->setFocus();
    txtURL->setCursorPosition(int(txtURL->text().size()));
}

// Only two options have a word of their own: 1 stores "top" and 2 stores "middle". Every other
// index, such as 0 or 5, stores "bottom".
void frmImageEntry::optImagePosition_Click(int index)
{
    imageState().ImageAlignWord = index == 1 ? QStringLiteral("top")
                                  : index == 2 ? QStringLiteral("middle")
                                               : QStringLiteral("bottom");
}

// Copies every control into the record and the run state, adds the URL to the pick list, then
// accepts.
void frmImageEntry::cmdOK_Click()
{
    ImageRunState &st = imageState();
    st.ImageCancelled = false;
    ImageAttributesRecord &r = st.ImageAttributes;
    // Src is trimmed, while ImageUrl and the pick list below receive the box text exactly as
    // typed.
    r.Src = txtURL->text().trimmed();
    r.Alt = TxtAltText->text();
    // "BOTTOM" stays when no option is checked or when the checked option has no entry in the
    // alignment table; otherwise the checked option's table word is stored.
    r.Align = QStringLiteral("BOTTOM");
    for (int i = 0; i < 9; ++i)
        if (optImagePosition[i]->isChecked() && i < st.ImageAlignValues.size()) {
            r.Align = st.ImageAlignValues.at(i);
            break;
        }
    r.UseFullPath = optFullPath[0]->isChecked();
    r.ForwardSlashes = chkForwardSlashes->isChecked();
    r.LowerCaseName = chkConvertToLowerCase->isChecked();
    r.Width = LeadingNumber(txtWidth->text());
    r.Height = LeadingNumber(txtHeight->text());
    r.HSpace = LeadingNumber(txtHspace->text());
    r.VSpace = LeadingNumber(txtVspace->text());
    // BORDER=0 is written only while the box holds "0".
    r.NoBorder = txtBorder->text().trimmed() == QLatin1String("0");
    r.Border = LeadingNumber(txtBorder->text());
    r.IsMap = chkIsMap->isChecked();
    r.UseMap = txtUseMap->text();
    st.ImageUrl = txtURL->text();
    st.ImageAltText = TxtAltText->text();
    AddToUrlPickList(txtURL->text());
    // The Preview choice is kept only on OK, so a cancelled dialog leaves the previous choice for
    // the next open.
    st.PreviewOnBrowse = chkPreview->isChecked();
    accept();
}

// Marks the run cancelled and puts a fixed marker text in ImageUrl in place of a URL, then
// rejects.
void frmImageEntry::cmdCancel_Click()
{
    ImageRunState &st = imageState();
    st.ImageCancelled = true;
    st.ImageUrl = QStringLiteral("TEXT CANCELLED");
    reject();
}

// Chooses an image file, optionally passes it through the preview, then writes its URL into the
// box and fills width and height from the picture.
void frmImageEntry::cmdBrowse_Click()
{
    ImageRunState &st = imageState();
    // Cleared first, so an accept left over from an earlier preview cannot count for this one.
    st.ImagePreviewAccepted = false;
    QString path = ChooseImageFile();
    // An empty path means the file dialog was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    if (chkPreview->isChecked()) {
        // The preview reads its file from ImagePreviewFile and may replace it through its own
        // Browse, so the path is read back after an accepted preview. A declined preview leaves
        // the URL box as it was.
        st.ImagePreviewFile = path;
        ShowImagePreview();
        if (!st.ImagePreviewAccepted)
            return;
        path = st.ImagePreviewFile;
    }
    // The form of the URL follows the full-path option, the slash setting and the lower-case
    // choice.
    txtURL->setText(ImageUrlForFile(path, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                                    chkConvertToLowerCase->isChecked()));
    const QSize size = MeasurePictureFile(path);
    // The boxes change only when a size could be measured. Each dimension is capped at 32767, so a
    // width of 40000 is entered as 32767.
    if (size.isValid()) {
        txtWidth->setText(QString::number(std::min(size.width(), 32767)));
        txtHeight->setText(QString::number(std::min(size.height(), 32767)));
    }
}

// Loads a URL file into the pick list and remembers it as the current URL file; a cancelled dialog
// changes nothing.
void frmImageEntry::cmdLoadFile_Click()
{
    const QString path = ShowOpenDialog(QStringLiteral("Select an image URL File"), kUrlFileFilter);
    if (path.isEmpty())
        return;
    CurrentUrlFile() = path;
    LoadUrlPickList(path);
    FillUrlList();
}

// Saves the pick list under the chosen name, which becomes the current URL file.
void frmImageEntry::cmdSaveFile_Click()
{
    const QString path = ShowSaveDialog(QStringLiteral("Enter Name For Saved URL File"), kUrlFileFilter);
    if (path.isEmpty())
        return;
    CurrentUrlFile() = path;
    SaveUrlPickList(path);
}
