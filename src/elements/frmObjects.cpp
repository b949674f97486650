/*
 * Builds the OBJECT tag dialog and wraps the active selection in the start and end markup that
 * BuildObjectTag returns. An upper grid holds the identity and URL fields. An advanced panel with
 * size, spacing, standby, border and alignment fields is shown or hidden by cmdResize. Every field
 * is copied into the shared ObjectDialogState on Apply and on Close or Esc, and the constructor
 * restores them on every opening after the first. The URL prefix list inserts into whichever of
 * the three URL boxes was last clicked or focused, as the event filter tracks it.
 */
#include "frmObjects.h"

#include "AppContext.h"
#include "ButtonNames.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "PlainText.h"
#include "Prompter.h"
#include "frmDefParams.h"
#include "frmImagePreview.h"
#include "modImages.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ObjectDialogState &objectDialogState()
{
    return app().state<ObjectDialogState>();
}

frmObjects::frmObjects(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmObjects"));
    setWindowTitle(QStringLiteral("Object tag"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdResetDefaults = new QPushButton(QStringLiteral("&Reset defaults"), this);
    cmdOK = new QPushButton(QStringLiteral("&Apply object tags"), this);
    cmdOK->setDefault(true);
    // Shows or hides pnlAdvanced through setExpanded. Its arrow is drawn by SetResizeArrow.
    cmdResize = new QToolButton(this);

    auto *upper = new QWidget(this);
    auto *prefixes = new QGroupBox(QStringLiteral("URL Prefixes"), upper);
    lstURLPrefixes = new QComboBox(prefixes);
    lstURLPrefixes->setMinimumContentsLength(10);
    (new QVBoxLayout(prefixes))->addWidget(lstURLPrefixes);
    // Index 1 (file name only) is the default. SaveObjectSettings stores fullPath as index 0 being
    // checked.
    optFullPath[1] = new QRadioButton(QStringLiteral("&Use file name only"), upper);
    optFullPath[0] = new QRadioButton(QStringLiteral("Use full &path"), upper);
    optFullPath[1]->setChecked(true);
    txtID = new QLineEdit(upper);
    chkUseDeclare = new QCheckBox(QStringLiteral("Declare"), upper);
    chkUseShapes = new QCheckBox(QStringLiteral("Shapes"), upper);
    chkPreview = new QCheckBox(QStringLiteral("&Preview"), upper);
    chkPreview->setChecked(true);
    // Hidden but still saved, restored and reset, and it still decides whether
    // cmdBrowseForClassID_Click shows a preview.
    chkPreview->setVisible(false);
    txtClassID = new QLineEdit(upper);
    txtClassID->setMinimumWidth(260);
    cmdBrowseForClassID = new QPushButton(QStringLiteral("&Browse..."), upper);
    cmdBrowseForClassID->setObjectName(QStringLiteral("cmdBrowseForClassID"));
    cmdInsClsid = new QPushButton(QStringLiteral("&Insert Clsid..."), upper);
    cmdInsClsid->setObjectName(QStringLiteral("cmdInsClsid"));
    txtCodeBase = new QLineEdit(upper);
    cmdBrowseForCodeBase = new QPushButton(QStringLiteral("B&rowse..."), upper);
    comCodeType = new QComboBox(upper);
    txtDataURL = new QLineEdit(upper);
    cmdBrowseForData = new QPushButton(QStringLiteral("Br&owse..."), upper);
    comDataType = new QComboBox(upper);
    // Editable lists of MediaTypes that start with empty text, so no type is preselected.
    for (QComboBox *c : {comCodeType, comDataType}) {
        c->setEditable(true);
        c->addItems(MediaTypes());
        c->setCurrentText(QString());
    }
    cmdDefineParameters = new QPushButton(QStringLiteral("Define &Parameters"), upper);
    cmdDefineParameters->setObjectName(QStringLiteral("cmdDefineParameters"));
    auto *ul = new QGridLayout(upper);
    ul->setContentsMargins(0, 0, 0, 0);
    auto *paths = new QHBoxLayout;
    paths->addWidget(optFullPath[1]);
    paths->addWidget(optFullPath[0]);
    paths->addStretch();
    ul->addLayout(paths, 0, 0, 1, 3);
    ul->addWidget(prefixes, 0, 3, 2, 1);
    ul->addWidget(PlainLabelFor(QStringLiteral("ID:"), txtID, upper), 1, 0);
    ul->addWidget(txtID, 1, 1);
    auto *flags = new QHBoxLayout;
    flags->addWidget(chkUseDeclare);
    flags->addWidget(chkUseShapes);
    ul->addLayout(flags, 1, 2);
    ul->addWidget(PlainLabelFor(QStringLiteral("Class ID:"), txtClassID, upper), 2, 0);
    ul->addWidget(txtClassID, 2, 1);
    ul->addWidget(cmdBrowseForClassID, 2, 2);
    ul->addWidget(cmdInsClsid, 2, 3);
    ul->addWidget(PlainLabelFor(QStringLiteral("Code Base:"), txtCodeBase, upper), 3, 0);
    ul->addWidget(txtCodeBase, 3, 1);
    ul->addWidget(cmdBrowseForCodeBase, 3, 2);
    ul->addWidget(PlainLabelFor(QStringLiteral("Code Type:"), comCodeType, upper), 4, 0);
    ul->addWidget(comCodeType, 4, 1);
    ul->addWidget(PlainLabelFor(QStringLiteral("Data:"), txtDataURL, upper), 5, 0);
    ul->addWidget(txtDataURL, 5, 1);
    ul->addWidget(cmdBrowseForData, 5, 2);
    ul->addWidget(PlainLabelFor(QStringLiteral("Type:"), comDataType, upper), 6, 0);
    ul->addWidget(comDataType, 6, 1);
    ul->addWidget(cmdDefineParameters, 6, 2, 1, 2);

    pnlAdvanced = new QWidget(this);
    chkConvertToLowerCase = new QCheckBox(QStringLiteral("&Convert file names to lower case"), pnlAdvanced);
    chkForwardSlashes = new QCheckBox(QStringLiteral("&Forward slashes in path names"), pnlAdvanced);
    const auto box = [this] {
        auto *b = new QLineEdit(pnlAdvanced);
        b->setMaximumWidth(70);
        return b;
    };
    txtObjWidth = box();
    txtObjHeight = box();
    txtHspace = box();
    txtVspace = box();
    txtBorder = box();
    txtStandbyMsg = new QLineEdit(pnlAdvanced);
    auto *align = new QGroupBox(QStringLiteral("Object alignment"), pnlAdvanced);
    auto *al = new QGridLayout(align);
    // Index 0 (Bottom) is the default and the fallback in SaveObjectSettings.
    const char *const captions[] = {"&Bottom", "&Top", "&Middle", "&Left", "&Right",
                                    "Te&xttop", "Absm&iddle", "Ba&seline", "&Absbott&om"};
    for (int i = 0; i < 9; ++i) {
        optObjAlignment[i] = new QRadioButton(QString::fromLatin1(captions[i]), align);
        // Three per row: for example i = 4 goes to row 1, column 1.
        al->addWidget(optObjAlignment[i], i / 3, i % 3);
    }
    auto *adv = new QGridLayout(pnlAdvanced);
    adv->setContentsMargins(0, 0, 0, 0);
    adv->addWidget(chkConvertToLowerCase, 0, 0, 1, 4);
    adv->addWidget(chkForwardSlashes, 1, 0, 1, 4);
    adv->addWidget(PlainLabelFor(QStringLiteral("Width:"), txtObjWidth, pnlAdvanced), 2, 0);
    adv->addWidget(txtObjWidth, 2, 1);
    adv->addWidget(PlainLabelFor(QStringLiteral("Height:"), txtObjHeight, pnlAdvanced), 2, 2);
    adv->addWidget(txtObjHeight, 2, 3);
    adv->addWidget(PlainLabelFor(QStringLiteral("Hspace:"), txtHspace, pnlAdvanced), 3, 0);
    adv->addWidget(txtHspace, 3, 1);
    adv->addWidget(PlainLabelFor(QStringLiteral("Vspace:"), txtVspace, pnlAdvanced), 3, 2);
    adv->addWidget(txtVspace, 3, 3);
    auto *standby = new QLabel(QStringLiteral("&Standby Message:"), pnlAdvanced);
    standby->setTextFormat(Qt::PlainText);
    standby->setBuddy(txtStandbyMsg);
    adv->addWidget(standby, 4, 0);
    adv->addWidget(txtStandbyMsg, 4, 1, 1, 3);
    auto *border = new QLabel(QStringLiteral("Bor&der:"), pnlAdvanced);
    border->setTextFormat(Qt::PlainText);
    border->setBuddy(txtBorder);
    adv->addWidget(border, 5, 0);
    adv->addWidget(txtBorder, 5, 1);
    adv->addWidget(align, 6, 0, 1, 4);

    auto *top = new QHBoxLayout;
    top->addWidget(cmdClose);
    top->addWidget(cmdResetDefaults);
    top->addStretch();
    top->addWidget(cmdOK);
    top->addWidget(cmdResize);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(upper);
    layout->addWidget(pnlAdvanced);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmObjects::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmObjects::reject);
    connect(cmdResetDefaults, &QPushButton::clicked, this, &frmObjects::ResetObjectDefaults);
    connect(cmdResize, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    connect(cmdInsClsid, &QPushButton::clicked, this, &frmObjects::cmdInsClsid_Click);
    connect(cmdBrowseForClassID, &QPushButton::clicked, this, &frmObjects::cmdBrowseForClassID_Click);
    // An empty path from a chooser means cancelled, and browseInto then does nothing.
    connect(cmdBrowseForCodeBase, &QPushButton::clicked, this, [this] { browseInto(txtCodeBase, ChooseHtmlFile()); });
    connect(cmdBrowseForData, &QPushButton::clicked, this, [this] { browseInto(txtDataURL, ChooseAnyFile()); });
    connect(cmdDefineParameters, &QPushButton::clicked, this, &frmObjects::cmdDefineParameters_Click);
    connect(lstURLPrefixes, &QComboBox::activated, this, [this](int index) {
        // Inserts at the cursor of the last URL box the filter recorded, then focuses it again so
        // typing can continue.
        m_prefixTarget->insert(lstURLPrefixes->itemText(index));
        m_prefixTarget->setFocus();
    });
    // Set before any event, so the list has a target even if no URL box has been touched yet.
    m_prefixTarget = txtClassID;
    // Only these three boxes are watched, so the prefix target is always one of them.
    for (QLineEdit *b : {txtClassID, txtCodeBase, txtDataURL})
        b->installEventFilter(this);
    AddHelpKey(this, 614);

    // The defaults are set before the restore so that later openings replace them and the first
    // opening keeps them.
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    optObjAlignment[0]->setChecked(true);
    setExpanded(false);
    ObjectDialogState &s = objectDialogState();
    if (s.loadedBefore)
        RestoreObjectSettings();
    else
        s.loadedBefore = true;
    // The prefixes are filled after the restore. Index -1 leaves no item shown.
    lstURLPrefixes->addItems(UrlPrefixes(app().settings.LowerCaseFlag));
    lstURLPrefixes->setCurrentIndex(-1);
    txtID->setFocus();
}

bool frmObjects::eventFilter(QObject *watched, QEvent *event)
{
    // Either a mouse press or keyboard focus makes a box the prefix target.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            m_prefixTarget = box;
    // Returns the base result, so the watched boxes still receive their events.
    return QDialog::eventFilter(watched, event);
}

void frmObjects::setExpanded(bool on)
{
    m_expanded = on;
    pnlAdvanced->setVisible(on);
    SetResizeArrow(cmdResize, on);
    // With the fixed-size constraint this shrinks or grows the window to match the panel's
    // visibility.
    adjustSize();
}

void frmObjects::reject()
{
    SaveObjectSettings();
    QDialog::reject();
}

void frmObjects::SaveObjectSettings()
{
    ObjectSettings &k = objectDialogState().kept;
    k.preview = chkPreview->isChecked();
    k.fullPath = optFullPath[0]->isChecked();
    // The first checked index from 1 to 8 wins. If none of them is checked, 0 is stored.
    k.alignment = 0;
    for (int i = 1; i < 9; ++i)
        if (optObjAlignment[i]->isChecked()) {
            k.alignment = i;
            break;
        }
    k.width = txtObjWidth->text();
    k.height = txtObjHeight->text();
    k.hspace = txtHspace->text();
    k.vspace = txtVspace->text();
    k.standby = txtStandbyMsg->text();
    k.border = txtBorder->text();
    k.shapes = chkUseShapes->isChecked();
    k.declare = chkUseDeclare->isChecked();
    k.lowerCase = chkConvertToLowerCase->isChecked();
    k.forwardSlashes = chkForwardSlashes->isChecked();
    k.dataUrl = txtDataURL->text();
    k.dataType = comDataType->currentText();
    k.classId = txtClassID->text();
    k.id = txtID->text();
    k.codeBase = txtCodeBase->text();
    k.codeType = comCodeType->currentText();
}

void frmObjects::RestoreObjectSettings()
{
    // Works from a copy of the kept settings.
    const ObjectSettings k = objectDialogState().kept;
    chkPreview->setChecked(k.preview);
    optFullPath[k.fullPath ? 0 : 1]->setChecked(true);
    txtID->setText(k.id);
    txtClassID->setText(k.classId);
    txtCodeBase->setText(k.codeBase);
    comCodeType->setCurrentText(k.codeType);
    chkUseDeclare->setChecked(k.declare);
    txtDataURL->setText(k.dataUrl);
    comDataType->setCurrentText(k.dataType);
    chkUseShapes->setChecked(k.shapes);
    chkConvertToLowerCase->setChecked(k.lowerCase);
    chkForwardSlashes->setChecked(k.forwardSlashes);
    txtObjWidth->setText(k.width);
    txtObjHeight->setText(k.height);
    txtHspace->setText(k.hspace);
    txtVspace->setText(k.vspace);
    txtStandbyMsg->setText(k.standby);
    txtBorder->setText(k.border);
    // The bound keeps an out-of-range kept value from indexing past the nine buttons.
    optObjAlignment[qBound(0, k.alignment, 8)]->setChecked(true);
}

void frmObjects::ResetObjectDefaults()
{
    chkPreview->setChecked(true);
    optFullPath[1]->setChecked(true);
    for (QLineEdit *b : {txtID, txtClassID, txtCodeBase, txtDataURL, txtObjWidth, txtObjHeight, txtHspace, txtVspace,
                         txtStandbyMsg, txtBorder})
        b->clear();
    comCodeType->setCurrentText(QString());
    comDataType->setCurrentText(QString());
    chkUseDeclare->setChecked(false);
    chkUseShapes->setChecked(false);
    chkConvertToLowerCase->setChecked(true);
    chkForwardSlashes->setChecked(true);
    optObjAlignment[0]->setChecked(true);
    // The parameter list is cleared in the kept settings at once. The other fields reach the kept
    // settings only on the next save.
    objectDialogState().kept.parameters.clear();
    ResetParameterDefaults();
}

void frmObjects::cmdOK_Click()
{
    // Saving first is required because BuildObjectTag reads the kept settings. Without an active
    // editor the dialog still closes as accepted.
    SaveObjectSettings();
    if (EditorControl *editor = ActiveEditor()) {
        const WrapMarkup m = BuildObjectTag(objectDialogState().kept, app().settings.LowerCaseFlag);
        WrapSelection(editor, m.start, m.end);
    }
    accept();
}

void frmObjects::cmdInsClsid_Click()
{
    std::optional<QString> guid;
    {
        // The wait cursor is scoped to the chooser, so it is gone before the box is filled.
        WaitCursor wait;
        guid = ChooseClassId(this);
    }
    // A cancelled chooser leaves the box unchanged. A chosen value is prefixed with "clsid:".
    if (guid)
        txtClassID->setText(QStringLiteral("clsid:") + *guid);
}

void frmObjects::browseInto(QLineEdit *box, const QString &path)
{
    if (path.isEmpty())
        return;
    // The URL follows the full-path option, the application's UseForwardSlashes setting and the
    // dialog's lower-case box, and is inserted at the cursor.
    box->insert(ImageUrlForFile(path, optFullPath[0]->isChecked(), app().settings.UseForwardSlashes,
                                chkConvertToLowerCase->isChecked()));
}

void frmObjects::cmdBrowseForClassID_Click()
{
    QString path = ChooseImageFile();
    if (path.isEmpty())
        return;
    // With the preview box checked, an image the preview does not accept inserts nothing. The path
    // inserted is the one the preview leaves in ImagePreviewFile.
    if (chkPreview->isChecked()) {
        ImageRunState &st = imageState();
        st.ImagePreviewFile = path;
        ShowImagePreview();
        if (!st.ImagePreviewAccepted)
            return;
        path = st.ImagePreviewFile;
    }
    browseInto(txtClassID, path);
}

void frmObjects::cmdDefineParameters_Click()
{
    // The kept parameters are replaced only when the parameter dialog returns lines. A cancelled
    // parameter dialog keeps the old ones.
    if (std::optional<QStringList> lines = DefineParameters(this))
        objectDialogState().kept.parameters = *lines;
}

void ShowObjectDialog()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    // The dialog lives on the stack for the duration of the modal execDialog.
    frmObjects dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmObjects"));
}
