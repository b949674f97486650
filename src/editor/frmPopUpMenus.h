#pragma once
// The hidden window that holds the popup menus of the document windows and
// the main window: the style tags, the right-button menu and the browsers.

#include "MenuBuilder.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class Document;

class frmPopUpMenus : public QWidget {
    Q_OBJECT
public:
    explicit frmPopUpMenus(QWidget *parent = nullptr);

    QMenu *mnuStyles = nullptr;
    QMenu *mnuRightMouseButton = nullptr;
    QMenu *mnuBrowsers = nullptr;
    QAction *rmb[9] = {};
    // Every item by its name ("mnuBold", "rmb(3)", "mnuBrowser(2)", ...).
    QHash<QString, QAction *> items;
    int BrowserItemCount = 0;

    // Rebuilds the browsers popup from the browser list.
    void SetBrowserMenu();

    // Styles items (others run through `items`).
    void mnuAddress_Click();
    void mnuCite_Click();
    void mnuCode_Click();
    void mnuComment_Click();
    void mnuDirectory_Click();
    void mnuFixed_Click();

    // Runs a Styles item by its tag ("B", "samp", ...; "" = the comment).
    static void StyleItem(const QString &tag);

private:
    void rightMouseButtonOpening();
    MenuSet m_set;
};

// The layout of the three popups: the editor's rows and the later subsystems' places.
QList<CommandRow> PopupMenuRows();

// The popup window of this run, loaded on first use.
frmPopUpMenus *PopUpMenus();
void LoadPopupMenus();
// Pop up at a screen position.
void ShowStylesMenu(const QPoint &globalPos);
void ShowRightMouseButtonMenu(const QPoint &globalPos);
// Gives a document's window its right-button menu (on the editor and the tool
// bar strip); a second call does nothing. Document windows get it by
// themselves when they are first shown, once RegisterPopupMenus has run.
void AttachRightButtonPopup(Document *document);
// Plugs the popups into start-up and the main window's buttons.
void RegisterPopupMenus();
