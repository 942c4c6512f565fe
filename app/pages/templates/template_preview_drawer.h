#pragma once

// The right-hand drawer that shows one template read-only: a detail view
// (title, type, status, active flag, creation time, the variables it uses and
// its content as written, placeholders as chips) and a preview view (the
// content rendered, placeholders filled with the sample values). It asks the
// server for nothing.

#include "models/template/template_model.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QStackedWidget;

class TemplatePreviewBody : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePreviewBody(Template t, QWidget* parent = nullptr);
    ~TemplatePreviewBody() override;

    bool isShowingPreview() const;
    void openPreview();
    void closePreview();

    QAbstractButton* previewButton() const;
    QAbstractButton* backButton() const;
    QAbstractButton* closeButton() const;
    QStackedWidget* views() const;

    // The names of the placeholders, in the order met, then the variables'
    // keys not met yet.
    static QStringList collectKeys(const Template& t);
    // "EMAIL" -> "Email", "PENDING_APPROVAL" -> "Pending Approval".
    static QString humanise(const QString& text);
    // "dd MMM yyyy, HH:mm" in local time; "—" when absent, the text when it does not parse.
    static QString formatCreated(const std::optional<QString>& iso);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

QCoro::Task<> showTemplatePreviewDrawerDesktop(QWidget* context, Template t);
