#include "frmISOList.h"

#include "AppContext.h"
#include "DocumentRegistry.h"
#include "Document.h"
#include "modEntities.h"
#include "modSettings.h"
#include "modTagInsert.h"
#include "modToolWindows.h"
#include "modUtilities.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <exception>
#include <functional>

namespace {
const QString kName = QStringLiteral("frmISOList");

// A closed drop-down reports every arrow key, wheel turn and typed letter as
// a choice. Here those only move through the list; Enter takes the entry
// shown, and so does Enter or a click in the open list, once.
class IsoChoiceList final : public QComboBox {
public:
    explicit IsoChoiceList(QWidget *parent, std::function<void(int)> chosen)
        : QComboBox(parent), m_chosen(std::move(chosen))
    {
        connect(this, &QComboBox::activated, this, [this](int index) {
            if (!m_moving)
                m_chosen(index);
        });
        // After the open list's own filter, so this one sees its keys first.
        view()->installEventFilter(this);
    }

protected:
    static bool isEnter(const QKeyEvent *event)
    {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (isEnter(event) && !(event->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            m_chosen(currentIndex());
            return;
        }
        const QScopedValueRollback moving(m_moving, true);
        QComboBox::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        const QScopedValueRollback moving(m_moving, true);
        QComboBox::wheelEvent(event);
    }

    // The open list closes on Enter before the key itself is delivered, which
    // then reached the closed list as a second choice: the list takes the key
    // whole instead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
        if (watched != view() || !key || !isEnter(static_cast<QKeyEvent *>(event)))
            return QComboBox::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            const QModelIndex entry = view()->currentIndex();
            hidePopup();
            if (entry.isValid()) {
                setCurrentIndex(entry.row());
                m_chosen(entry.row());
            }
        }
        return true;
    }

private:
    std::function<void(int)> m_chosen;
    bool m_moving = false;
};

// The program's style, but its drop-down lists drop down.
class DropDownStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *answer) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};
} // namespace

frmISOList::frmISOList(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(kName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ISO"));

    p3dISO = new QFrame(this);
    p3dISO->setObjectName(QStringLiteral("p3dISO"));
    p3dISO->setFrameShape(QFrame::Panel);
    p3dISO->setFrameShadow(QFrame::Sunken);
    lstISO = new IsoChoiceList(p3dISO, [this](int index) { lstISO_Click(index); });
    lstISO->setObjectName(QStringLiteral("lstISO"));
    lstISO->setEditable(false);
    lstISO->setMinimumContentsLength(4);
    // The list drops down below the box, as many rows as a drop-down shows, not
    // over it as tall as the screen (the style's menu-like popup for 94 entries).
    auto *dropDown = new DropDownStyle;
    dropDown->setParent(lstISO);
    lstISO->setStyle(dropDown);
    auto *inner = new QHBoxLayout(p3dISO);
    inner->setContentsMargins(3, 3, 3, 3);
    inner->addWidget(lstISO);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(p3dISO);

    QFont plain = font();
    plain.setBold(false);
    setFont(plain);

    // The first entry is selected while loading; that selection inserts nothing.
    IsoListLoading = true;
    lstISO->addItems(IsoListEntries());
    lstISO->setCurrentIndex(0);
    IsoListLoading = false;

    adjustSize();
    MakeOwnedWindow(this);
    SetToolWindowOpen(kName, this);
}

frmISOList::~frmISOList()
{
    if (hasApp() && ToolWindow(kName) == this)
        SetToolWindowOpen(kName, nullptr);
}

frmISOList *frmISOList::Loaded() { return qobject_cast<frmISOList *>(ToolWindow(kName)); }

void frmISOList::Toggle()
{
    frmISOList *w = Loaded();
    if (w && w->isVisible()) {
        w->hide();
        return;
    }
    if (!w) {
        w = new frmISOList(app().mainWindow);
        // Placed before it shows: a window shown without a place is centred.
        w->place();
    }
    w->show();
    w->raise();
    // The keyboard goes to the list, and a reader hears of the window.
    FocusFirstBox(w);
    w->activateWindow();
}

// 1440 twips below the main window's top, the right edge 144 twips inside its right edge.
void frmISOList::place()
{
    QWidget *main = app().mainWindow;
    if (!main)
        return;
    const QRect frame = main->frameGeometry();
    const int inch = 1440 / TwipsPerPixel();
    const int inset = 144 / TwipsPerPixel();
    // Not framed yet: its frame as much wider than it as the main window's.
    const int width = size().width() + frame.width() - main->width();
    MoveFrameTo(this, QPoint(frame.x() + frame.width() - width - inset, frame.y() + inch));
}

void frmISOList::lstISO_Click(int index)
{
    if (IsoListLoading || index < 0)
        return;
    if (!ActiveDocument()) {
        EnsureEditWindow();
        return;
    }
    try {
        if (Document *doc = ActiveDocument(); doc && doc->Editor())
            InsertTagText(IsoListEntity(index), doc->Editor());
    } catch (const std::exception &e) {
        ShowErrorText(QString::fromLocal8Bit(e.what()));
    }
}

void frmISOList::closeEvent(QCloseEvent *event)
{
    SetToolWindowOpen(kName, nullptr);
    event->accept();
}
