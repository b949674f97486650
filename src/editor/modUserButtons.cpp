#include "modUserButtons.h"

#include "CommandTable.h"
#include "EditorControl.h"
#include "FileIO.h"
#include "MDIfrmMainForm.h"
#include "MainCommands.h"
#include "DocumentRegistry.h"
#include "frmUserTools.h"
#include "modTagInsert.h"
#include "modUserTools.h"
#include "modUtilities.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QtEndian>

#include <algorithm>

namespace {

QString buttonName(int index)
{
    return QStringLiteral("cmdUser(%1)").arg(index);
}

// Only pads with empty records up to UserButtonCount; a longer list is left as it is.
void ensureFive(QList<UserButtonRecord> &records)
{
    while (records.size() < UserButtonCount)
        records.append(UserButtonRecord{});
}

// Compares caption, tip and text; the four-iterator std::equal makes lists of different lengths
// unequal.
bool sameRecords(const QList<UserButtonRecord> &a, const QList<UserButtonRecord> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const UserButtonRecord &x, const UserButtonRecord &y) {
        return x.Caption == y.Caption && x.Tip == y.Tip && x.Text == y.Text;
    });
}

// Lets tools dropped on a User button open its editor.
class UserButtonDropFilter : public QObject {
public:
    using QObject::QObject;

protected:
    // Drags without the tool MIME type pass through untouched. Accepting DragEnter and DragMove is
    // what allows the Drop to arrive. On Drop the editor is queued, so it runs from the event loop
    // after the filter has returned.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
            event->type() != QEvent::Drop)
            return false;
        auto *de = static_cast<QDropEvent *>(event);
        if (!de->mimeData() || !de->mimeData()->hasFormat(frmUserTools::toolMimeType()))
            return false;
        de->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const QString text = QString::fromUtf8(de->mimeData()->data(frmUserTools::toolMimeType()));
            // The index stored on the button by InstallUserButtonDropTargets.
            const int index = watched->property("userButtonIndex").toInt();
            QMetaObject::invokeMethod(
                qApp, [index, text] { EditButtonFromToolDrop(index, text); }, Qt::QueuedConnection);
        }
        return true;
    }
};

} // namespace

UserButtonsState &userButtonsState()
{
    return app().state<UserButtonsState>();
}

// Pads the list first so the returned reference is valid, then clamps the index: -1 gives record
// 0, and UserButtonCount or more gives the last record.
UserButtonRecord &UserButton(int index)
{
    QList<UserButtonRecord> &records = app().settings.UserButtons;
    ensureFive(records);
    return records[qBound(0, index, UserButtonCount - 1)];
}

// Fields run caption, tip, text for each button in turn, each as a little-endian 16-bit byte count
// followed by that many bytes. For example, 03 00 then three bytes becomes the first caption.
// Fields after a truncation stay empty.
QList<UserButtonRecord> DecodeUserButtons(const QByteArray &bytes, TextEncoding *encoding)
{
    QList<QByteArray> fields;
    qsizetype pos = 0;
    for (int i = 0; i < UserButtonCount * 3; ++i) {
        // Fewer than two bytes left cannot hold a count, so reading stops here.
        if (pos + 2 > bytes.size())
            break;
        const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + pos);
        pos += 2;
        // A count that runs past the end leaves this and the later fields empty.
        if (pos + count > bytes.size())
            break;
        fields.append(bytes.mid(pos, count));
        pos += count;
    }
    // Each field on its own: a character split across two fields is not UTF-8.
    const bool utf8 = std::all_of(fields.cbegin(), fields.cend(), TextCodec::isValidUtf8);
    const TextEncoding enc = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (encoding)
        *encoding = enc;
    QList<UserButtonRecord> records;
    ensureFive(records);
    for (int i = 0; i < fields.size(); ++i) {
        // Field i belongs to button i/3, and i%3 picks the slot; field 4, for example, is button
        // 1's tip.
        UserButtonRecord &r = records[i / 3];
        const QString text = TextCodec::decodeAs(fields.at(i), enc);
        (i % 3 == 0 ? r.Caption : i % 3 == 1 ? r.Tip : r.Text) = text;
    }
    return records;
}

// Returns nullopt when any field cannot be encoded or is longer than MaxUserButtonFieldBytes, so
// no partial output is ever produced.
std::optional<QByteArray> EncodeUserButtons(const QList<UserButtonRecord> &input, TextEncoding encoding)
{
    QList<UserButtonRecord> records = input;
    ensureFive(records);
    TextFormat format;
    format.encoding = encoding;
    QByteArray out;
    for (int i = 0; i < UserButtonCount; ++i) {
        for (const QString *field : {&records[i].Caption, &records[i].Tip, &records[i].Text}) {
            const std::optional<QByteArray> bytes = TextCodec::encode(*field, format);
            if (!bytes || bytes->size() > MaxUserButtonFieldBytes)
                return std::nullopt;
            char count[2];
            qToLittleEndian<quint16>(quint16(bytes->size()), count);
            out.append(count, 2);
            out.append(*bytes);
        }
    }
    return out;
}

bool FitsUserButtonField(const QString &text)
{
    // UTF-8 is never shorter than the single-byte form, so this holds for both.
    return text.toUtf8().size() <= MaxUserButtonFieldBytes;
}

// Clears the records first, so a read failure leaves empty records and readFailed set. Returns
// false only when an existing file cannot be read. fileRecords is the snapshot that Save compares
// against.
bool LoadUserButtonTexts(const QString &path)
{
    QList<UserButtonRecord> &records = app().settings.UserButtons;
    records.clear();
    ensureFive(records);
    UserButtonsState &state = userButtonsState();
    state.fileBytes.reset();
    state.fileRecords = records;
    state.readFailed = false;
    // A missing file gives empty records; no empty file is made (the folder
    // may be read-only), the file appears when the records are saved.
    if (!QFileInfo::exists(path))
        return true;
    const std::optional<QByteArray> read = FileIO::readAll(path);
    if (!read) {
        state.readFailed = true;
        return false;
    }
    const QByteArray &bytes = *read;
    // This starting value is overwritten by DecodeUserButtons.
    TextEncoding encoding = TextEncoding::Utf8;
    records = DecodeUserButtons(bytes, &encoding);
    state.fileEncoding = encoding;
    state.fileBytes = bytes;
    state.fileRecords = records;
    return true;
}

// Returns false when encoding or writing fails; otherwise returns true, including when writing was
// skipped after a failed read.
bool SaveUserButtonTexts(const QString &path)
{
    QList<UserButtonRecord> &records = app().settings.UserButtons;
    ensureFive(records);
    const UserButtonsState &state = userButtonsState();
    // Unchanged records go back as the very bytes read, whatever the file held
    // beyond the five records or however short it was.
    if (state.fileBytes && sameRecords(records, state.fileRecords))
        return FileIO::writeAll(path, *state.fileBytes);
    // A file that could not be read is not replaced by the empty records that
    // stood in for it; only buttons the user has set since are written.
    if (state.readFailed && sameRecords(records, state.fileRecords))
        return true;
    // Written back in the encoding it was read in while every field fits it.
    std::optional<QByteArray> bytes;
    // Windows-1252 is tried only for a file read that way; if a field does not fit it, UTF-8 is
    // used instead.
    if (state.fileEncoding == TextEncoding::Windows1252)
        bytes = EncodeUserButtons(records, TextEncoding::Windows1252);
    if (!bytes)
        bytes = EncodeUserButtons(records, TextEncoding::Utf8);
    if (!bytes)
        return false;
    // Replaced whole, so no bytes of a longer old file stay behind.
    return FileIO::writeAll(path, *bytes);
}

// An empty caption shows as "User N", counting from 1, and an empty tip shows
// DefaultUserButtonTip. Positions past the end of the list count as empty records.
void SetUserButtonCaptions(const QList<UserButtonRecord> &records, QWidget *mainWindow)
{
    // The main window applies them while it is made, before it is the program's main window.
    auto *main = qobject_cast<MDIfrmMainForm *>(mainWindow ? mainWindow : app().mainWindow);
    if (!main)
        return;
    for (int i = 0; i < UserButtonCount; ++i) {
        const UserButtonRecord r = i < records.size() ? records.at(i) : UserButtonRecord{};
        main->SetUserButton(i, r.Caption.isEmpty() ? QStringLiteral("User ") + QString::number(i + 1) : r.Caption,
                            r.Tip.isEmpty() ? DefaultUserButtonTip : r.Tip);
    }
    InstallUserButtonDropTargets(main);
}

// The text before and after the tool marker goes around the selection, as prefix and suffix.
void WrapSelectionAtMarker(const QString &text, EditorControl *editor)
{
    const ToolParts parts = SplitToolText(text);
    BracketSelection(parts.start, parts.end, editor);
}

// The index is recorded even when no editor exists. In that case a window may be offered, but the
// text is not inserted on this call.
void ApplyUserButtonText(int index)
{
    userButtonsState().CurrentUserButton = index;
    Document *document = ActiveDocument();
    EditorControl *editor = document ? document->Editor() : nullptr;
    if (!editor) {
        EnsureEditWindow();
        return;
    }
    const QString text = UserButton(index).Text;
    if (IsBlankText(text)) {
        ShowMessage(MsgIcon::Information, MsgButtons::OK,
                    QStringLiteral("There is no user defined text to apply.\r\n\r\nTo add or edit user defined text, "
                                   "use the right mouse button to 'click' on a 'User Defined Text' button."));
        return;
    }
    // Makes InsertTagText keep the button text as written instead of applying the tag case rule.
    // It is reset afterwards so that later commands use the rule again.
    tagInsert().VerbatimInsert = true;
    if (text.contains(ToolMarker))
        WrapSelectionAtMarker(text, editor);
    else
        InsertTagText(text, editor);
    tagInsert().VerbatimInsert = false;
}

namespace {
void showButtonEditor()
{
    // With no hook set, nothing opens.
    if (const auto &show = userButtonsState().ShowButtonEditor)
        show();
}
} // namespace

void EditUserButton(int index)
{
    UserButtonsState &st = userButtonsState();
    st.CurrentUserButton = index;
    // Cleared so the editor starts from the stored record rather than from earlier dropped text.
    st.EditButtonFromTool = false;
    showButtonEditor();
}

void EditButtonFromToolDrop(int index, const QString &toolText)
{
    UserButtonsState &st = userButtonsState();
    st.CurrentUserButton = index;
    st.DroppedToolText = toolText;
    // True only while the hook runs; it is cleared as soon as the hook returns.
    st.EditButtonFromTool = true;
    showButtonEditor();
    st.EditButtonFromTool = false;
}

// Uses one filter per main window, found by its object name and owned by the window. Buttons that
// already carry userButtonIndex, or are missing, are skipped, so repeated calls from
// SetUserButtonCaptions and RegisterUserButtons install nothing twice.
void InstallUserButtonDropTargets(QWidget *mainWindow)
{
    QWidget *main = mainWindow ? mainWindow : app().mainWindow;
    if (!main)
        return;
    auto *filter = main->findChild<UserButtonDropFilter *>(QStringLiteral("UserButtonDropFilter"));
    if (!filter) {
        filter = new UserButtonDropFilter(main);
        filter->setObjectName(QStringLiteral("UserButtonDropFilter"));
    }
    for (int i = 0; i < UserButtonCount; ++i) {
        auto *b = main->findChild<QAbstractButton *>(buttonName(i));
        if (!b || b->property("userButtonIndex").isValid())
            continue;
        b->setProperty("userButtonIndex", i);
        b->setAcceptDrops(true);
        b->installEventFilter(filter);
    }
}

void RegisterUserButtons()
{
    // Each command gets an apply action and an edit action; i is captured by value, so each lambda
    // keeps its own button.
    for (int i = 0; i < UserButtonCount; ++i)
        RegisterCommand(Cmd::Main::cmdUser[i], [i] { ApplyUserButtonText(i); }, [i] { EditUserButton(i); });
    InstallUserButtonDropTargets();
}
