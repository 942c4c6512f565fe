#pragma once

// A telephone number, e-mail address, website or LinkedIn profile shown as
// an underlined blue text that opens through `LinkLauncher`; an empty value
// shows `emptyText` in grey and does nothing.

#include "common_widgets/base_extenstions/app_text.h"
#include "utils/link_launcher.h"

#include <optional>

struct LinkTextOptions {
    std::optional<LinkType> type; // none: guessed from the value
    std::optional<TextStyle> style;
    int maxLines = 1;
    QString emptyText = QStringLiteral("—");
    std::optional<Qt::Alignment> textAlign;
};

class LinkText : public AppText {
    Q_OBJECT
public:
    explicit LinkText(const std::optional<QString>& value, LinkTextOptions options = {}, QWidget* parent = nullptr);

    QString value() const { return m_value; }
    bool isLink() const { return !m_value.isEmpty(); }
    // The kind a click opens (the given one, or the guess).
    LinkType effectiveType() const;

private:
    void launch();
    QString m_value;
    LinkTextOptions m_options;
};
