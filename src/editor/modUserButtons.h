#pragma once
// The five user-defined buttons of the main window: their records, the
// "default.udb" file and applying a button's text.

#include "AppContext.h"
#include "TextCodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class EditorControl;

inline const QString DefaultUserButtonTip =
    QStringLiteral("Apply user defined button text (Right button: Set button text)");
constexpr int UserButtonCount = 5;
// A field's byte count is 16-bit.
constexpr int MaxUserButtonFieldBytes = 65535;

struct UserButtonsState {
    int CurrentUserButton = 0;
    bool EditButtonFromTool = false;
    QString DroppedToolText;
    // The encoding of the file read, kept for writing it back.
    TextEncoding fileEncoding = TextEncoding::Utf8;
    // The file as read and its records, so that unchanged records are written
    // back byte for byte.
    std::optional<QByteArray> fileBytes;
    QList<UserButtonRecord> fileRecords;
    bool readFailed = false;
    // Opens the button editor (plugged in by the editor dialog's unit).
    std::function<void()> ShowButtonEditor;
};
UserButtonsState &userButtonsState();

// The records as stored: five records of Caption, Tip and Text, each field a
// 16-bit little-endian byte count and that many bytes. A short file leaves
// the remaining fields empty. `encoding` gets the encoding the fields were in.
QList<UserButtonRecord> DecodeUserButtons(const QByteArray &bytes, TextEncoding *encoding = nullptr);
// Nothing when a field does not fit its 16-bit count.
std::optional<QByteArray> EncodeUserButtons(const QList<UserButtonRecord> &records, TextEncoding encoding);
// True when the text fits one field of the file.
bool FitsUserButtonField(const QString &text);

// Reads app().settings.UserButtons from the file (a missing file gives five
// empty records); false when it can't be read.
bool LoadUserButtonTexts(const QString &path);
// Writes the five records, replacing the file whole; false on failure.
bool SaveUserButtonTexts(const QString &path);
// Gives the main window's five buttons their captions and tips (the program's
// main window when `mainWindow` is null).
void SetUserButtonCaptions(const QList<UserButtonRecord> &records, QWidget *mainWindow = nullptr);
// Inserts the button's text into the active document exactly as written.
void ApplyUserButtonText(int index);
// Splits at the first "''" and brackets the selection with the two parts.
void WrapSelectionAtMarker(const QString &text, EditorControl *editor);
// Opens the button editor for the button (a right click on it).
void EditUserButton(int index);
// Opens the button editor with a tool dropped on the button.
void EditButtonFromToolDrop(int index, const QString &toolText);
// Lets the main window's User buttons take tools dragged from the User Tools window.
void InstallUserButtonDropTargets(QWidget *mainWindow = nullptr);

// The record of the button, made when missing.
UserButtonRecord &UserButton(int index);

// Plugs the buttons into the main window and the settings store.
void RegisterUserButtons();
