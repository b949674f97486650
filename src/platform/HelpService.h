#pragma once
// Help: the program's own help pages, opened at a context number.

#include <QPointer>
#include <QString>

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

class HelpWindowService : public HelpService {
public:
    ~HelpWindowService() override;
    void showContext(const QString &helpFile, int context) override;
    void quit(const QString &helpFile) override;
    bool isOpen() const override;
    int lastContext() const { return m_lastContext; }

private:
    QPointer<QTextBrowser> m_window;
    int m_lastContext = 0;
};
