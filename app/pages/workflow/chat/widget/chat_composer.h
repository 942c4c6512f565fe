#pragma once

// The workflow chat's message field: bound to the controller's composer
// text both ways, one line when empty and growing to five, then scrolling.
// Given a send, Enter without Shift, Control, Alt or Meta sends (repeats
// too) and inserts nothing, and Shift+Enter breaks the line; without one
// Enter breaks the line.

#include <QPlainTextEdit>

#include <functional>

class TextEditingController;

class ChatComposerEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    ChatComposerEdit(TextEditingController* text, std::function<void()> send, QWidget* parent = nullptr);
    static constexpr int kMaxLines = 5;
    // The lines the field shows now (1 to 5).
    int shownLines() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    TextEditingController* m_text;
    std::function<void()> m_send;
    bool m_syncing = false;
};
