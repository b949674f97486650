// The program for tests that start it as a process: every prompt is answered
// at once by the scripted prompter (Cancel, or OK where OK is the only button)
// and appended to the file named by QUIRE97_PROMPT_LOG.

#include "Program.h"
#include "ScriptedPrompter.h"

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv, [] {
        auto prompter = std::make_unique<ScriptedPrompter>();
        prompter->record();
        prompter->setLogFile(qEnvironmentVariable("QUIRE97_PROMPT_LOG"));
        return prompter;
    });
}
