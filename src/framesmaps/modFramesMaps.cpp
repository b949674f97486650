/*
 * Wires up the frame-set and image map commands. A frame-set page is built through two modal
 * windows, which leave it in the shared frame-set state, and is then typed into a fresh document.
 * The image mapper is only shown modally. RegisterFramesMaps binds the frame-set action to one
 * command id and the image mapper to two.
 */
#include "modFramesMaps.h"

#include "AppContext.h"
#include "CommandIds.h"
#include "CommandTable.h"
#include "EditorControl.h"
#include "FrameSets.h"
#include "FramesMapsCommands.h"
#include "Prompter.h"
#include "DocumentRegistry.h"
#include "frmFillFrames.h"
#include "frmFrames.h"
#include "frmQMAP.h"
#include "modFileOps.h"
#include "modTagInsert.h"
#include "modToolWindows.h"

#include <QDialog>

void InsertFrameSetPage()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    FrameSetState &st = frameSets();
    // Cleared first, so a page left over from an earlier run is not inserted when the windows
    // leave it empty.
    st.FrameSetPage.clear();
    {
        frmFrames chooser(app().mainWindow);
        FocusFirstBox(&chooser);
        if (prompter->execDialog(chooser, QStringLiteral("frmFrames")) != QDialog::Accepted)
            return;
    }
    {
        frmFillFrames settings(app().mainWindow);
        // The settings window's answer is not checked; whether the page came out empty decides
        // instead.
        prompter->execDialog(settings, QStringLiteral("frmFillFrames"));
    }
    if (st.FrameSetPage.isEmpty())
        return;

    Settings &settings = app().settings;
    const bool withTemplate = settings.InsertTemplateOnNew;
    // The start template is switched off just for this NewDocument call and restored right after
    // it, so the new window holds only the page.
    settings.InsertTemplateOnNew = false;
    Document *made = NewDocument();
    settings.InsertTemplateOnNew = withTemplate;
    // Without a new window the page goes nowhere, never into another document.
    if (!made || !made->Editor())
        return;
    Document &document = *made;
    EditorControl *editor = document.Editor();
    {
        RedrawPause pause(editor);
        InsertTextColored(editor, st.FrameSetPage);
    }
    document.setChanged(true);
    document.FocusEditor();
}

void ShowImageMapper()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    frmQMAP mapper(app().mainWindow);
    prompter->execDialog(mapper, QStringLiteral("frmQMAP"));
}

void RegisterFramesMaps()
{
    DeclareFramesMapsRows();
    RegisterCommand(Cmd::Main::mnuQuickFrames, [] { InsertFrameSetPage(); });
    RegisterCommand(Cmd::Doc::mnuQuickMap, [] { ShowImageMapper(); });
    RegisterCommand(Cmd::Main::cmdTB2[5], [] { ShowImageMapper(); });
}
