#pragma once
// The rows of the publishing commands on the surfaces that show them.

void DeclarePublishRows();
