#pragma once
// Seeded rounds of Replace All on texts of mixed line ends (CR LF, lone LF,
// lone CR, the target between a CR and an LF), each followed by its undo, its
// redo and an edit somewhere else; after each, every answer of the control
// about offsets, lines and text is compared with the same text held whole.
// The editor control's test runs a few rounds; bench/replace_all_rounds runs
// many more.

#include "EditorControl.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace ReplaceAllRounds {

// Where each hard line of `text` starts: CR LF, LF and CR each end one.
inline QList<int> lineStartsOf(const QString &text)
{
    QList<int> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n')))
            starts.append(int(i + 1));
    }
    return starts;
}

// Compares the control with `text`: the text, its length and lines, each
// line's text, start and end, and the caret's offset, line and column at
// offsets of every line (with `everyOffset`, at every offset a caret may
// take), and a few selections. Empty when all agree, else what differed.
inline QString compare(EditorControl &e, const QString &text, QRandomGenerator &random, bool everyOffset)
{
    if (e.TextAll() != text)
        return QStringLiteral("the text");
    if (e.length() != text.size())
        return QStringLiteral("length() %1, not %2").arg(e.length()).arg(text.size());
    const QList<int> starts = lineStartsOf(text);
    if (e.count() != starts.size())
        return QStringLiteral("count() %1, not %2").arg(e.count()).arg(starts.size());
    const int n = int(text.size());
    const auto splitsPair = [&](int o) { return o > 0 && o < n && text.at(o).isLowSurrogate(); };
    const auto insideCrLf = [&](int o) { return o > 0 && o < n && text.at(o - 1) == u'\r' && text.at(o) == u'\n'; };
    const auto caretAt = [&](int o) -> QString {
        if (splitsPair(o) || insideCrLf(o))
            return QString();
        e.setCaretOffset(o);
        const int line = int(std::upper_bound(starts.begin(), starts.end(), o) - starts.begin());
        const int column = o - starts.at(line - 1) + 1;
        if (e.CaretOffset() != o || e.CaretY() != line || e.CaretX() != column)
            return QStringLiteral("caret set at %1: offset %2, line %3, column %4; not line %5, column %6")
                .arg(o).arg(e.CaretOffset()).arg(e.CaretY()).arg(e.CaretX()).arg(line).arg(column);
        return QString();
    };
    for (int line = 1; line <= starts.size(); ++line) {
        const int start = starts.at(line - 1);
        const int next = line < starts.size() ? starts.at(line) : n;
        int end = next;
        if (end > start && text.at(end - 1) == u'\n')
            --end;
        if (end > start && text.at(end - 1) == u'\r')
            --end;
        e.setTextIndex(line);
        if (e.Text() != text.mid(start, end - start))
            return QStringLiteral("the text of line %1").arg(line);
        if (e.IsEndOfParagraph() != (next > end))
            return QStringLiteral("the end of line %1").arg(line);
        e.setCaretOffset(0);
        e.setCaretY(line);
        if (e.CaretOffset() != start)
            return QStringLiteral("line %1 starts at %2, not %3").arg(line).arg(e.CaretOffset()).arg(start);
        for (const int o : {start, start + 1, (start + end) / 2, end - 1, end}) {
            if (o >= start && o <= end) {
                if (const QString fault = caretAt(o); !fault.isEmpty())
                    return fault;
            }
        }
    }
    if (everyOffset) {
        for (int o = 0; o <= n; ++o) {
            if (const QString fault = caretAt(o); !fault.isEmpty())
                return fault;
        }
    }
    for (int i = 0; i < 8; ++i) {
        int a = int(random.bounded(n + 1)), b = int(random.bounded(n + 1));
        if (splitsPair(a))
            --a;
        if (splitsPair(b))
            --b;
        e.setSelStartOffset(a);
        e.setSelEndOffset(b);
        if (e.SelText() != text.mid(std::min(a, b), std::abs(b - a)))
            return QStringLiteral("the text selected from %1 to %2").arg(a).arg(b);
    }
    return QString();
}

// Runs `rounds` rounds from `seed`: empty when every answer agreed, else the
// round, the step and what differed.
inline QString run(EditorControl &e, quint32 seed, int rounds)
{
    QRandomGenerator random(seed);
    const auto pick = [&](std::initializer_list<const char16_t *> from) {
        return QString::fromUtf16(*(from.begin() + random.bounded(int(from.size()))));
    };
    for (int round = 0; round < rounds; ++round) {
        // Short runs of letters and long ones (matches far apart go in one
        // by one), line ends of every kind, wide characters, and the target
        // on its own, after a CR, before an LF or between the two.
        QString text;
        for (int pieces = 4 + int(random.bounded(14)); pieces > 0; --pieces) {
            switch (random.bounded(5)) {
            case 0:
                text += QString(250 + int(random.bounded(1500)), u'c');
                break;
            case 1:
                text += QString(1 + int(random.bounded(4)), u'c');
                break;
            case 2:
                text += pick({u"\r", u"\n", u"\r\n", u"\r\n", u"\n\r"});
                break;
            case 3:
                text += pick({u"X", u"\rX", u"X\n", u"\rX\n", u"\rX\n", u"\rX\n", u"\r\nX", u"X\r\n"});
                break;
            default:
                text += pick({u"\u00e9", u"\U0001F600", u"<P>", u"ab"});
            }
        }
        const QString target = pick({u"X", u"X", u"X", u"X", u"\rX", u"X\n", u"\r", u"\n", u"\r\n", u"cX", u"<P>"});
        const QString replacement = pick({u"", u"Q", u"QQQQ", u"\r", u"\n", u"\r\n", u"\n\r", u"Q\r", u"\nQ",
                                          u"\U0001F600", u"<p>"});
        const QString result = QString(text).replace(target, replacement);
        const auto escaped = [](const QString &s) { return QString::fromLatin1(s.toUtf8().toPercentEncoding()); };
        const auto where = [&](const QString &step, const QString &fault) {
            return QStringLiteral("round %1 (%2 by %3 in %4), %5: %6")
                .arg(round)
                .arg(escaped(target), escaped(replacement), escaped(text), step, fault);
        };

        e.setTextAll(text);
        e.setSearchTarget(target);
        e.setSearchReplacement(replacement);
        e.setSearchCaseSensitive(true);
        e.setSearchWholeWordsOnly(false);
        e.setSearchOrigin(1);
        e.setSearchTo(1);
        e.action(EditorControl::ReplaceAll);
        if (const QString fault = compare(e, result, random, true); !fault.isEmpty())
            return where(QStringLiteral("replaced"), fault);
        if (result != text) {
            e.action(EditorControl::Undo);
            if (const QString fault = compare(e, text, random, false); !fault.isEmpty())
                return where(QStringLiteral("undone"), fault);
            e.action(EditorControl::Redo);
            if (const QString fault = compare(e, result, random, false); !fault.isEmpty())
                return where(QStringLiteral("redone"), fault);
        }
        // An edit after it, anywhere: it changes what it was meant to.
        const int n = int(result.size());
        int from = int(random.bounded(n + 1)), to = int(random.bounded(n + 1));
        if (from > to)
            std::swap(from, to);
        if (from > 0 && from < n && result.at(from).isLowSurrogate())
            --from;
        if (to > 0 && to < n && result.at(to).isLowSurrogate())
            --to;
        if (random.bounded(2))
            to = std::min(n, from + int(random.bounded(3)));
        if (to > 0 && to < n && result.at(to).isLowSurrogate())
            ++to;
        const QString typed = pick({u"Y", u"\r", u"\n", u"\r\n", u"\u00e9", u""});
        e.setSelStartOffset(from);
        e.setSelEndOffset(to);
        e.setSelText(typed);
        const QString edited = QString(result).replace(from, to - from, typed);
        if (const QString fault = compare(e, edited, random, false); !fault.isEmpty())
            return where(QStringLiteral("then %1..%2 by %3").arg(from).arg(to).arg(escaped(typed)), fault);
    }
    return QString();
}

} // namespace ReplaceAllRounds
