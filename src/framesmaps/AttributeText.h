#pragma once
// Values put between the double quotes of an attribute.

#include <QString>

// The text with every double quote written as &quot; and every "&" that does
// not already begin a character reference as &amp;, so that the value can't
// end its attribute early. A reference the user typed (&amp;, &#38;) stays.
QString EscapeAttributeValue(const QString &text);
