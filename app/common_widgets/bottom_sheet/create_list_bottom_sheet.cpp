/*
 * Shows a small form in a sheet and runs the caller's create request while the sheet stays open.
 * The view keeps the outcome in `result`, and show() reads it when the layer announces its
 * closing, then completes the one-shot it is waiting on. Since `result` is set only after a
 * successful request, the other ways of closing leave it empty. isLoading links the request to the
 * header, where the button and the progress ring take turns.
 */
#include "common_widgets/bottom_sheet/create_list_bottom_sheet.h"

#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/bottom_sheet_frame.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_button/styled_button.h"
#include "core/app_form.h"
#include "common_widgets/overlay/overlay_host.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/observable.h"
#include "core/one_shot.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* headerButton(const QString& text, QRgb color, const QString& name, QWidget* parent)
{
    // QColor::name() gives the "#rrggbb" form, so the alpha part of `color` does not reach the
    // style sheet.
    auto* b = styledButton(text, name,
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                       " font-size: 14px; font-weight: 600; padding: 6px 8px; }")
            .arg(tokens::color(color).name()),
        parent);
    return b;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    AppTextStyle::text14StyleW500().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(l);
    return l;
}

class CreateListView : public QWidget {
public:
    CreateListView(CreateListBottomSheet::Create create, QString sourceModelName)
        : m_createRequest(std::move(create))
        , m_source(std::move(sourceModelName))
    {
        setObjectName(QStringLiteral("createListSheet"));
        m_form = new AppForm(this);
        auto* column = box::column(this, { 20, 16, 20, 24 }, 8);

        auto* header = new QHBoxLayout;
        auto* title = new QLabel(QStringLiteral("Create New List"), this);
        AppTextStyle::text18StyleW600().withColor(tokens::color(tokens::kTextOnSurface)).applyTo(title);
        header->addWidget(title, 1);
        auto* close
            = headerButton(QStringLiteral("Close"), tokens::kSecondaryGrey, QStringLiteral("createListClose"), this);
        connect(close, &QPushButton::clicked, this, [this] { dismiss(); });
        header->addWidget(close);
        header->addSpacing(4);
        m_create = headerButton(QStringLiteral("Create"), tokens::kBrandBlue, QStringLiteral("createListCreate"), this);
        // The continuation is empty because createList() reports through isLoading and `result`
        // rather than through its task.
        connect(m_create, &QPushButton::clicked, this, [this] { QCoro::connect(createList(), this, [] {}); });
        header->addWidget(m_create);
        m_busy = new CircularProgress(20, tokens::color(tokens::kBrandBlue), this);
        m_busy->setObjectName(QStringLiteral("createListBusy"));
        header->addWidget(m_busy);
        column->addLayout(header);
        column->addSpacing(8);

        column->addWidget(fieldLabel(QStringLiteral("List Name *"), this));
        AppTextField::Options name;
        name.hintText = QStringLiteral("Enter list name");
        name.borderRadius = 8;
        // Ties the name field to m_form, so the form has to exist before this. The description
        // gets neither form nor validator and cannot hold up the request.
        name.form = m_form;
        name.validator = [](const QString& text) -> std::optional<QString> {
            // Tests the trimmed text because createList() sends it trimmed: three spaces would
            // otherwise pass here and go out as an empty name.
            if (text.trimmed().isEmpty())
                return QStringLiteral("Please enter a list name");
            return std::nullopt;
        };
        m_name = new AppTextField(std::move(name), this);
        m_name->setObjectName(QStringLiteral("createListName"));
        column->addWidget(m_name);
        column->addSpacing(8);
        column->addWidget(fieldLabel(QStringLiteral("Description"), this));
        AppTextField::Options desc;
        desc.hintText = QStringLiteral("Enter list description");
        desc.maxLines = 3;
        desc.borderRadius = 8;
        desc.textInputAction = TextInputAction::newline;
        m_description = new AppTextField(std::move(desc), this);
        m_description->setObjectName(QStringLiteral("createListDescription"));
        column->addWidget(m_description);

        // Subscribed at the end of the constructor because the handler uses both m_create and
        // m_busy, which must already be set.
        isLoading.subscribe(m_lifetime, [this](bool loading) {
            m_create->setVisible(!loading);
            m_busy->setVisible(loading);
        });
    }

    core::Rx<bool> isLoading { false };
    std::optional<bool> result;

private:
    void dismiss()
    {
        if (auto* frame = BottomSheetFrame::enclosing(this))
            frame->dismiss();
    }

    QCoro::Task<> createList()
    {
        // The loading test comes first, so a second click during a request neither validates again
        // nor sends a duplicate.
        if (isLoading.peek() || !m_form->validate())
            co_return;
        // The sheet can be closed and the view destroyed while the request is pending; this
        // pointer then turns null, whereas `this` would dangle.
        QPointer<CreateListView> self(this);
        isLoading = true;
        // Calling an empty std::function throws, so a missing request ends here, with the flag
        // reset to bring the button back.
        if (!m_createRequest) {
            isLoading = false;
            co_return;
        }
        // The description goes first and the name second. Both are QStrings, so swapping them
        // would still compile.
        const bool created
            = co_await m_createRequest(m_description->text().trimmed(), m_name->text().trimmed(), m_source);
        // No member may be touched between the await and this check.
        if (!self)
            co_return;
        isLoading = false;
        if (created) {
            // Must precede dismiss(), because the close handler in show() copies `result` while
            // the layer is closing. When `created` is false neither line runs, and the user can
            // try again.
            result = true;
            dismiss();
        }
    }

    CreateListBottomSheet::Create m_createRequest;
    QString m_source;
    AppForm* m_form;
    AppTextField* m_name;
    AppTextField* m_description;
    QPushButton* m_create;
    CircularProgress* m_busy;
    // Last: its subscriptions go before the members they use.
    core::Lifetime m_lifetime { this };
};

} // namespace

QCoro::Task<std::optional<bool>> CreateListBottomSheet::show(Create create, QString sourceModelName)
{
    auto* view = new CreateListView(std::move(create), std::move(sourceModelName));
    BottomSheetFrame* frame = BottomSheetFrame::open(view);
    if (!frame)
        co_return std::nullopt;
    core::OneShot<std::optional<bool>> shot;
    // Copies the result while the view still exists, then posts the completion to the application
    // object, since the view may be gone when the queued call runs. Queuing also means the
    // awaiting caller resumes from the event loop and not in the middle of the close. The captured
    // copy of `shot` has to complete the one awaited below.
    QObject::connect(frame->layer(), &OverlayLayer::aboutToClose, view, [view, shot]() mutable {
        const std::optional<bool> result = view->result;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [shot, result]() mutable { shot.complete(result); }, Qt::QueuedConnection);
    });
    co_return co_await shot.wait();
}
