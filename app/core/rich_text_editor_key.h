#pragma once

// The handle through which an owner (a form's controller) reaches a rich-text
// editor that a screen has mounted: insert a token at its caret, read its
// HTML and plain text, and hear when it gains the focus. The editor attaches
// itself when it is built and is forgotten when it is destroyed, so the
// owner can always ask whether one is mounted.

#include <QObject>
#include <QPointer>
#include <QString>

class RichTextEditorState {
public:
    virtual ~RichTextEditorState() = default;
    virtual void insertText(const QString& token) = 0;
    virtual QString htmlContent() const = 0;
    virtual QString plainText() const = 0;
};

class RichTextEditorKey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `editor` is the widget that implements `state`; the key forgets both
    // when the widget goes.
    void attach(QObject* editor, RichTextEditorState* state)
    {
        m_editor = editor;
        m_state = state;
    }
    // The mounted editor, or nullptr.
    RichTextEditorState* currentState() const { return m_editor ? m_state : nullptr; }
    void notifyFocusGained() { Q_EMIT focusGained(); }

Q_SIGNALS:
    void focusGained();

private:
    QPointer<QObject> m_editor;
    RichTextEditorState* m_state = nullptr;
};
