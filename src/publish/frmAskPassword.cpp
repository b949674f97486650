/*
 * Asks for a site's password in a modal dialog whose input is masked. AskSitePassword runs the
 * dialog through the app's Prompter and returns the text only when OK was pressed.
 */
#include "frmAskPassword.h"

#include "AppContext.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modUtilities.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

frmAskPassword::frmAskPassword(const QString &siteName, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAskPassword"));
    setWindowTitle(ProductTitle);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // The site name appears in the label, so the user can tell which site is asking.
    layout->addWidget(PlainLabel(QStringLiteral("Password for ") + siteName + QLatin1Char(':'), this));
    layout->addWidget(txtPassword);
    layout->addWidget(buttons);
}

std::optional<QString> AskSitePassword(const QString &siteName)
{
    Prompter *p = app().services.prompter;
    // Without a prompter the call returns nothing, just as it does on Cancel, so callers handle
    // both the same way.
    if (!p)
        return std::nullopt;
    frmAskPassword dialog(siteName);
    if (p->execDialog(dialog, QStringLiteral("frmAskPassword")) != QDialog::Accepted)
        return std::nullopt;
    // The text is returned as typed; trimming is left to the caller.
    return dialog.txtPassword->text();
}
