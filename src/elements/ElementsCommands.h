#pragma once
// The rows of the element dialogs' commands on the surfaces that show them.

void DeclareElementsRows();
