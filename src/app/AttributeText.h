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
// The same, appended to `out`.
void AppendAttributeValue(QString &out, QStringView text);

// A value read back from a page as the browser reads it: every named
// (&amp; &eacute;) and numeric (&#38; &#x26;) character reference ending in ";"
// becomes its character. A name HTML does not know, or a number that is no
// character, stays as it is written.
QString DecodeCharacterReferences(QStringView text);
