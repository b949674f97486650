#pragma once
// Asks for a site's password when it is not kept in the site list.

#include <QDialog>
#include <optional>

class QLineEdit;

class frmAskPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmAskPassword(const QString &siteName, QWidget *parent = nullptr);
    QLineEdit *txtPassword;
};

// The password typed, or nothing on Cancel.
std::optional<QString> AskSitePassword(const QString &siteName);
