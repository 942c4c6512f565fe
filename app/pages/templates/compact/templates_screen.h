#pragma once

// The compact template list of route "/templates": the search row, the
// count line, one card per loaded template under the pull-to-refresh, a
// selection mode with bulk delete, and the "+" button that starts a new
// template. Everything it shows is the one TemplateController's.

#include <QWidget>

#include <memory>

class TemplatesScreen : public QWidget {
    Q_OBJECT
public:
    explicit TemplatesScreen(QWidget* parent = nullptr);
    ~TemplatesScreen() override;

    // "shimmer", "empty" or "cards".
    QString listState() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
