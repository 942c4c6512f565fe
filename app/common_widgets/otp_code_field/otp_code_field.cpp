/*
 * Keeps the code in a one-pixel, transparent QLineEdit and paints the cells from its text, so
 * typing, deleting and pasting are the line edit's own. Each user edit is filtered to digits,
 * written back if that changed it, and compared with m_reported before any signal goes out. Focus
 * given to this widget passes to the input by proxy, and an event filter repaints the cells when
 * the input gains or loses it.
 */
#include "common_widgets/otp_code_field/otp_code_field.h"

#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

OtpCodeField::OtpCodeField(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
{
    setObjectName(QStringLiteral("otpCodeField"));
    setFixedSize(sizeHint());
    setCursor(Qt::IBeamCursor);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("otpInput"));
    // The input stays out of sight: the cells show what it holds.
    m_input->setGeometry(0, 0, 1, 1);
    m_input->setFrame(false);
    m_input->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: transparent; border: none; "
                                          "selection-background-color: transparent; }"));
    // With a limit of six, a pasted "123-456" would lose its last digit before the filter could
    // drop the dash.
    m_input->setMaxLength(kLength * 4); // room for a paste; trimmed to six digits below
    m_input->setInputMethodHints(Qt::ImhDigitsOnly);
    m_input->installEventFilter(this);
    setFocusProxy(m_input);
    // textEdited fires for user edits only, so the setText calls here and in setCode do not run
    // this handler again.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString digits;
        for (QChar c : typed)
            if (c >= u'0' && c <= u'9' && digits.size() < kLength)
                digits.append(c);
        // The input already holds the edited text: compare with the code
        // reported last, not with what the input shows now.
        const QString before = m_reported;
        if (digits != typed)
            m_input->setText(digits);
        update();
        // A seventh digit typed at the end lands here: "1234567" is cut back to "123456", which
        // was already reported.
        if (digits == before)
            return;
        m_reported = digits;
        Q_EMIT changed(digits);
        // Completion needs a step from a shorter code to a full one. Replacing a full code by
        // another in one edit emits only changed.
        if (digits.size() == kLength && before.size() < kLength)
            Q_EMIT completed(digits);
    });
}

QString OtpCodeField::code() const
{
    return m_input->text();
}

void OtpCodeField::setCode(const QString& code)
{
    m_input->setText(code.left(kLength));
    // No signal is sent for a code set by the program, but it is recorded so that the next edit is
    // compared with it.
    m_reported = m_input->text();
    update();
}

QSize OtpCodeField::sizeHint() const
{
    return { m_style.cellSize.width() * kLength + m_style.spacing * (kLength - 1), m_style.cellSize.height() };
}

void OtpCodeField::mousePressEvent(QMouseEvent*)
{
    m_input->setFocus(Qt::MouseFocusReason);
    // The cells show no caret, so typing goes on after the last digit wherever the click fell.
    m_input->setCursorPosition(m_input->text().size());
}

void OtpCodeField::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // After the page's own show has run: a page that put the focus in a
    // field of its own keeps it there.
    QTimer::singleShot(0, m_input, [input = m_input] {
        QWidget* now = QApplication::focusWidget();
        const bool inAField = now && now != input && now->isVisible()
            && (qobject_cast<QLineEdit*>(now) || now->inherits("QTextEdit") || now->inherits("QPlainTextEdit"));
        if (input->isVisible() && !inAField)
            input->setFocus(Qt::OtherFocusReason);
    });
}

bool OtpCodeField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void OtpCodeField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString digits = code();
    const bool focused = m_input->hasFocus();
    const QFont font
        = TextStyle { m_style.digitSize, m_style.digitWeight, QColor::fromRgba(tokens::kTextOnSurface), {} }.font();
    p.setFont(font);
    for (int i = 0; i < kLength; ++i) {
        // Moved in by half a pixel so that a one-pixel outline falls on whole pixels. With the
        // default style, cell 1 starts at 60.5 and is 51 wide.
        const QRectF cell(i * (m_style.cellSize.width() + m_style.spacing) + 0.5, 0.5, m_style.cellSize.width() - 1,
            m_style.cellSize.height() - 1);
        // The focused cell is the next to fill: index 3 after three digits. With six digits it
        // stays on the last, index 5.
        const bool isFocusedCell = focused && i == std::min<int>(digits.size(), kLength - 1);
        const bool isFilled = i < digits.size();
        const bool active = isFocusedCell || (isFilled && m_style.filledCellsActive);
        QPainterPath path;
        path.addRoundedRect(cell, m_style.radius, m_style.radius);
        p.fillPath(path, Qt::white);
        p.setPen(QPen(active ? m_style.active : m_style.border, active ? 1.5 : 1));
        p.drawPath(path);
        if (isFilled) {
            p.setPen(QColor::fromRgba(tokens::kTextOnSurface));
            p.drawText(cell, Qt::AlignCenter, digits.mid(i, 1));
        }
    }
}
