#pragma once
// The rows of the preview's and the URL manager's commands on the surfaces that show them.

void DeclarePreviewRows();
void DeclareUrlManagerRows();
