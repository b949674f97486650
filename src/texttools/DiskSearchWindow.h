#pragma once
// What the text search and the file search on disk share: the pattern list,
// the folder to search (a path field with a chooser; there are no drives), the
// list of results with its notes, Search/Stop/Close and "Open file(s)".
// A window stays loaded for the run once made: hidden, it keeps its values
// and its list for the next showing.

#include <QDialog>
#include <QElapsedTimer>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Kept for the run by both windows (the folder) and by the text search.
struct DiskSearchMemory {
    QString SearchDirectory;
    QString LastSearchText;
    QString LastSearchPattern;
};
DiskSearchMemory &diskSearchMemory();

// Puts "*.*", "*.htm", "*.html", "*.url" and "*.txt" into the box, showing "*.htm".
void FillPatternList(QComboBox *box);
// Makes a combo box a pattern box: typed into, and a pattern is what was typed.
// Its list only offers choices: nothing typed is completed from it or added to it.
void MakePatternBox(QComboBox *box);

class DiskSearchWindow : public QDialog {
    Q_OBJECT
public:
    QComboBox *cmbPattern = nullptr;
    QLineEdit *folderBox = nullptr;   // stands for the drive and directory lists
    QPushButton *cmdBrowse = nullptr;
    QListWidget *lstFiles = nullptr;
    QPushButton *Command1[3] = {};    // Search, Stop, Close
    QPushButton *cmdOpenFiles = nullptr;
    bool StopFlag = false;
    int PumpIntervalMs = 40;          // how often a search lets the window answer

    // Adds a found file (selectable) or a note (never selectable, never opened).
    void addFile(const QString &path);
    void addNote(const QString &text);
    void addNotes(const QStringList &texts);
    // The path of a result item, "" for a note.
    static QString pathOf(const class QListWidgetItem *item);
    // Opens the selected files in document windows; returns how many opened.
    int OpenSelectedFiles();
    // The folder of the path field, made absolute.
    QString folder() const;

protected:
    DiskSearchWindow(const QString &name, QWidget *parent);
    // Holds the controls while a search runs; `inputs` are disabled with them.
    void setBusy(bool busy, const QList<QWidget *> &inputs);
    // Lets the window answer (Stop above all) a few times a second.
    void pump();
    virtual void search() = 0;
    virtual void openFiles();
    // What the user entered, kept whichever way the window goes.
    virtual void keepValues();
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Close, Esc and the close box; only Stop ends a search.
    void reject() override;

private:
    QElapsedTimer m_sincePump;
};
