/*
 * Asks for the user tools folder through the shared prompter, normalising the answer to forward
 * slashes with one trailing slash.
 */
#include "frmSelectUTDir.h"

#include "AppContext.h"
#include "Prompter.h"

#include <QDir>

void frmSelectUTDir::Show(const QString &currentDir)
{
    // Cleared first, so a missing prompter or a cancel both leave "".
    szSelectedDir.clear();
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    const QString chosen = prompter->chooseFolder(QStringLiteral("Select User Tools Directory"), currentDir);
    if (chosen.isEmpty())
        return;
    szSelectedDir = QDir::fromNativeSeparators(chosen);
    if (!szSelectedDir.endsWith(QLatin1Char('/')))
        szSelectedDir += QLatin1Char('/');
}
