#pragma once
// The internal viewer: a window of its own beside the editor that shows the
// preview file, loaded again each time the window is activated.

#include <QTextBrowser>
#include <QWidget>

#include <functional>

class QPushButton;

// Shows local pages only: local links are followed, other schemes are left alone.
class PageViewer : public QTextBrowser {
    Q_OBJECT
public:
    explicit PageViewer(QWidget *parent = nullptr);
    // Loads a local file; false when it can't be read.
    bool loadFile(const QString &path, const QString &fragment = QString());
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void followLink(const QUrl &link);
};

class frmWebster : public QWidget {
    Q_OBJECT
public:
    // `previewFile` names the file to show at each activation (blank: keep
    // the page shown).
    explicit frmWebster(std::function<QString()> previewFile, QWidget *parent = nullptr);

    QWidget *ssp1 = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdClose = nullptr;
    PageViewer *Webster1 = nullptr;

    // 0 when the last load went well, 5 when it failed.
    int LoadStatus() const { return m_loadStatus; }
    // Shows the window in front; activation loads the preview file.
    void ShowPreview();
    // Loads the preview file (activation).
    void Form_Activate();
    // Brings the main window to the front; the viewer stays open.
    void cmdEdit_Click();

protected:
    bool event(QEvent *event) override;
    // Esc closes, as the Close button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<QString()> m_previewFile;
    int m_loadStatus = 0;
    QString m_reportedFailure; // the file whose failed load was reported
};
