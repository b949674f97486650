#pragma once
// Classifies every UTF-16 unit of an HTML text for tag colouring, case
// conversion and the reference scan when publishing. One pass, no regular
// expressions, no allocation per character.
//
// Classes (one per UTF-16 unit; both halves of a surrogate pair share one):
//   Text (0)           everything outside markup, and the contents of SCRIPT,
//                      STYLE, TEXTAREA and XMP elements (never re-cased, so
//                      code such as "a<b" there is left alone).
//   Tag (1)            "<", "</", the tag name, the blanks and line breaks
//                      inside a tag, "=", "/" and the closing ">".
//   AttrName (2)       an attribute name; it ends before "=" or a blank.
//   AttrValueCased (3) an unquoted value of an attribute whose values are
//                      keywords (ALIGN, VALIGN, CLEAR, METHOD, SHAPE, SCROLLING,
//                      FRAME, RULES, DIR, BEHAVIOR, DIRECTION, VALUETYPE, SCOPE),
//                      e.g. ALIGN=CENTER.
//   AttrValueKept (4)  every other value: any quoted value, quote characters
//                      included, and unquoted values of all other attributes
//                      (HREF, SRC, NAME, ALT, VALUE, TYPE, WIDTH, ...). URLs,
//                      file names, texts and IDs therefore keep their case.
//   Markup5 (5)        comments "<!-- ... -->" and declarations "<!...>"
//                      such as "<!DOCTYPE ...>", from "<!" to the final ">".
//   Markup6 (6)        character entities in text, "&name;", "&#123;",
//                      "&#x7B;" (the ";" is required; "AT&T" stays text).
// A value's run of classes 3/4 starts right after the "=" (blanks between "="
// and the value are class 1) and includes the quotes of a quoted value.
// A "<" starts a tag only when followed by an ASCII letter, "/" or "!";
// otherwise it is text. A ">" inside a quoted value belongs to the value.
// A tag left open is closed by the next "<" that starts a tag (outside a
// quoted value), so an unfinished tag does not swallow the following markup.
//
// Resuming: `startState` is the class of the character just before text[0]
// (0 at the start of a document). The scanner continues in that class; where
// the class alone does not say enough it looks ahead in `text`:
//   0, 6 (or any other value)  text.
//   1  if text[0] is ">": the tag's end. Otherwise inside a tag when a ">"
//      comes before any "<" in `text`, else text (the usual case: the
//      character before was the ">" ending a tag). Inside a tag, a leading
//      blank or "/" continues between attributes, "=" awaits a value, a quote
//      opens a quoted value, and a word continues the tag name unless "="
//      follows it (then it is an attribute name).
//   2  inside an attribute name; the value after it is class 3 only when the
//      part of the name seen in `text` is itself one of the keyword names.
//   3  inside an unquoted keyword value (class 3 is never quoted).
//   4  inside a quoted value when a closing-like quote (one followed by a
//      blank, ">", "/" or the end) comes before any ">", "<" or blank-led
//      "name=" in `text`; otherwise in an unquoted value (or just after a
//      closing quote, which is the same from here on).
//   5  inside a comment when "-->" comes before any "<!--" in `text`;
//      otherwise inside a declaration when a ">" comes before any "<";
//      otherwise inside a comment when text[0] is neither a blank nor "<"
//      (text[0] is then itself part of it), else text.
// Resuming gives the same classes as a scan of the whole text, except: after
// a "=" (and its blanks) before an unquoted value, and after a blank before
// an attribute without a value (both resume as a tag name); inside a keyword
// attribute's name (its value becomes class 4); right after a comment or
// declaration when text follows on the same line; inside the contents of
// SCRIPT/STYLE/TEXTAREA/XMP (resumes as text); inside an entity; and where
// the look-ahead is misled or cut short: a quoted value holding ">", "<" or
// " name=", text holding a raw ">", a tag, value or comment still open at the
// end of `text`.
// Resuming at a line break works both ways: `text` starting with the last
// character of a line, given that character's own class (the character is
// scanned again), or `text` starting with the line break after it. Do not
// leave the line break out: after an unquoted value the break is what ends it.
// All of this only affects colours: case conversion and publishing scan a
// whole text from state 0. Passing more text after the range than is
// coloured gives the look-ahead more to go on.

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

namespace TagScanner {

enum Class : quint8 {
    Text = 0,
    Tag = 1,
    AttrName = 2,
    AttrValueCased = 3,
    AttrValueKept = 4,
    Markup5 = 5,
    Markup6 = 6,
};

// Writes text.size() classes to `classes`.
void classify(QStringView text, quint8 *classes, int startState);
QByteArray classify(QStringView text, int startState = 0);

} // namespace TagScanner
