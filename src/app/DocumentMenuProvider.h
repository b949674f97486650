#pragma once
// A document window offers its own menus: while it is the active sub-window they take the
// place of the main window's menus in the one menu bar.

#include <QList>

class QMenu;

class DocumentMenuProvider {
public:
    virtual ~DocumentMenuProvider() = default;
    virtual QList<QMenu *> documentMenus() const = 0;
};
