#pragma once
// The URL Manager: two row-parallel lists (URLs and comments) edited through two
// boxes; opens and saves URL files, reads bookmark files, browser INI lists and
// the links of HTML files, saves bookmark files.

#include "TextCodec.h"
#include "UrlListFormats.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class WideListView;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QMenuBar;

class frmURLData : public QDialog {
    Q_OBJECT
public:
    explicit frmURLData(QWidget *parent = nullptr);

    // The File menu's commands.
    void mnuFileNew();
    void openUrlFile();
    void openCelloFile();
    void openMosaicFile();
    void openHtmlFile();
    void save();
    void saveAs();
    void saveAsCelloFile();

    // Editing.
    void newMode();
    void editMode();
    void acceptNewUrl();
    void acceptEditedText();
    void deleteUrl();
    void selectRow(int row);

    QStringList urls() const;
    QStringList comments() const;
    int selectedRow() const;
    bool isEditMode() const { return m_editMode; }
    bool changed() const { return UrlListChanged; }

    QLabel *lblTitle;
    QLineEdit *txtURL, *txtComment;
    WideListView *lstURLs, *lstComments;
    QRadioButton *optClearLists, *optAppend;
    QPushButton *cmdDelete, *cmdModify, *cmdCancel, *cmdNew, *cmdOK, *cmdExit;
    QMenuBar *menuBar;

    bool UrlListChanged = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    bool appendMode() const;
    void setCurrentFile(const QString &path);
    void addRows(const QList<UrlEntry> &entries);
    void afterLoad();
    bool writeTo(const QString &path, bool *cancelledEmpty = nullptr);
    // Asks about unsaved changes; false keeps the window open.
    bool queryClose();
    void handOverToPageCreator();
    void showRow(int row);

    QStringListModel *m_urls, *m_comments;
    bool m_editMode = false;
    bool m_syncing = false;
    TextFormat m_format = NewUrlListFormat; // of the file read, to write it back alike
};

// Opens the URL Manager modally; returns when it closes.
void ShowUrlManager();
