#pragma once
// The image dialog's settings and run state, the keyword tables of the IMG
// tag, the number boxes and the image file chooser: what the image command,
// its windows and the other dialogs that take an image share. No windows.

#include <QPoint>
#include <QString>
#include <QStringList>

// The image dialog's settings between openings (for the run, never saved).
struct ImageAttributesRecord {
    QString Src;   // trimmed
    QString Alt;   // as typed
    QString Align; // a word of ImageAlignValues
    bool UseFullPath = false;
    bool ForwardSlashes = true;
    bool LowerCaseName = true;
    int Width = 0, Height = 0, HSpace = 0, VSpace = 0;
    bool NoBorder = false;
    int Border = 0;
    bool IsMap = false;
    QString UseMap; // as typed
};
void InitImageRecord(ImageAttributesRecord &record);

// Run state of the image commands.
struct ImageRunState {
    ImageAttributesRecord ImageAttributes;
    QStringList ImageAlignValues; // the nine alignment words, option order
    QStringList ImageTagWords;    // IMG ALT SRC ALIGN BORDER VSPACE HSPACE WIDTH HEIGHT ISMAP
    QString ImageUrl;
    bool ImageCancelled = false;
    bool PreviewOnBrowse = true;
    QString ImageAltText;
    QString ImageAlignWord;
    QString ImagePreviewFile;
    bool ImagePreviewAccepted = false;
    QString LastImageDirectory;
    // frmImageEntry's window state.
    bool EntryOpenedBefore = false;
    bool EntryExpanded = false;
    QPoint EntryPosition;
};
ImageRunState &imageState();

// Refill the keyword tables (lower case under LowerCaseFlag).
void InitImageTagWords();
void InitImageAlignValues();

// The number a box's text begins with (after blanks), halves rounded to even
// and limited to the 16-bit range; 0 when the text does not begin with one.
int LeadingNumber(const QString &text);

// The URL-box text for a chosen file: the file's name (with its extension,
// if it has one) or the full path, slashes and case as asked.
QString ImageUrlForFile(const QString &path, bool fullPath, bool forwardSlashes, bool lowerCase);

// The image file dialog: the chosen path, or "".
QString ChooseImageFile();
