#pragma once

// The text of an input, held apart from the widget that shows it, so a
// controller or a form can own it and several views can follow it. Setting
// the text from code emits `textChanged` but never a field's user-edit
// callback; fields call `setText` with `fromUser` true for typed edits.

#include <QObject>
#include <QString>

class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    explicit TextEditingController(QString text, QObject* parent = nullptr)
        : QObject(parent)
        , m_text(std::move(text))
    {
    }

    const QString& text() const { return m_text; }
    void setText(const QString& text, bool fromUser = false)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged(m_text, fromUser);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text, bool fromUser);

private:
    QString m_text;
};
