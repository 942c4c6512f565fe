#pragma once

// A label over a one-line text field with a hint; every edit calls back.

#include "utils/design_tokens.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

class WfSettingsField : public QWidget {
    Q_OBJECT
public:
    WfSettingsField(const QString& label, const QString& hint, bool numeric,
        std::function<void(const QString&)> onChanged, std::optional<tokens::Colour> labelColour = std::nullopt,
        QWidget* parent = nullptr);
    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setText(const QString& text);

private:
    QLineEdit* m_edit;
};
