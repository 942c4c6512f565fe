/*
 * Holds the desktop kit's shared helpers for fonts, labels, painting, text binding, scroll bars
 * and dividers. Most are plain functions; the state lives in two private classes,
 * WindowWidthWatcher, which follows a widget's window through event filters, and KitLabel, which
 * holds back a long text until it is polished. Both notices go through mutedNotice() and label(),
 * so they are KitLabels too. The scroll bar style sheet is built once, and styleScrollBars() looks
 * for that same text in the application's style sheet before it sets any on a widget.
 */
#include "common_widgets/desktop_base/dt_style.h"
#include "utils/shown_text.h"

#include "common_widgets/desktop_base/dt_fill.h"
#include "common_widgets/desktop_base/dt_measured_label.h"
#include "core/list_state.h"
#include "core/text_editing_controller.h"
#include "utils/app_text_style.h"

#include "common_widgets/desktop_base/dt_roles.h"
#include "utils/design_tokens.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <utility>

namespace dt {
namespace {

// Filters the events of two objects: the widget, whose Show or ParentChange may mean a new window,
// and that window, for its Resize. It is a child of the widget, so the plain m_widget pointer
// cannot outlive its target, while the window may go first and is held by a QPointer.
class WindowWidthWatcher : public QObject {
public:
    WindowWidthWatcher(QWidget* widget, std::function<void(int)> fn)
        : QObject(widget)
        , m_widget(widget)
        , m_fn(std::move(fn))
    {
        widget->installEventFilter(this);
        attach();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ParentChange comes only to the widget whose own parent changed. When a widget further up
        // was moved to another window, the next Show picks that up.
        if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange))
            attach();
        else if (watched == m_window && event->type() == QEvent::Resize)
            m_fn(m_window->width());
        // The watcher only looks on; returning true would keep the event from its receiver.
        return false;
    }

private:
    void attach()
    {
        // A widget without a parent is its own window(). That does not count as having one, so fn
        // is not called until the widget sits inside another.
        QWidget* w = m_widget->window();
        if (w == m_widget)
            w = nullptr;
        if (w != m_window) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = w;
            if (m_window)
                m_window->installEventFilter(this);
        }
        // Runs on each attach, even when the window is the same as before, so fn must bear being
        // called again with an unchanged width. For a widget already in a window the first call
        // comes from within the constructor.
        if (m_window)
            m_fn(m_window->width());
    }

    QWidget* m_widget;
    QPointer<QWidget> m_window;
    std::function<void(int)> m_fn;
};

// The kit's label: made with one line's worth of its text, it takes the
// lines' worth once it is polished (before its first size hint or showing)
// if its maker set it to wrap by then and left its text as it was. Its
// hints are measured once a text, as every page of a kind shows the same
// captions again.
class KitLabel : public DtMeasuredLabel {
public:
    KitLabel(const QString& text, QWidget* parent)
        : DtMeasuredLabel(shown_text::forLabel(text, 1), parent)
    {
        // The parameter hides the member text(), hence the qualified call. m_whole stays null when
        // nothing was cut, which is what event() tests.
        if (QLabel::text() != text)
            m_whole = text;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Polish && !m_whole.isNull()) {
            // Emptied whether or not the text is used, so a later Polish does nothing.
            const QString whole = std::exchange(m_whole, QString());
            // A text that no longer equals the one-line cut was set by the maker since, and is
            // kept.
            if (wordWrap() && text() == shown_text::forLabel(whole, 1))
                setText(shown_text::forLabel(whole));
        }
        return DtMeasuredLabel::event(event);
    }

private:
    QString m_whole; // only while a cut text waits for its lines
};

} // namespace

QFont font(double pixelSize, int weight, double letterSpacing)
{
    QFont f = QApplication::font();
    // Qt takes only pixel sizes above 0, so 0.3 becomes 1, while 12.6 rounds to 13.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(fontWeight(weight));
    // At 0 the application font's own spacing is left as it is.
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

void prepareFont(const QFont& font)
{
    // The results are dropped: asking for them is what makes Qt load the font now.
    const QFontMetricsF metrics(font);
    static_cast<void>(metrics.height());
    static_cast<void>(metrics.horizontalAdvance(QStringLiteral("Ag")));
}

void setLabelStyle(QLabel* label, double pixelSize, int weight, const QColor& color)
{
    label->setFont(font(pixelSize, weight));
    QPalette pal = label->palette();
    // The colour goes through the palette, so the label gets no style sheet of its own.
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

QLabel* label(const QString& text, double pixelSize, int weight, tokens::Colour color, QWidget* parent)
{
    auto* l = new KitLabel(text, parent);
    // QLabel would otherwise guess the format, and a text that looks like markup would be rendered
    // as such.
    l->setTextFormat(Qt::PlainText);
    setLabelStyle(l, pixelSize, weight, c(color));
    return l;
}

namespace {

// A muted line named `name` saying `text`; none when there is nothing to say.
QLabel* mutedNotice(const QString& text, const QString& name, bool wrap, QWidget* parent)
{
    // Callers get nullptr for an empty text and must check before adding the notice to a layout.
    if (text.isEmpty())
        return nullptr;
    QLabel* notice = label(text, 11, 400, tokens::kSecondaryGrey, parent);
    notice->setObjectName(name);
    // Set before the label is polished, which lets a wrapping notice take back the text that was
    // cut to one line.
    notice->setWordWrap(wrap);
    return notice;
}

} // namespace

QLabel* unreadableNotice(qint64 count, const QString& name, QWidget* parent)
{
    return mutedNotice(core::ListStateBase::unreadableText(count), name, false, parent);
}

QLabel* notShownNotice(qint64 count, const QString& what, const QString& name, QWidget* parent)
{
    return mutedNotice(core::ListStateBase::notShownText(count, what), name, true, parent);
}

void paintBox(
    QPainter& p, const QRectF& rect, double radius, const QColor& fill, const QColor& border, double borderWidth)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px border on a 100 x 40 box is stroked from 0.5 to 99.5 and from 0.5 to 39.5, so the pen
    // covers the outermost pixels whole. Without a visible border the fill takes the full
    // rectangle.
    const double inset = border.alpha() > 0 ? borderWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    p.setBrush(fill.alpha() > 0 ? QBrush(fill) : Qt::NoBrush);
    p.setPen(border.alpha() > 0 ? QPen(border, borderWidth) : Qt::NoPen);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void paintPrimaryGradient(QPainter& p, const QRectF& rect, double radius)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, c(tokens::kBrandBlue));
    g.setColorAt(1, c(tokens::kAccentBlueDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect, radius, radius);
    p.restore();
}

void bindText(QLineEdit* edit, TextEditingController* controller)
{
    if (!controller)
        return;
    // The edit may outlive the controller, so its handler checks this pointer before writing. The
    // other direction needs no check, as the connection ends with either object.
    QPointer<TextEditingController> alive(controller);
    // A value put in from outside (a prefill) reads from its start, as a
    // field shows what it holds; QLineEdit would show its end.
    const auto show = [edit](const QString& value) {
        edit->setText(value);
        if (!edit->hasFocus())
            edit->setCursorPosition(0);
    };
    show(controller->text());
    QObject::connect(controller, &TextEditingController::textChanged, edit, [edit, show](const QString& value) {
        // A typed value comes back from the controller as a change; setting it again would move
        // the cursor while the user types.
        if (edit->text() != value)
            show(value);
    });
    // textEdited is sent for the user's edits but not for setText(), so a value shown from the
    // controller is not written back to it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [alive](const QString& value) {
        if (alive)
            alive->setText(value, true);
    });
}

int columnWidth(const QAbstractItemModel& model, int column)
{
    const QVariant w = model.headerData(column, Qt::Horizontal, dt::ColumnWidthRole);
    // A valid value is taken as it is, even 0.
    if (w.isValid())
        return w.toInt();
    // Without a hint the empty variant converts to an invalid QSize, which leads to the 120 below.
    const QSize hint = model.headerData(column, Qt::Horizontal, Qt::SizeHintRole).toSize();
    return hint.isValid() ? hint.width() : 120;
}

QString scrollBarStyleSheet()
{
    // Built on the first call and shared. The application's style sheet must carry this text
    // unchanged, or styleScrollBars() will not find it.
    static const QString css = QStringLiteral(
        "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
        "QScrollBar::handle { background: %1; border-radius: 4px; }"
        "QScrollBar::handle:hover { background: %2; }"
        "QScrollBar::handle:horizontal { min-width: 32px; }"
        "QScrollBar::handle:vertical { min-height: 32px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                                   .arg(tokens::css(tokens::kSlateBorder), tokens::css(tokens::kDisabledText));
    return css;
}

void styleScrollBars(QAbstractScrollArea* area)
{
    const auto fromApplication = [area] {
        // An area without a parent gets its own style sheets, since what it will be placed under
        // is not known yet. Put the area in its place before calling this to spare them.
        if (!area->parentWidget() || !qApp->styleSheet().contains(scrollBarStyleSheet()))
            return false;
        // Starts at the area itself, so a style sheet of its own counts as well.
        for (const QWidget* w = area; w; w = w->parentWidget())
            if (!w->styleSheet().isEmpty())
                return false;
        return true;
    };
    if (fromApplication())
        return;
    const QString css = scrollBarStyleSheet();
    area->horizontalScrollBar()->setStyleSheet(css);
    area->verticalScrollBar()->setStyleSheet(css);
}

void styleBlankScrollBar(QScrollBar* bar)
{
    bar->setStyleSheet(QStringLiteral("QScrollBar:horizontal { height: 8px; background: transparent; margin: 0; }"
                                      "QScrollBar::handle, QScrollBar::add-page, QScrollBar::sub-page "
                                      "{ background: transparent; }"
                                      "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"));
    // Disabled, so the invisible handle cannot be dragged.
    bar->setEnabled(false);
}

QFrame* verticalDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedWidth(1);
    dtFillBackground(line, c(tokens::kBorderGrey));
    return line;
}

QFrame* horizontalDivider(QWidget* parent, tokens::Colour color)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    dtFillBackground(line, c(color));
    return line;
}

void watchWindowWidth(QWidget* widget, std::function<void(int)> fn)
{
    // The widget owns the watcher, so whatever fn captures must stay valid as long as the widget
    // lives.
    new WindowWidthWatcher(widget, std::move(fn));
}

} // namespace dt
