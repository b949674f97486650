#pragma once
// The rows of the table and form builders' commands on the surfaces that show them.

void DeclareBuildersRows();
