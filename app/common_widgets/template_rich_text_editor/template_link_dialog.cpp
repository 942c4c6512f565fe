/*
 * Shows a small modal card that asks for a link target and hands the answer back to a coroutine.
 * askTemplateLink() pushes the card on an overlay route and suspends until that route yields a
 * result. The card ends itself by closing its route with a string, which becomes the returned
 * choice. An empty string is still an answer, "no link", while a route that ends without a value
 * gives nullopt, so callers must keep the two apart.
 */
#include "common_widgets/template_rich_text_editor/template_link_dialog.h"

#include "common_widgets/desktop_base/custom_text_button.h"
#include "common_widgets/desktop_base/dt_overlay_route.h"
#include "common_widgets/desktop_base/dt_style.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/template_rich_text_editor/template_html.h"
#include "utils/design_tokens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

class TemplateLinkDialog : public QWidget {
public:
    explicit TemplateLinkDialog(const QString& current)
    {
        setObjectName(QStringLiteral("templateLinkDialog"));
        // Leaves the corners outside the rounded box drawn in paintEvent() see-through.
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedWidth(400);
        auto* column = box::column(this, { 24, 20, 20, 14 }, 12);
        column->addWidget(dt::label(QStringLiteral("Insert Link"), 17, 600, tokens::kTextOnSurface, this));
        field = new QLineEdit(current, this);
        field->setObjectName(QStringLiteral("templateLinkField"));
        field->setPlaceholderText(QStringLiteral("https://example.com"));
        field->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        field->setFont(dt::font(14));
        field->setMinimumHeight(38);
        field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid %1;border-radius:6px;padding:0 10px;}"
                                            "QLineEdit:focus{border-color:%2;}")
                                 .arg(tokens::css(tokens::kBorderGrey), tokens::css(tokens::kBrandBlue)));
        column->addWidget(field);
        error = dt::label(QString(), 12, 400, tokens::kDangerRed, this);
        error->setObjectName(QStringLiteral("templateLinkError"));
        error->setTextFormat(Qt::PlainText);
        // A hidden widget takes no room in the layout, so the card stays compact until accept()
        // shows a message.
        error->hide();
        column->addWidget(error);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        // Skips accept(), so whatever is in the field, even a refused address, is ignored.
        auto* remove = new CustomTextButton(
            QStringLiteral("Remove"), [this] { finish(QString()); }, this);
        remove->setObjectName(QStringLiteral("templateLinkRemove"));
        auto* ok = new CustomTextButton(
            QStringLiteral("OK"), [this] { accept(); }, this);
        ok->setObjectName(QStringLiteral("templateLinkOk"));
        buttons->addWidget(remove);
        buttons->addWidget(ok);
        column->addLayout(buttons);
        connect(field, &QLineEdit::returnPressed, this, [this] { accept(); });
    }

    QLineEdit* field = nullptr;
    QLabel* error = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        dt::paintBox(p, rect(), tokens::kCardRadius, Qt::white, Qt::transparent);
    }

private:
    void accept()
    {
        // The trimmed text is both checked and returned. An address typed without a scheme is
        // refused just as an ftp one is, because its scheme parses as empty; an empty field skips
        // the check and means "no link".
        const QString link = field->text().trimmed();
        if (!link.isEmpty() && !template_html::isAllowedLink(link)) {
            error->setText(QStringLiteral("Only http, https and mailto links can be added."));
            error->show();
            // The message has just claimed a row; the width is fixed, so only the height grows.
            adjustSize();
            return;
        }
        finish(link);
    }
    void finish(const QString& link) { DtOverlayRoute::closeOf(this, QVariant(link)); }
};

} // namespace

QCoro::Task<std::optional<TemplateLinkChoice>> askTemplateLink(QString current)
{
    auto* dialog = new TemplateLinkDialog(current);
    // Becomes null if the field is destroyed during the push, hence the test before focusing it.
    QPointer<QLineEdit> field = dialog->field;
    OverlayOptions options;
    options.barrierOpacity = tokens::kDialogBarrierOpacity;
    DtOverlayRoute* route = DtOverlayRoute::push(dialog, options);
    if (!route)
        co_return std::nullopt;
    if (field)
        field->setFocus();
    const std::optional<QVariant> result = co_await route->result();
    if (!result)
        co_return std::nullopt;
    co_return TemplateLinkChoice { result->toString() };
}
