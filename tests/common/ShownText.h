#pragma once
// What a user reads in a label or a tool tip: the text as Qt renders it
// (markup applied when Qt takes it for markup).

#include <QString>
#include <QStringList>

class QLabel;
class QListWidget;
class QWidget;

QString shownText(const QLabel *label);
// Shows the widget's tool tip for real and reads it; "" when none shows.
QString shownToolTip(QWidget *widget);
// The rows of a list, top to bottom, as the list shows them.
QStringList shownItems(const QListWidget *list);
