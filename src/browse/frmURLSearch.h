#pragma once
// The URL search window: narrows a list of entry items by one or two texts.

#include "UrlListLogic.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UrlItemModel;
class WideListView;

class frmURLSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmURLSearch(const UrlItems &items, QWidget *parent = nullptr);

    void search();
    void restoreList();
    // The items after Accept.
    UrlItems result() const { return lstHold; }
    QStringList displayed() const;

    QRadioButton *optViewUrls, *optViewComments, *optViewBoth;
    QRadioButton *optForUrls, *optForComments, *optForEither;
    QPlainTextEdit *txtSearch1, *txtSearch2;
    QRadioButton *optContaining1, *optNotContaining1, *optContaining2, *optNotContaining2;
    QRadioButton *optAnd, *optOr, *optIgnore;
    QCheckBox *chkCase;
    QPushButton *cmdSearch, *cmdRestore, *cmdAccept, *cmdCancel;

private:
    void refill();

    UrlItems lstHold, lstBackup;
    UrlItemModel *m_display;
    WideListView *lstDisplay;
};
