#pragma once
// Help: the program's own help pages, opened at a context number.

#include <QPointer>
#include <QString>

class HelpOwnerWatch;
class QTextBrowser;

// The property that carries a widget's or menu item's help context number.
inline constexpr char kHelpProperty[] = "HelpContextID";

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void showContext(const QString &helpFile, int context) = 0;
    // Closes a help window the program opened.
    virtual void quit(const QString &helpFile) = 0;
    virtual bool isOpen() const = 0;
};

// The help window: in front of the window that asked, on the topic asked for
// (or saying there is none).
class HelpWindowService : public HelpService {
public:
    ~HelpWindowService() override;
    void showContext(const QString &helpFile, int context) override;
    void quit(const QString &helpFile) override;
    bool isOpen() const override;
    int lastContext() const { return m_lastContext; }

private:
    QPointer<QTextBrowser> m_window;
    HelpOwnerWatch *m_watch = nullptr; // a child of the window
    int m_lastContext = 0;
};
