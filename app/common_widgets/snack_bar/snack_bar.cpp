/*
 * Shows one message strip per surface, kept as a direct child that is found again by its object
 * name. show() deletes the strip in place, creates the next one and starts its timer;
 * visibleMessage() reads the text back from the child. The strip filters its surface's events so
 * that it stays at the bottom when the surface is resized.
 */
#include "common_widgets/snack_bar/snack_bar.h"

#include "common_widgets/layout/box_layouts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {

constexpr tokens::Colour kSnackFill = tokens::kSnackFill;
constexpr int kMargin = 12;

class SnackStrip : public QWidget {
public:
    SnackStrip(QWidget* surface, const QString& message)
        : QWidget(surface)
    {
        setObjectName(QStringLiteral("snackBar"));
        auto* row = box::row(this, { 16, 12, 16, 12 });
        m_label = new QLabel(message, this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setObjectName(QStringLiteral("snackBarText"));
        m_label->setWordWrap(true);
        AppTextStyle::text14StyleW400().withColor(Qt::white).applyTo(m_label);
        row->addWidget(m_label);
        surface->installEventFilter(this);
        place();
        show();
        raise();
    }
    QString message() const { return m_label->text(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kSnackFill));
        p.drawRoundedRect(rect(), 4, 4);
    }

private:
    void place()
    {
        auto* surface = parentWidget();
        const int width = surface->width() - 2 * kMargin;
        // The label wraps, so the height depends on the width; a result of 0 or less falls back to
        // the size hint. A surface 400 wide gives a strip 376 wide at x = 12.
        const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
        setGeometry(kMargin, surface->height() - kMargin - height, width, height);
    }

    QLabel* m_label;
};

SnackStrip* stripOf(QWidget* surface)
{
    return surface ? surface->findChild<SnackStrip*>(QStringLiteral("snackBar"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void SnackBar::show(QWidget* surface, const QString& message, std::chrono::milliseconds duration)
{
    if (!surface)
        return;
    // Deleted at once, not later, so that stripOf() cannot find the old strip beside the new one.
    delete stripOf(surface);
    QPointer<SnackStrip> strip(new SnackStrip(surface, message));
    // The strip is also the timer's context object: replacing it cancels its timeout, and the next
    // message keeps its full duration.
    QTimer::singleShot(duration, strip, [strip] {
        if (strip)
            strip->deleteLater();
    });
}

QString SnackBar::visibleMessage(QWidget* surface)
{
    const auto* strip = stripOf(surface);
    return strip ? strip->message() : QString();
}
