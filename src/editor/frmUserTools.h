#pragma once
// The floating User Tools window: two boxes with Apply on top, the tools list
// below (hidden while compact).

#include <QPoint>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QFrame;

class frmUserTools : public QWidget {
    Q_OBJECT
public:
    explicit frmUserTools(QWidget *owner = nullptr);
    ~frmUserTools() override;

    QLineEdit *txtEditStart = nullptr;
    QLineEdit *txtEditEnd = nullptr;
    QPushButton *cmdApplytags = nullptr;
    QToolButton *cmdResize = nullptr;
    QFrame *panList = nullptr;
    QListWidget *lstUserTools = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdFile = nullptr;
    QPushButton *cmdEdit = nullptr;

    void cmdApplytags_Click();
    void cmdResize_Click();
    void cmdFile_Click();
    // A click on a list item: the tool into the boxes, then applied.
    void lstUserTools_Click();
    void ShowSelectedTool();
    bool isExpanded() const;
    // Its place and size into the settings (also at exit, before the settings are written).
    Q_INVOKABLE void storePlace();

    // The MIME type of a tool dragged from the list.
    static QString toolMimeType();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setExpanded(bool expanded);
    void pickIntoBoxes();
    int compactHeight() const;

    QPoint m_pressPos;
    bool m_closed = false;
    bool m_userClose = false;
};
