#include "EditorProgram.h"

#include "EditorControl.h"
#include "MDIfrmMainForm.h"
#include "Program.h"
#include "frmBabyEditor.h"
#include "modFileOps.h"

#include <QMdiArea>
#include <QTest>

EditorProgram::EditorProgram() { start(); }

EditorProgram::EditorProgram(StartLater) {}

EditorProgram::~EditorProgram() = default;

void EditorProgram::start(const QString &commandLine)
{
    Services services = f.ctx.services;
    services.help = &help;
    const StartupOutcome outcome = StartProgram(f.ctx, services, commandLine, f.home(), false);
    if (outcome != StartupOutcome::Started)
        QTest::qFail("the program did not start", __FILE__, __LINE__);
    main = qobject_cast<MDIfrmMainForm *>(f.ctx.mainWindow);
    f.ctx.settings.InsertTemplateOnNew = false;
}

frmBabyEditor *EditorProgram::open(const QString &text, int anchor, int caret)
{
    const int slot = FindFreeDocumentSlot();
    frmBabyEditor *w = CreateDocumentWindow(slot);
    w->ShowInMainWindow();
    w->Text1->setTextAll(text);
    w->Text1->setSelStartOffset(anchor);
    w->Text1->setSelEndOffset(caret < 0 ? anchor : caret);
    w->Text1->setIsDirty(false);
    DocStateOf(slot).Changed = false;
    return w;
}

int EditorProgram::windows() const { return int(main->mdiArea()->subWindowList().size()); }
