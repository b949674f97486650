// Markwell Quire 97: an editor for people who write web pages by hand.

#include "Program.h"
#include "QtPrompter.h"

int main(int argc, char *argv[])
{
    return RunProgram(argc, argv, [] { return std::make_unique<QtPrompter>(); });
}
