#pragma once
// The text buttons of the lower tool bar: they narrow with the window, each
// taking its share of the bar by the length of its caption, and a caption
// wider than its button is cut at its end with "…" (the whole caption stays
// the button's name and tool tip), never clipped at both sides.

class QAbstractButton;
class QString;

// Lets the button narrow down to `least` pixels, its caption shortened as it does.
void LetCaptionNarrow(QAbstractButton *button, int least);
// A new caption for such a button.
void SetNarrowingCaption(QAbstractButton *button, const QString &caption);
// The width a panel (a frame whose row holds such buttons) needs to show
// every caption whole.
int WholeCaptionsWidth(const class QWidget *panel);
// The caption the button stands for, whole.
QString NarrowingCaption(const QAbstractButton *button);
