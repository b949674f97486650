#pragma once
// Values put between the double quotes of an attribute. Every builder of
// markup writes its quoted values through this, so a typed or pasted value
// can't end its attribute or split its tag.

#include <QString>

// The text with every double quote written as &quot;, every "&" that does
// not already begin a character reference (&copy; &#169; &#xA9;) as &amp;,
// and each line break (CR LF, CR or LF) as one blank. A reference the user
// typed stays as it is, as does everything else.
QString EscapeAttributeValue(const QString &text);
