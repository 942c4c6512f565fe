#pragma once

// The compact template preview of route "/template-preview": one template
// read-only with its chips, content cards, buttons, variables and record
// data, over "Preview" (the preview sheet) and "Edit Template". Every time it
// is shown it asks TemplateController for the template of the route's "id",
// after the current turn of the event loop, never while it is being built.

#include <QWidget>

#include <memory>

class TemplatePreviewScreen : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePreviewScreen(QWidget* parent = nullptr);
    ~TemplatePreviewScreen() override;

    // "shimmer", "error", "content" or "notFound".
    QString bodyState() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
