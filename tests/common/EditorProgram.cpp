#include "EditorProgram.h"

#include "EditorControl.h"
#include "MDIfrmMainForm.h"
#include "frmBabyEditor.h"
#include "modEditor.h"
#include "modFileOps.h"

#include <QMdiArea>

EditorProgram::EditorProgram()
{
    f.usePlainFolders();
    f.ctx.services.help = &help;
    f.ctx.settings.InsertTemplateOnNew = false;
    InitDocumentRegistry();
    RegisterEditor();
    main = new MDIfrmMainForm;
    f.ctx.mainWindow = main;
    main->show();
}

EditorProgram::~EditorProgram() = default;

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
