/*
 * Turns the program's requests for message boxes, text input, file, folder, font and colour
 * choices, and print setup into Qt dialogs. Each dialog is parented to the window PromptOwner
 * picks. Most dialogs that run with exec() are held in an OwnedBox, which lets the parent delete
 * the dialog while it runs, and results are read only if the dialog still exists. The helpers at
 * the top translate between the program's button, icon and answer enums and QMessageBox values.
 */
#include "QtPrompter.h"

#include "PlainText.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QAbstractItemView>
#include <QAccessible>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>

namespace {

// An unlisted value gets a lone Ok button, so the box still has a button to close it.
QMessageBox::StandardButtons qtButtons(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// MsgIcon::Exclamation becomes Qt's Warning icon; an unlisted value shows no icon.
QMessageBox::Icon qtIcon(MsgIcon i)
{
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Picks the Qt button to make default for an answer; an unmapped answer gives NoButton.
QMessageBox::StandardButton qtStandardButton(Answer answer)
{
    switch (answer) {
    case Answer::OK: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Abort: return QMessageBox::Abort;
    case Answer::Retry: return QMessageBox::Retry;
    case Answer::Ignore: return QMessageBox::Ignore;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// Reads the int from exec(). Every value not listed, Cancel included, becomes Answer::Cancel, so
// callers only ever see the seven answers.
Answer fromQt(int button)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Ignore: return Answer::Ignore;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

// A box made on the heap: should the asking window go while the box is up, it
// takes the box with it, and this one then holds nothing instead of deleting it twice.
template <class Dialog> class OwnedBox {
public:
    // The parent is among the forwarded arguments; Qt's parent-child ownership is what may destroy
    // the box before this wrapper does.
    template <class... Args> explicit OwnedBox(Args &&...args) : m_box(new Dialog(std::forward<Args>(args)...)) {}
    // If the parent has already destroyed the box, the QPointer is null and deleting null does
    // nothing.
    ~OwnedBox() { delete m_box.data(); }
    OwnedBox(const OwnedBox &) = delete;
    OwnedBox &operator=(const OwnedBox &) = delete;
    Dialog *operator->() const { return m_box.data(); }
    Dialog *get() const { return m_box.data(); }
    // Callers check this after exec() returns and before reading any result from the box.
    bool alive() const { return !m_box.isNull(); }

private:
    QPointer<Dialog> m_box;
};

// Qt's font dialog ties its family and style labels to nothing a reader
// finds: those boxes and the three lists under them have no name. Each box
// and list takes the name of the label that heads its column.
void nameFontDialogBoxes(QFontDialog *dialog)
{
    // Only a grid layout is searched; a dialog laid out any other way is left as it is.
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    if (!grid)
        return;
    for (int i = 0; i < grid->count(); ++i) {
        QWidget *w = grid->itemAt(i)->widget();
        // Skips spacers and nested layouts, widgets that already have a name, and anything that is
        // not an edit box or a list.
        if (!w || !w->accessibleName().isEmpty()
            || !(qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractItemView *>(w)))
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Row 0 holds the headings, so a widget in row 0 gets no name. Example: a list at row 2,
        // column 1 is named from the label at row 0, column 1.
        QLayoutItem *head = row > 0 ? grid->itemAtPosition(0, column) : nullptr;
        auto *label = head ? qobject_cast<QLabel *>(head->widget()) : nullptr;
        if (QAccessibleInterface *a = label ? QAccessible::queryAccessibleInterface(label) : nullptr)
            w->setAccessibleName(a->text(QAccessible::Name)); // without the "&" of its key
    }
}

} // namespace

QWidget *PromptOwner(QWidget *fallback, QWidget *asker)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // The window manager may have given the keyboard to another window meanwhile.
    if (asker && asker->isVisible())
        return asker->window();
    QWidget *active = QApplication::activeWindow();
    // Climbs from a hidden window to the top-level window of its parent until a shown window is
    // found or there is no parent.
    while (active && !active->isVisible())
        active = active->parentWidget() ? active->parentWidget()->window() : nullptr;
    return active ? active : fallback;
}

Answer QtPrompter::message(MsgIcon icon, MsgButtons buttons, const QString &title, const QString &text,
                           std::optional<Answer> defaultAnswer)
{
    // A box belongs to the window that asked: it stays in front of that window.
    OwnedBox<QMessageBox> box(qtIcon(icon), title, QString(), qtButtons(buttons), PromptOwner(parentWidget(), askingWindow()));
    // Set before the text so that markup characters in `text` are shown as written instead of
    // being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    // With only OK, Escape presses it, so closing the box that way answers Answer::OK.
    if (buttons == MsgButtons::OK)
        box->setEscapeButton(QMessageBox::Ok);
    if (defaultAnswer)
        box->setDefaultButton(qtStandardButton(*defaultAnswer));
    const int button = box->exec();
    // If the asking window was destroyed during exec(), the box went with it and the answer is
    // Cancel, whatever exec() returned.
    return box.alive() ? fromQt(button) : Answer::Cancel;
}

std::optional<QString> QtPrompter::inputBox(const QString &title, const QString &prompt, const QString &defaultText)
{
    OwnedBox<QInputDialog> dlg(PromptOwner(parentWidget(), askingWindow()));
    dlg->setWindowTitle(title);
    dlg->setLabelText(prompt);
    // Runs after the prompt is set; every label in the dialog is passed to MakePlain.
    for (QLabel *label : dlg->findChildren<QLabel *>())
        MakePlain(label);
    dlg->setTextValue(defaultText);
    // A dialog that was destroyed while it ran is treated as cancelled, so textValue() is never
    // called on a deleted dialog.
    if (dlg->exec() != QDialog::Accepted || !dlg.alive())
        return std::nullopt;
    return dlg->textValue();
}

static QString runFileDialog(QWidget *parent, const FileDialogRequest &r, bool save)
{
    // A fresh dialog per call: nothing carries over from one use to the next.
    OwnedBox<QFileDialog> dlg(parent, r.title, r.initialDir);
    QString selected;
    // qtFileFilter builds Qt's filter string from the request and writes the filter to preselect
    // into `selected`; if it leaves it empty, Qt's own choice stands.
    dlg->setNameFilter(qtFileFilter(r.filter, r.filterIndex, &selected));
    if (!selected.isEmpty())
        dlg->selectNameFilter(selected);
    if (save) {
        dlg->setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user name a file that does not exist yet.
        dlg->setFileMode(QFileDialog::AnyFile);
        if (!r.overwritePrompt)
            dlg->setOption(QFileDialog::DontConfirmOverwrite, true);
        dlg->setDefaultSuffix(r.defaultSuffix);
    } else {
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
        // ExistingFile accepts one file, and it must exist.
        dlg->setFileMode(QFileDialog::ExistingFile);
    }
    if (!r.fileName.isEmpty())
        dlg->selectFile(r.fileName);
    if (dlg->exec() != QDialog::Accepted || !dlg.alive())
        return QString();
    const QStringList files = dlg->selectedFiles();
    // Cancel, a destroyed dialog or an empty selection all give an empty string.
    return files.isEmpty() ? QString() : files.first();
}

QString QtPrompter::openFile(const FileDialogRequest &request)
{
    return runFileDialog(PromptOwner(parentWidget(), askingWindow()), request, false);
}

QString QtPrompter::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(PromptOwner(parentWidget(), askingWindow()), request, true);
}

QString QtPrompter::chooseFolder(const QString &title, const QString &initialDir)
{
    // Uses Qt's static helper instead of an OwnedBox; a cancelled choice gives an empty string.
    return QFileDialog::getExistingDirectory(PromptOwner(parentWidget(), askingWindow()), title, initialDir);
}

std::optional<FontChoice> QtPrompter::chooseFont(const QString &title, const FontChoice &preset)
{
    QFont initial(preset.name);
    // A size of 0 or less keeps QFont's default size; bold and italic are always applied.
    if (preset.size > 0)
        initial.setPointSizeF(preset.size);
    initial.setBold(preset.bold);
    initial.setItalic(preset.italic);
    OwnedBox<QFontDialog> dlg(initial, PromptOwner(parentWidget(), askingWindow()));
    dlg->setWindowTitle(title);
    // Runs on the built dialog before exec(), so the names are in place while it is shown.
    nameFontDialogBoxes(dlg.get());
    if (dlg->exec() != QDialog::Accepted || !dlg.alive())
        return std::nullopt;
    const QFont f = dlg->selectedFont();
    return FontChoice{f.family(), f.pointSizeF(), f.bold(), f.italic()};
}

std::optional<QColor> QtPrompter::chooseColor(const QString &title, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, PromptOwner(parentWidget(), askingWindow()), title);
    // getColor returns an invalid colour when the user cancels, and that becomes nullopt.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool QtPrompter::printDialog(QPrinter &printer)
{
    // The print dialogs are parented to parentWidget() directly, not to PromptOwner's choice, and
    // live on the stack.
    QPrintDialog dlg(&printer, parentWidget());
    return dlg.exec() == QDialog::Accepted;
}

bool QtPrompter::printSetup(QPrinter &printer)
{
    QPageSetupDialog dlg(&printer, parentWidget());
    return dlg.exec() == QDialog::Accepted;
}

// The name is ignored; the result is the dialog's own exec() code.
int QtPrompter::execDialog(QDialog &dialog, const QString &) { return dialog.exec(); }
