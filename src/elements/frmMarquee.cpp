/*
 * Builds the Marquee dialog and wraps the active selection in a MARQUEE start tag and its end tag.
 * Each attribute group has an Include box in chkUse. Clicking an option or editing a number ticks
 * that box. SaveMarqueeSettings copies every field and Include flag into the shared
 * MarqueeDialogState, and BuildMarqueeStartTag works from that copy. The constructor registers the
 * dialog as the tool window under kMarqueeName, so ApplyMarqueeTags reads the live fields when a
 * dialog exists and the kept settings otherwise.
 */
#include "frmMarquee.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "EditorControl.h"
#include "ElementWidgets.h"
#include "PlainText.h"
#include "Prompter.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Used both as the object name and as the tool-window key.
const QString kMarqueeName = QStringLiteral("frmMarquee");

// Returns the caption of the first checked button. If none is checked it falls back to the first
// button's caption, so count must be at least 1.
QString captionOf(QRadioButton *const *buttons, int count)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->isChecked())
            return buttons[i]->text();
    return buttons[0]->text();
}

// Captions must match exactly, for example "Scroll". With no match the current selection stays as
// it is.
void selectCaption(QRadioButton *const *buttons, int count, const QString &caption)
{
    for (int i = 0; i < count; ++i)
        if (buttons[i]->text() == caption) {
            buttons[i]->setChecked(true);
            return;
        }
}
} // namespace

MarqueeDialogState &marqueeDialogState()
{
    return app().state<MarqueeDialogState>();
}

frmMarquee::frmMarquee(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setObjectName(kMarqueeName);
    setWindowTitle(QStringLiteral("Marquee"));
    cmdOK = new QPushButton(QStringLiteral("&Apply marquee tags"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);

    // Each group() call takes the next chkUse slot. Behavior gets 0, Loop 1, and so on up to
    // Alignment at 9. Reordering the calls below changes which attribute each Include box belongs
    // to.
    int next = 0;
    // Points l at the new group's row, so the options, number boxes and widgets added next land in
    // that group.
    const auto group = [&](const QString &title, QBoxLayout *&inner) {
        auto *g = new QGroupBox(title, this);
        auto *v = new QVBoxLayout(g);
        inner = new QHBoxLayout;
        v->addLayout(inner);
        chkUse[next] = new QCheckBox(QStringLiteral("Include attribute"), g);
        chkUse[next]->setAccessibleName(QStringLiteral("Include attribute: ") + title);
        v->addWidget(chkUse[next]);
        ++next;
        return g;
    };
    const auto options = [](QGroupBox *g, QBoxLayout *l, QRadioButton **buttons, std::initializer_list<const char *> captions) {
        int i = 0;
        for (const char *c : captions) {
            buttons[i] = new QRadioButton(QString::fromLatin1(c), g);
            l->addWidget(buttons[i++]);
        }
        // The first caption of each set is checked by default.
        buttons[0]->setChecked(true);
    };
    // The optional label goes before the box.
    const auto number = [](QGroupBox *g, QBoxLayout *l, const QString &value, QLineEdit *&box, SpinButtons *&spin,
                           const QString &label = QString()) {
        box = new QLineEdit(value, g);
        if (!label.isEmpty())
            l->addWidget(PlainLabelFor(label, box, g));
        box->setMaximumWidth(70);
        spin = new SpinButtons(g);
        l->addWidget(box);
        l->addWidget(spin);
        l->addStretch();
    };

    QBoxLayout *l = nullptr;
    QGroupBox *gBehavior = group(QStringLiteral("Behavior"), l);
    options(gBehavior, l, optBehavior, {"Scroll", "Slide", "Alternate"});
    QGroupBox *gLoop = group(QStringLiteral("Loop"), l);
    number(gLoop, l, QStringLiteral("5"), txtLoop, spnLoop);
    // Infinite starts checked. The toggled handler is not connected yet, so the loop box and its
    // arrows are disabled here by hand.
    chkInfiniteLoop = new QCheckBox(QStringLiteral("Infinite"), gLoop);
    chkInfiniteLoop->setChecked(true);
    l->addWidget(chkInfiniteLoop);
    txtLoop->setEnabled(false);
    spnLoop->setEnabled(false);
    QGroupBox *gAmount = group(QStringLiteral("Scroll Amount"), l);
    number(gAmount, l, QStringLiteral("5"), txtScrollAmount, spnScrollAmount);
    QGroupBox *gDelay = group(QStringLiteral("Scroll Delay"), l);
    number(gDelay, l, QStringLiteral("5"), txtScrollDelay, spnScrollDelay);
    QGroupBox *gDirection = group(QStringLiteral("Direction"), l);
    options(gDirection, l, optDirection, {"Left", "Right"});
    QGroupBox *gHeight = group(QStringLiteral("Height"), l);
    number(gHeight, l, QStringLiteral("10"), txtHeight, spnHeight, QStringLiteral("Height (%):"));
    QGroupBox *gWidth = group(QStringLiteral("Width"), l);
    number(gWidth, l, QStringLiteral("100"), txtWidth, spnWidth, QStringLiteral("Width (%):"));
    QGroupBox *gVspace = group(QStringLiteral("Vspace"), l);
    number(gVspace, l, QStringLiteral("5"), txtVspace, spnVspace);
    QGroupBox *gColor = group(QStringLiteral("Background color"), l);
    cmdColorSelect = new QPushButton(QStringLiteral("Select background color..."), gColor);
    // The label text, quotes included, is what SaveMarqueeSettings stores as the colour, so the
    // swatch is set to the same colour.
    lblColor = PlainLabel(QStringLiteral("\"C0C0C0\""), gColor);
    Shape1 = new ColorSwatch(gColor);
    Shape1->setColor(QColor(0xC0, 0xC0, 0xC0));
    l->addWidget(cmdColorSelect);
    l->addWidget(lblColor);
    l->addWidget(Shape1);
    QGroupBox *gAlign = group(QStringLiteral("Alignment"), l);
    options(gAlign, l, optAlign, {"Top", "Middle", "Bottom"});

    auto *top = new QHBoxLayout;
    top->addWidget(PlainLabel(QStringLiteral("Marquee Display"), this));
    top->addStretch();
    top->addWidget(cmdOK);
    top->addWidget(cmdClose);
    // The two panels one above the other, three groups across each: the window
    // fits a screen of 800x600 pixels.
    auto *scrolling = new QGroupBox(QStringLiteral("Scrolling"), this);
    auto *sl = new QGridLayout(scrolling);
    sl->addWidget(gBehavior, 0, 0);
    sl->addWidget(gLoop, 0, 1);
    sl->addWidget(gAmount, 0, 2);
    sl->addWidget(gDelay, 1, 0);
    sl->addWidget(gDirection, 1, 1);
    auto *looks = new QGroupBox(QStringLiteral("Layout and Appearance"), this);
    auto *ll = new QGridLayout(looks);
    ll->addWidget(gHeight, 0, 0);
    ll->addWidget(gWidth, 0, 1);
    ll->addWidget(gVspace, 0, 2);
    ll->addWidget(gAlign, 1, 0);
    ll->addWidget(gColor, 1, 1, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scrolling);
    layout->addWidget(looks);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog is registered as the tool window, so ApplyMarqueeTags reads these fields through
    // sGetMarqueeStartTag, which also saves them.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        ApplyMarqueeTags();
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmMarquee::reject);
    AddHelpKey(this, 605);
    connect(cmdColorSelect, &QPushButton::clicked, this, &frmMarquee::cmdColorSelect_Click);
    // Uses clicked, not toggled, so only a user click ticks the Include box. Programmatic
    // setChecked in RestoreMarqueeSettings does not.
    const auto ticks = [this](QRadioButton *const *buttons, int count, int use) {
        for (int i = 0; i < count; ++i)
            connect(buttons[i], &QRadioButton::clicked, this, [this, use] { chkUse[use]->setChecked(true); });
    };
    ticks(optBehavior, 3, UseBehavior);
    ticks(optDirection, 2, UseDirection);
    ticks(optAlign, 3, UseAlign);
    struct Box {
        QLineEdit *box;
        SpinButtons *spin;
        int use, low, high;
    };
    // The low and high values are the stepping bounds. Loop may step down to -1, Vspace to 0, and
    // Height and Width stay within 1..100.
    for (const Box &b : {Box{txtLoop, spnLoop, UseLoop, -1, kSpinMax}, Box{txtScrollAmount, spnScrollAmount, UseScrollAmount, 1, kSpinMax},
                         Box{txtScrollDelay, spnScrollDelay, UseScrollDelay, 1, kSpinMax}, Box{txtHeight, spnHeight, UseHeight, 1, 100},
                         Box{txtWidth, spnWidth, UseWidth, 1, 100}, Box{txtVspace, spnVspace, UseVspace, 0, kSpinMax}}) {
        // textChanged also fires on setText. The restore's setText calls therefore tick these
        // boxes, and the restore sets the Include flags last to override them. The boxes were
        // given their values before this connection, so construction ticks nothing.
        connect(b.box, &QLineEdit::textChanged, this, [this, use = b.use] { chkUse[use]->setChecked(true); });
        connect(b.spin, &SpinButtons::up, this, [box = b.box, low = b.low, high = b.high] { StepBox(box, 1, low, high); });
        connect(b.spin, &SpinButtons::down, this, [box = b.box, low = b.low, high = b.high] { StepBox(box, -1, low, high); });
    }
    // toggled also follows programmatic changes, so a restored Infinite state enables or disables
    // the loop box too.
    connect(chkInfiniteLoop, &QCheckBox::toggled, this, [this](bool infinite) {
        txtLoop->setEnabled(!infinite);
        spnLoop->setEnabled(!infinite);
    });
    connect(chkInfiniteLoop, &QCheckBox::clicked, this, [this] { chkUse[UseLoop]->setChecked(true); });
    // editingFinished fires on Enter or when the box loses focus.
    connect(txtHeight, &QLineEdit::editingFinished, this, &frmMarquee::txtHeight_LostFocus);

    MarqueeDialogState &s = marqueeDialogState();
    if (s.loadedBefore)
        RestoreMarqueeSettings();
    else
        s.loadedBefore = true;
    // A second instance takes the registration over from the first.
    SetToolWindowOpen(kMarqueeName, this);
}

frmMarquee::~frmMarquee()
{
    // The registration is cleared only if it still names this dialog, so a newer instance's entry
    // survives this one's destruction.
    if (ToolWindow(kMarqueeName) == this)
        SetToolWindowOpen(kMarqueeName, nullptr);
}

frmMarquee *frmMarquee::Instance()
{
    // Null when no dialog is registered.
    return qobject_cast<frmMarquee *>(ToolWindow(kMarqueeName));
}

void frmMarquee::reject()
{
    SaveMarqueeSettings();
    QDialog::reject();
}

void frmMarquee::txtHeight_LostFocus()
{
    const QString clamped = ClampMarqueeHeight(txtHeight->text());
    // The text is only rewritten when clamping changed it, which avoids a textChanged that would
    // tick the Height Include box.
    if (clamped != txtHeight->text())
        txtHeight->setText(clamped);
}

void frmMarquee::cmdColorSelect_Click()
{
    const std::optional<QColor> chosen = PickColor(Shape1->color());
    // A cancelled picker leaves the swatch, label and Include box unchanged.
    if (!chosen)
        return; // cancelled: nothing changes
    Shape1->setColor(*chosen);
    lblColor->setText(ColorHex(*chosen));
    chkUse[UseBGColor]->setChecked(true);
}

void frmMarquee::SaveMarqueeSettings()
{
    MarqueeSettings &k = marqueeDialogState().kept;
    const auto general = [](QLineEdit *box) { return GeneralNumber(LeadingValue(box->text())); };
    k.behavior = captionOf(optBehavior, 3);
    // The literal INFINITE stands for the checkbox. RestoreMarqueeSettings recognises exactly this
    // string.
    k.loop = chkInfiniteLoop->isChecked() ? QStringLiteral("INFINITE") : general(txtLoop);
    k.scrollAmount = general(txtScrollAmount);
    k.scrollDelay = general(txtScrollDelay);
    // Any state other than Left checked is stored as RIGHT.
    k.direction = optDirection[0]->isChecked() ? QStringLiteral("LEFT") : QStringLiteral("RIGHT");
    k.height = general(txtHeight);
    k.width = general(txtWidth);
    k.vspace = general(txtVspace);
    k.color = lblColor->text().trimmed();
    k.alignment = captionOf(optAlign, 3);
    // All ten Include flags are copied in chkUse order.
    for (int i = 0; i < 10; ++i)
        k.include[i] = chkUse[i]->isChecked();
}

void frmMarquee::RestoreMarqueeSettings()
{
    const MarqueeSettings k = marqueeDialogState().kept;
    selectCaption(optBehavior, 3, k.behavior);
    // When Infinite is restored the loop box keeps whatever text it had.
    if (k.loop == QLatin1String("INFINITE")) {
        chkInfiniteLoop->setChecked(true);
    } else {
        chkInfiniteLoop->setChecked(false);
        txtLoop->setText(k.loop);
    }
    txtScrollAmount->setText(k.scrollAmount);
    txtScrollDelay->setText(k.scrollDelay);
    optDirection[k.direction == QLatin1String("LEFT") ? 0 : 1]->setChecked(true);
    txtHeight->setText(k.height);
    txtWidth->setText(k.width);
    txtVspace->setText(k.vspace);
    lblColor->setText(k.color);
    // The swatch colour is parsed back from the restored label text.
    Shape1->setColor(ColorFromHexText(k.color));
    selectCaption(optAlign, 3, k.alignment);
    for (int i = 0; i < 10; ++i)
        chkUse[i]->setChecked(k.include[i]);
}

QString frmMarquee::sGetMarqueeStartTag()
{
    // Saving first makes the tag reflect the current fields and leaves them kept for the next
    // opening.
    SaveMarqueeSettings();
    return BuildMarqueeStartTag(marqueeDialogState().kept, app().settings.LowerCaseFlag);
}

void ApplyMarqueeTags()
{
    EditorControl *editor = ActiveEditor();
    if (!editor)
        return;
    const bool lower = app().settings.LowerCaseFlag;
    // The modal dialog registers itself when constructed, so during its exec this branch reads its
    // live fields.
    const QString start = frmMarquee::Instance() ? frmMarquee::Instance()->sGetMarqueeStartTag()
                                                 : BuildMarqueeStartTag(marqueeDialogState().kept, lower);
    // The pause lasts until the function returns, covering the whole wrap.
    RedrawPause pause(editor);
    BracketSelection(start, MarqueeEndTag(lower), editor);
}

void ShowMarqueeDialog()
{
    Prompter *prompter = app().services.prompter;
    if (!prompter)
        return;
    frmMarquee dialog(prompter->parentWidget());
    dialog.adjustSize();
    CenterForm(&dialog);
    // The first box gets focus before exec starts the modal loop.
    FocusFirstBox(&dialog);
    prompter->execDialog(dialog, QStringLiteral("frmMarquee"));
}
