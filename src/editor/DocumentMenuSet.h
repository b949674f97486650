#pragma once
// The menus a document window owns, built from the table's document-menu rows.

#include "MenuBuilder.h"

using DocumentMenuSet = MenuSet;
