#pragma once
// The URL Aidlet: a floating window with one list of links that the user loads,
// narrows, and transfers into the active document.

#include "UrlListLogic.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QPushButton;
class UrlItemModel;
class WideListView;

class frmListBox : public QWidget {
    Q_OBJECT
public:
    explicit frmListBox(QWidget *parent = nullptr);
    ~frmListBox() override;

    // The window of this run, made when first needed.
    static frmListBox *Instance();
    static frmListBox *ShowWindow();

    enum class Source { UrlFile, Cello, Mosaic, Html };
    void load(Source source);
    void saveList();
    void clearNow();
    void setView(UrlView view);
    void selectAll();
    void deleteSelected();
    void restore();
    void transfer();
    void openSearch();

    const UrlItems &holdItems() const { return lstHoldList; }
    QStringList holdList() const { return lstHoldList.toStringList(); }
    QStringList viewRows() const;
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);
    TransferOptions transferOptions() const;

    QMenuBar *menuBar;
    WideListView *lstBox;
    QLabel *lblStatus;
    QPushButton *cmdTransfer, *cmdSelectAll, *cmdDelete, *cmdRestore, *cmdhide;
    QCheckBox *chkPreview;
    QAction *mnuClearFirst, *mnuAppend, *mnuClearNow, *mnuSearch, *mnuTransfer;
    QAction *mnuViewUrls, *mnuViewComments, *mnuViewBoth;
    QAction *mnuUrlOnly, *mnuCommentOnly, *mnuBoth, *mnuSelectedText;
    QAction *mnuConvert, *mnuRemove, *mnuNewline;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refill();
    void setButtonStates();
    void removeSelected();

    UrlItems lstHoldList, lstBackup;
    UrlItemModel *m_view;
    bool m_openUsed = false, m_saveUsed = false;
    TextFormat m_format = NewUrlListFormat; // of the URL file the list came from, to write it back alike
};

// F2 in a document window: shows the Aidlet, or hides it when it is visible.
void ToggleUrlAidlet();
