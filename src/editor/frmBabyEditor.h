#pragma once
// The document window: a view of one document, with a tool bar strip and
// the document's editor control Text1.

#include "Document.h"
#include "DocumentMenuSet.h"
#include "DocumentMenuProvider.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <memory>

class EditorControl;
class QLineEdit;
class QToolButton;
class ToolTipSwitch;

class frmBabyEditor : public QWidget, public DocumentMenuProvider {
    Q_OBJECT
public:
    // Made by the document registry for the document of a slot; the slot is the window's tag.
    explicit frmBabyEditor(std::shared_ptr<Document> document, QWidget *parent = nullptr);
    ~frmBabyEditor() override;

    Document &doc() const { return m_doc; }
    int Tag() const { return m_doc.Slot(); }
    // The caption: the document's full path, or "Untitled:" + slot.
    QString Caption() const { return m_doc.Caption(); }
    void setCaption(const QString &caption) { m_doc.setCaption(caption); }
    bool isUntitled() const { return m_doc.isUntitled(); }

    EditorControl *Text1 = nullptr;
    // The document's coloured-tags toggle, shown by cmdUseColoredTags.
    bool ColoredTags() const { return m_doc.ColoredTags(); }
    void setColoredTags(bool on) { m_doc.setColoredTags(on); }
    // Word wrap with the scroll bars and the menu's check mark that go with it.
    void setWordWrap(bool on);

    // The MDI sub-window that holds this window (made by ShowInMainWindow).
    QMdiSubWindow *subWindow() const { return m_sub; }
    // Puts the window into the main window's MDI area, shows and activates it.
    void ShowInMainWindow();

    // The window that shows a document, or nullptr.
    static frmBabyEditor *Of(const Document *document);
    // The window of the registry's active document, or nullptr.
    static frmBabyEditor *Active();
    // The windows of every open document, in the order of the MDI area.
    static QList<frmBabyEditor *> All();
    // Asks about unsaved changes ahead of a close at exit; true when the window
    // may close, and that close then asks nothing more. ForgetCloseAnswer takes
    // the answer back when the exit is cancelled at a later window.
    bool ConfirmClose();
    void ForgetCloseAnswer() { m_closeConfirmed = false; }

    QList<QMenu *> documentMenus() const override;
    const DocumentMenuSet &menus() const { return m_menus; }
    // Enables the menu items whose routines are there (after a registration).
    void UpdateMenuStates();

    // Controls.
    QWidget *picButtons = nullptr;
    QToolButton *cmdPrint = nullptr;
    QToolButton *cmdSpellCheck = nullptr; // the text tools' button, when they are there
    QToolButton *cmdCut = nullptr;
    QToolButton *cmdCopy = nullptr;
    QToolButton *cmdPaste = nullptr;
    QToolButton *cmdUndo = nullptr;
    QToolButton *cmdRedo = nullptr;
    QToolButton *cmdRepeat = nullptr;
    QToolButton *cmdUseColoredTags = nullptr;
    QToolButton *cmdUseLowerCase = nullptr;
    QToolButton *cmdSave = nullptr;
    QToolButton *cmdTest = nullptr; // the preview's button, when it is there
    QLineEdit *txtLink = nullptr; // never shown
    ToolTipSwitch *Tip = nullptr;

    // The status-line text of a tool bar button ("" for anything else).
    QString StatusText(const QWidget *button) const;

    // Public operations.
    // The Test button's tool tip names the current browser.
    void setPreviewTip();
    void ResizeTextBox();
    void mnuFile_Click();
    void Form_Activate();

    // Edit commands.
    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();
    // Replaces the selection with a tab (the main window's Tab key).
    void InsertTab();
    // Closes the window as its close box does; false when closing was cancelled.
    bool CloseWindow();
    // Gives the editor the focus.
    void FocusEditor();

    // Toggles (left button) and their right-button commands.
    void cmdUseColoredTags_Click();
    void RefreshColors();
    void cmdUseLowerCase_Click();
    void ConvertTagsToPreferredCase();

    // Key handlers of the editor (also called by the tests).
    void Text1_KeyPress(int &keyAscii);
    void Text1_KeyDown(int keyCode, int shift);
    void Text1_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    std::shared_ptr<Document> m_keep; // the document outlives its window
    Document &m_doc;
    QPointer<QMdiSubWindow> m_sub;

private:
    void buildToolBar();
    QToolButton *makeButton(const QString &name);
    void updateStripStates();
    void onButton(const QString &name, Qt::MouseButton button);
    void setLowerCaseTip();
    bool queryUnload();
    void refreshRecentFiles();
    void fillWindowList();
    void insertKeepingColours(const QString &text);
    void showCaption(const QString &caption);
    void showColoredTags(bool on);

    QPointer<QWidget> m_editorWidget; // the widget of Text1
    DocumentMenuSet m_menus;
    QHash<const QWidget *, QString> m_status;
    QList<QAction *> m_windowItems;
    bool m_firstPaint = false;
    bool m_unloaded = false;
    bool m_closeConfirmed = false;
    int m_lastKeyDown = 0;
    int m_lastShift = 0;
    bool SettingParagraphMenu = false;
};

// The window of an open slot; nullptr when free.
frmBabyEditor *DocumentAt(int slot);
// Makes the window of a slot taken with FindFreeDocumentSlot (as CreateDocument does).
frmBabyEditor *CreateDocumentWindow(int slot);
// Makes this the window of every new document (CreateDocument).
void UseDocumentWindows();
// Plugs the window's commands and hooks into the program, and uses it for new documents.
void RegisterDocumentWindow();
