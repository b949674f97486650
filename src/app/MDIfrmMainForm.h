#pragma once
// The multiple-document frame of the program.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "MenuBuilder.h"
#include "Prompter.h"

class FontList;
class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class ToolTipSwitch;

class MDIfrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIfrmMainForm(QWidget *parent = nullptr);
    ~MDIfrmMainForm() override;

    QMdiArea *mdiArea() const { return m_mdi; }

    // The splash window at start-up (modal, goes by itself after a second).
    static void ShowSplash();
    // Help > About.
    void ShowAbout();

    // The printer-font lister (Timer2).
    void StartFontLister();
    void StopFontLister();

    // Public operations other windows run.
    void mnuSaveEveryFive_Click();
    void mnuSiteAidlet_Click();
    void mnuclearBackupDirectory_Click();

    // The status line (p3dStatus): the help line of whatever the mouse is over.
    void SetStatusLine(const QString &text);
    QString statusLine() const;

    // The paths the visible recent-file items show, in order.
    QStringList RecentFileItems() const;

    void SetLowerToolBarVisible(bool visible);
    bool LowerToolBarVisible() const;

    // The five User buttons; an empty caption or tip gives the default.
    void SetUserButton(int index, const QString &caption, const QString &tip);

    // Writes the window's state, place, size and the lower tool bar into the settings.
    void StoreWindowSettings();
    // 0 normal, 1 minimised, 2 maximised.
    int WindowStateNumber() const;
    // Hides or shows the tool windows with the window (also called on a state change).
    void WindowStateChanged();

    // Items, menus and buttons by name.
    QAction *MenuItem(const QString &name) const { return m_set.actions.value(name); }
    QMenu *Menu(const QString &name) const { return m_set.byName.value(name); }
    QAbstractButton *ToolButton(const QString &name) const { return m_buttons.value(name); }
    // The menus the menu bar shows now.
    QList<QMenu *> ShownMenus() const;

    // Controls other windows use directly.
    QLabel *p3dStatus = nullptr;
    QListWidget *lstFontList = nullptr;
    QListWidget *List1 = nullptr;
    QWidget *picToolBar = nullptr;
    QWidget *picToolBar2 = nullptr;
    QList<QFrame *> p3d;
    QList<QFrame *> p3dTB2;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    ToolTipSwitch *Tip = nullptr;
    FileDialogRequest CMDialog1;
    FileDialogRequest CMDialog2;
    QIcon PC3[2];

    // Run state.
    qint16 AutosaveTicks = 0;
    qint16 NextFontIndex = 0;

public slots:
    void Timer1_Timer();
    void Timer2_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBars();
    QFrame *makePanel(const QString &name, QWidget *parent);
    QAbstractButton *makeButton(const CommandRow &row, QWidget *panel);
    void bindBuiltInCommands();
    void updateCommandStates();
    void restoreWindowSettings();
    void arrangeLowerToolBar();
    void showMenus(const QList<QMenu *> &menus);
    void onSubWindowActivated(QMdiSubWindow *window);
    void firstShow();

    QMdiArea *m_mdi = nullptr;
    MenuSet m_set;
    QHash<QString, QAbstractButton *> m_buttons;
    QStringList m_printerFonts;
    bool m_hookEnabled = false; // the Tab key is taken while the window is active
    bool m_shown = false;
    QPointer<QMdiSubWindow> m_lastActiveDocument; // given back after a restore
    FontList *m_fontList = nullptr; // what this window provides as the font list
};
