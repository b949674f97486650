#pragma once
// The rows of the text tools' commands on the surfaces that show them.

void DeclareTextToolsRows();
