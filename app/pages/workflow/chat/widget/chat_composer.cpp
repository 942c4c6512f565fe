#include "pages/workflow/chat/widget/chat_composer.h"

#include "core/text_editing_controller.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>

ChatComposerEdit::ChatComposerEdit(TextEditingController* text, std::function<void()> send, QWidget* parent)
    : QPlainTextEdit(parent)
    , m_text(text)
    , m_send(std::move(send))
{
    setObjectName(QStringLiteral("chatComposer"));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    document()->setDocumentMargin(2);
    if (m_text) {
        setPlainText(m_text->text());
        connect(m_text, &TextEditingController::textChanged, this, [this](const QString& t) {
            if (m_syncing || t == toPlainText())
                return;
            m_syncing = true;
            setPlainText(t);
            moveCursor(QTextCursor::End);
            m_syncing = false;
        });
    }
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_text && !m_syncing) {
            m_syncing = true;
            m_text->setText(toPlainText(), true);
            m_syncing = false;
        }
        fit();
    });
    fit();
}

int ChatComposerEdit::shownLines() const
{
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    return std::clamp(lines, 1, kMaxLines);
}

void ChatComposerEdit::fit()
{
    const int line = fontMetrics().lineSpacing();
    const int height = shownLines() * line + 2 * int(document()->documentMargin()) + 6;
    if (height != this->height())
        setFixedHeight(height);
}

void ChatComposerEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    fit();
}

void ChatComposerEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Without a send (the phone-width chat) Enter breaks the line.
    if (enter && mods == Qt::NoModifier && m_send) {
        event->accept();
        m_send();
        return;
    }
    if (enter && mods == Qt::ShiftModifier) {
        event->accept();
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    fit();
}
