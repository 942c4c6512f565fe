/*
 * Draws the upload, lead assignment and review steps of the compact import. Each step lays out its
 * fixed parts once, subscribes to the values of the registered BulkImportController that it shows,
 * and rebuilds the changing parts inside a RebuiltArea whenever one of them changes. Input travels
 * the other way: handlers write to the controller, and its change notifications bring the result
 * back to the screen. For a Google import, or without a controller, a step shows a placeholder and
 * returns before subscribing, so the rebuild code can rely on the controller being there. Bodies
 * are thrown away on every rebuild, so anything that has to survive lives in the controller or in
 * a member of the step.
 */
#include "pages/bulk_import/compact/import_steps.h"
#include "pages/bulk_import/compact/import_step_parts.h"

#include "common_widgets/app_filter_chip/app_filter_chip.h"
#include "common_widgets/app_text_field/app_text_field.h"
#include "common_widgets/bottom_sheet/custom_bottom_sheet.h"
#include "common_widgets/bottom_sheet/custom_picker_field.h"
#include "common_widgets/desktop_base/flow_layout.h"
#include "common_widgets/icons/material_icon.h"
#include "common_widgets/import_preview/import_file_card.h"
#include "common_widgets/import_preview/shared_preview_table.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/styled_box/styled_box.h"
#include "common_widgets/styled_button/styled_button.h"
#include "pages/shared/linkedin/linkedin_widgets.h"
#include "common_widgets/notification_banner/notification_banner.h"
#include "common_widgets/progress/circular_progress.h"
#include "core/service_locator.h"
#include "pages/bulk_import/desktop/import_desktop_parts.h"
#include "utils/app_text_style.h"
#include "utils/design_tokens.h"
#include "utils/screen_util.h"
#include "utils/link_launcher.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using import_compact::importer;

namespace {

using import_wizard::greyStyle;
using import_wizard::headingStyle;

} // namespace

namespace import_compact {

// Adds an optional object name to the text label shared with the import wizard. An empty name
// leaves the label's own name untouched.
QLabel* stepText(const QString& text, const QString& style, QWidget* parent, const QString& name)
{
    QLabel* label = import_wizard::text(text, style, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Built on the first call and shared from then on. Callers append further rules such as
// "border:none;" directly, so the text has to keep its closing semicolon.
const QString& labelStyle()
{
    static const QString s
        = QStringLiteral("color:%1;font-size:13px;font-weight:600;").arg(tokens::css(tokens::kTextPrimarySlate));
    return s;
}

// Installs the layout on the widget, and a widget can have only one, so call it once for each
// widget.
QVBoxLayout* column(QWidget* w, int margin, int spacing)
{
    auto* layout = box::column(w, { margin, margin, margin, margin }, spacing);
    return layout;
}

// A step's title over its grey explanation.
void stepHeading(QVBoxLayout* layout, const QString& title, const QString& explanation, QWidget* step)
{
    layout->addWidget(stepText(title, headingStyle(), step));
    layout->addWidget(stepText(explanation, greyStyle(), step));
}

} // namespace import_compact

using import_compact::column;
using import_compact::labelStyle;
using import_compact::stepHeading;
using import_compact::stepText;

namespace {

// A white card with a light border.
QWidget* borderedCard(const QString& name, QWidget* parent)
{
    // The name is used for the box and inside the "#name" selector, so the border applies to the
    // card alone and not to the widgets placed in it.
    auto* card = styledBox(name,
        QStringLiteral("#%1{background:white;border:1px solid %2;border-radius:10px;}")
            .arg(name, tokens::css(tokens::kBorderGrey)),
        parent);
    return card;
}

QWidget* centredGrey(const QString& text, QWidget* parent, const QString& name)
{
    auto* label = stepText(text, greyStyle(), parent, name);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// What a step shows where Google Contacts has no screen yet (or no importer
// is there): `what` "UI coming soon." in the middle of the step.
void comingSoon(QVBoxLayout* layout, const QString& what, QWidget* step)
{
    layout->addStretch(1);
    layout->addWidget(centredGrey(QStringLiteral("Google Contacts ") + what + QStringLiteral(" UI coming soon."), step,
        QStringLiteral("comingSoon")));
    layout->addStretch(1);
}

// The texts of a step whose body is one rebuilt area under its heading.
struct HeadedStep {
    QString what; // for "coming soon"
    // The title and the explanation go to stepHeading() and are used only when the step is ready.
    QString title;
    QString explanation;
    // Object name of the RebuiltArea, by which the body can be found in the widget tree.
    QString bodyName;
};

// Lays out such a step and returns its body; where Google Contacts has no
// screen yet (or no importer is there) it says the step is coming soon and
// returns nullptr.
import_compact::RebuiltArea* headedBody(QWidget* step, bool ready, const HeadedStep& texts)
{
    // The layout is installed before the check because both outcomes need it. Callers must not
    // give the step another one; they add their content through the returned area.
    QVBoxLayout* layout = column(step, 16);
    if (!ready) {
        comingSoon(layout, texts.what, step);
        // Tells the constructor to stop here: there is no body to fill, and possibly no controller
        // to subscribe to.
        return nullptr;
    }
    stepHeading(layout, texts.title, texts.explanation, step);
    auto* body = new import_compact::RebuiltArea(texts.bodyName, step);
    layout->addWidget(body);
    layout->addStretch(1);
    return body;
}

// The parent may be null when the result goes straight into RebuiltArea::set(), which adopts it.
QWidget* centredSpinner(int diameter, QWidget* parent, const QString& name)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* row = box::row(box, { 0, 8, 0, 8 });
    row->addWidget(new CircularProgress(diameter, QColor::fromRgba(tokens::kAccentBlue), box), 0, Qt::AlignCenter);
    return box;
}

// Used both for the picker's text and for the rows of the selection sheet, so a tab reads the same
// in the two places.
QString tabTitleOf(const json::Object& tab)
{
    return json::Reader(tab).string("title");
}

// The example spreadsheet; the EXAMPLE_IMPORT_SHEET_URL setting replaces it.
const QString kSheetLinkHint
    = QStringLiteral("https://docs.google.com/spreadsheets/d/1AbCdEfGhIjKlMnOpQrStUvWxYz/edit");

} // namespace

namespace import_compact {

// The single point where these screens reach the controller. It returns nullptr when none is
// registered, so callers check the result, and those that keep it hold it in a QPointer.
BulkImportController* importer()
{
    return core::isRegistered<BulkImportController>() ? core::find<BulkImportController>() : nullptr;
}

RebuiltArea::RebuiltArea(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_layout(box::column(this, { 0, 0, 0, 0 }, 0))
{
    setObjectName(name);
}

// Swaps the content and takes ownership of the new widget. Each call needs a freshly made one:
// passing the widget already shown would schedule it for deletion. Null empties the area and hides
// it, so that it takes no room in the step's layout.
void RebuiltArea::set(QWidget* content)
{
    if (m_content) {
        // Hidden now, deleted later: the swap often starts in a handler of a widget inside the old
        // content, such as the assignment switch, and deleting that widget during its own signal
        // would crash. A hidden widget takes no space in the layout meanwhile.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (content) {
        content->setParent(this);
        m_layout->addWidget(content);
        // setParent() leaves a widget hidden, so it has to be shown explicitly once the area is
        // already on screen.
        content->show();
    }
    setVisible(content != nullptr);
}

// Shows the parsed rows with a banner that counts the columns. Row 0 is taken as the header and
// read without a check, so rows must not be empty; both callers test that first.
QWidget* uploadPreview(const spreadsheet::Rows& rows, const QString& source, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("uploadPreview"));
    QVBoxLayout* layout = column(box);
    QList<QPair<int, QString>> columns;
    const QStringList& header = rows.front();
    // Each column is a pair of its index in the row and its title. Here the two run in parallel,
    // but previewColumns() in the review step leaves columns out, and then the index is what still
    // points at the right cell.
    for (qsizetype i = 0; i < header.size(); ++i)
        columns.append({ int(i), header.at(i) });
    // Drops the header row, whose texts are already the column titles: five parsed rows give four
    // rows of data.
    layout->addWidget(new SharedPreviewTable(columns, rows.mid(1), {}, true, box));
    auto* banner = new NotificationBanner(QStringLiteral("We've detected ") + QString::number(header.size())
            + QStringLiteral(" columns in your ") + source
            + QStringLiteral(". In the next step, you'll map them to your CRM field."),
        ToastType::success, 13, std::nullopt, box);
    banner->setObjectName(QStringLiteral("detectedColumnsBanner"));
    layout->addWidget(banner);
    return box;
}

} // namespace import_compact

using import_compact::RebuiltArea;

// ---- Upload step

ImportUpload::ImportUpload(ImportContactType type, QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
{
    setObjectName(QStringLiteral("importUploadStep"));
    // Each of the three ways through this constructor installs exactly one layout on the step:
    // this placeholder, buildFile() or buildSheet().
    if (type == ImportContactType::google || !m_c) {
        comingSoon(column(this, 16), QStringLiteral("upload"), this);
        return;
    }
    if (type == ImportContactType::file)
        buildFile();
    else
        buildSheet();
}

// Everything in the file variant sits in one area that is redrawn when the file name or the rows
// change. There is no text input in it that a redraw could interrupt.
void ImportUpload::buildFile()
{
    QVBoxLayout* layout = column(this, 16, 0);
    auto* area = new RebuiltArea(QStringLiteral("uploadFileBody"), this);
    layout->addWidget(area);
    layout->addStretch(1);
    // Captures the step and the area directly, which holds because the area is a child of the step
    // and the subscriptions are registered under the step's own lifetime.
    const auto rebuild = [this, area] {
        auto* body = new QWidget;
        QVBoxLayout* col = column(body);
        const spreadsheet::Rows& rows = m_c->parsedRows.peek();
        // The instructions give way to the preview once rows exist. A file name without rows is a
        // valid state too: the card then shows the name and the instructions stay.
        if (rows.isEmpty()) {
            col->addWidget(stepText(QStringLiteral("Upload your file"), headingStyle(), body));
            col->addWidget(
                stepText(QStringLiteral("Choose a file that has your data for importing."), greyStyle(), body));
        }
        ImportFileCard::Options card;
        card.fileName = m_c->pickedFileName.peek();
        card.emptyTitle = QStringLiteral("Select your file");
        card.emptySubtitle = QStringLiteral("Accepted formats: .csv / .xlsx ");
        card.note = QStringLiteral("Maximum file upload size: 10 MB.");
        QPointer<BulkImportController> c = m_c;
        // Holds the controller weakly and not the step. The picking runs on the controller's
        // lifetime, so it doesn't depend on this card, which is replaced as soon as the file name
        // changes.
        card.onTap = [c] {
            if (c)
                c->lifetime().start(c->pickAndParseFile());
        };
        col->addWidget(new ImportFileCard(card, body));
        if (rows.isEmpty()) {
            auto* example = styledButton(QStringLiteral("Download Example File"), QStringLiteral("downloadExample"),
                QStringLiteral("QPushButton{color:%1;font-weight:600;border:none;text-align:left;}")
                    .arg(tokens::css(tokens::kAccentBlue)),
                body);
            example->setFlat(true);
            // The button is its own context object, so the connection ends with it when the next
            // rebuild discards the body.
            connect(example, &QPushButton::clicked, example,
                [example] { LinkLauncher::website(import_desktop::exampleSheetUrl(), example); });
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            row->addWidget(
                new MaterialIcon(QStringLiteral("download"), 18, QColor::fromRgba(tokens::kAccentBlue), body));
            row->addWidget(example);
            row->addStretch(1);
            col->addLayout(row);
        } else {
            col->addWidget(import_compact::uploadPreview(rows, QStringLiteral("file"), body));
            // pickedFile has no subscription of its own here. The notice reflects what it held
            // when the name or the rows last changed, so it has to be in place before one of those
            // is set.
            if (const QString encoding = m_c->pickedFile ? m_c->pickedFile->encodingNotice() : QString();
                !encoding.isEmpty()) {
                auto* notice = new NotificationBanner(encoding, ToastType::warning, 13, std::nullopt, body);
                notice->setObjectName(QStringLiteral("previewEncodingNotice"));
                col->addWidget(notice);
            }
        }
        area->set(body);
    };
    // A single pick can change both values, one after the other, so the body may be drawn in
    // between. The rebuild has to cope with a new name next to old or absent rows.
    m_c->pickedFileName.changes(m_lifetime, [rebuild](const std::optional<QString>&) { rebuild(); });
    m_c->parsedRows.changes(m_lifetime, [rebuild](const spreadsheet::Rows&) { rebuild(); });
    rebuild();
}

// Builds the link field once and keeps only the tab and value parts in rebuilt areas. The
// controller is updated while the user types, and recreating the field each time would cost it the
// focus and the cursor position.
void ImportUpload::buildSheet()
{
    QVBoxLayout* layout = column(this, 16);
    layout->addWidget(stepText(QStringLiteral("Sheet Link"), labelStyle(), this));
    AppTextField::Options field;
    // Fills in the link the controller already holds, so it is still there when the step is built
    // again.
    field.initialValue = m_c->sheetUrl.peek();
    field.hintText = kSheetLinkHint;
    field.errorText = m_c->sheetUrlError.peek();
    QPointer<BulkImportController> c = m_c;
    field.onChanged = [c](const QString& text) {
        if (!c)
            return;
        // The raw text is stored before the sheet id is worked out from it, so whatever reacts to
        // the new id already finds the matching link.
        c->sheetUrl = text;
        c->extractGSheetId(text);
    };
    m_link = new AppTextField(field, this);
    m_link->setObjectName(QStringLiteral("sheetLinkField"));
    layout->addWidget(m_link);
    // Updates the error line in place, leaving the typed text and the cursor alone.
    m_c->sheetUrlError.changes(m_lifetime, [this](const std::optional<QString>& e) { m_link->setErrorText(e); });

    auto* warning = new NotificationBanner(
        QStringLiteral("Make sure your document is shared as \u201CAnyone with the link \u2192 Viewer\u201C."),
        ToastType::warning, 13, std::nullopt, this);
    warning->setObjectName(QStringLiteral("sharedAsBanner"));
    layout->addWidget(warning);
    // A refusal's error line already asks to check the sharing.
    const auto hintUnlessRefused = [warning](const std::optional<QString>& e) {
        // Only the refusal for missing sharing hides the banner. With no error, or with a
        // different one, the values differ and the advice stays visible.
        warning->setVisible(e != BulkImportController::kSheetNotShared);
    };
    hintUnlessRefused(m_c->sheetUrlError.peek());
    m_c->sheetUrlError.changes(m_lifetime, hintUnlessRefused);
    layout->addWidget(stepText(QStringLiteral("Select Tab"), labelStyle(), this));

    auto* tabs = new RebuiltArea(QStringLiteral("sheetTabArea"), this);
    layout->addWidget(tabs);
    // Draws one of three states: a spinner while tabs load, a note when a valid link yielded none,
    // or the picker.
    const auto rebuildTabs = [this, tabs] {
        if (m_c->isLoadingTabs.peek()) {
            tabs->set(centredSpinner(20, nullptr, QStringLiteral("tabsLoading")));
            return;
        }
        const QList<json::Object>& list = m_c->sheetTabs.peek();
        // An empty list alone isn't enough for this note. Without a sheet id no link has been
        // recognised yet, and with an error the link field already explains the problem; in both
        // cases the picker is shown instead.
        if (list.isEmpty() && !m_c->sheetId.peek().isEmpty() && !m_c->sheetUrlError.peek()) {
            tabs->set(stepText(QStringLiteral("No tabs found or shared access missing"), greyStyle(), nullptr,
                QStringLiteral("noTabs")));
            return;
        }
        const std::optional<json::Object>& selected = m_c->selectedTab.peek();
        QPointer<BulkImportController> c = m_c;
        auto* picker = new CustomPickerField(selected ? std::optional<QString>(tabTitleOf(*selected)) : std::nullopt,
            QStringLiteral("Select Tab"), std::nullopt, [c] {
                // Checked at the tap, because the picker is also shown while there are no tabs,
                // and an empty selection sheet would be of no use.
                if (!c || c->sheetTabs.peek().isEmpty())
                    return;
                // The answer is awaited on the controller's lifetime rather than the picker's,
                // since a rebuild may replace the picker while the sheet is open. Closing the
                // sheet without a choice gives an empty result and leaves the selected tab as it
                // was.
                c->lifetime().then(CustomBottomSheet::showSingle<json::Object>(
                                       tabTitleOf, c->sheetTabs.peek(), QStringLiteral("Select Tab")),
                    [c](std::optional<json::Object> tab) {
                        if (c && tab)
                            c->selectTab(*tab);
                    });
            });
        picker->setObjectName(QStringLiteral("sheetTabPicker"));
        tabs->set(picker);
    };
    // One subscription for each value rebuildTabs() reads. If it starts to read another one, add
    // it here too, or the area will show stale content.
    m_c->isLoadingTabs.changes(m_lifetime, [rebuildTabs](const bool&) { rebuildTabs(); });
    m_c->sheetTabs.changes(m_lifetime, [rebuildTabs](const QList<json::Object>&) { rebuildTabs(); });
    m_c->sheetId.changes(m_lifetime, [rebuildTabs](const QString&) { rebuildTabs(); });
    m_c->sheetUrlError.changes(m_lifetime, [rebuildTabs](const std::optional<QString>&) { rebuildTabs(); });
    m_c->selectedTab.changes(m_lifetime, [rebuildTabs](const std::optional<json::Object>&) { rebuildTabs(); });
    rebuildTabs();

    auto* values = new RebuiltArea(QStringLiteral("sheetValuesArea"), this);
    layout->addWidget(values);
    // Loading is tested first, so rows of a previously chosen tab aren't shown while the next ones
    // arrive. Without rows the area is emptied and hidden.
    const auto rebuildValues = [this, values] {
        if (m_c->isLoadingSheetData.peek())
            values->set(centredSpinner(28, nullptr, QStringLiteral("valuesLoading")));
        else if (m_c->parsedRows.peek().isEmpty())
            values->set(nullptr);
        else
            values->set(import_compact::uploadPreview(m_c->parsedRows.peek(), QStringLiteral("sheet"), nullptr));
    };
    m_c->isLoadingSheetData.changes(m_lifetime, [rebuildValues](const bool&) { rebuildValues(); });
    m_c->parsedRows.changes(m_lifetime, [rebuildValues](const spreadsheet::Rows&) { rebuildValues(); });
    rebuildValues();
    layout->addStretch(1);
}

// ---- Lead assignment step

ImportLeadAssignment::ImportLeadAssignment(ImportContactType type, QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
{
    setObjectName(QStringLiteral("importAssignStep"));
    // The controller counts towards readiness, so a non-null body also means that m_c was found.
    // The subscriptions and rebuild() below depend on that.
    m_body = headedBody(this, type != ImportContactType::google && m_c,
        { QStringLiteral("lead assignment"), QStringLiteral("Lead Assignment"),
            QStringLiteral("Assign contacts to users or teams"), QStringLiteral("assignmentCardArea") });
    if (!m_body)
        return;
    const auto again = [this] { rebuild(); };
    m_c->autoAssignEnabled.changes(m_lifetime, [again](const bool&) { again(); });
    m_c->assignees.changes(m_lifetime, [again](const QList<qint64>&) { again(); });
    m_c->assignableUsers.changes(m_lifetime, [again](const QList<AssignableUser>&) { again(); });
    m_c->isLoadingUsers.changes(m_lifetime, [again](const bool&) { again(); });
    rebuild();
}

// Builds the whole card anew from the controller's values. The chosen distribution method isn't
// one of them; it is kept in m_method so that it outlasts the rebuild.
void ImportLeadAssignment::rebuild()
{
    auto* card = borderedCard(QStringLiteral("assignmentCard"), nullptr);
    QVBoxLayout* col = column(card, 14, 10);
    auto* head = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(stepText(QStringLiteral("Auto Contact Assignment"), labelStyle() + u"border:none;", card));
    titles->addWidget(
        stepText(QStringLiteral("Automatically distribute leads to your team"), greyStyle() + u"border:none;", card));
    head->addLayout(titles, 1);
    auto* toggle = new LinkedinSwitch(card);
    toggle->setObjectName(QStringLiteral("autoAssignSwitch"));
    toggle->setCheckable(true);
    // Set before the handler is connected, and the handler listens to clicked, which setChecked()
    // doesn't emit. Drawing the state can therefore never write it back and start another rebuild.
    toggle->setChecked(m_c->autoAssignEnabled.peek());
    QPointer<BulkImportController> c = m_c;
    connect(toggle, &QAbstractButton::clicked, toggle, [c](bool on) {
        // The write triggers rebuild() through the subscription, which discards this very switch
        // while its handler is still running; RebuiltArea::set() delays the deletion for such
        // cases.
        if (c)
            c->autoAssignEnabled = on;
    });
    head->addWidget(toggle, 0, Qt::AlignVCenter);
    col->addLayout(head);

    // Switching off removes only these widgets. The step clears neither the assignees nor
    // m_method, so switching on again brings the earlier choices back.
    if (m_c->autoAssignEnabled.peek()) {
        auto* divider = new QWidget(card);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:%1;").arg(tokens::css(tokens::kBorderGrey)));
        col->addWidget(divider);
        col->addWidget(stepText(QStringLiteral("Select Team Members"), labelStyle() + u"border:none;", card));
        // The chosen members, in the order of the offered users.
        QList<AssignableUser> chosen;
        // Walks the offered users and not the ids, which fixes the order and skips ids without a
        // user. With users 3, 5 and 9 offered and 9, 3 and 7 assigned, the chips show 3 and then
        // 9.
        for (const AssignableUser& u : m_c->assignableUsers.peek())
            if (m_c->assignees.peek().contains(u.numericId()))
                chosen.append(u);
        if (!chosen.isEmpty()) {
            auto* chips = new QWidget(card);
            auto* flow = new FlowLayout(chips, 8);
            flow->setContentsMargins(0, 0, 0, 0);
            for (const AssignableUser& u : chosen) {
                // Copied for the handler, which runs long after the loop variable u is gone.
                const qint64 id = u.numericId();
                auto* chip = new AppFilterChip(u.name, [c, id] {
                    if (c)
                        c->toggleMember(id);
                });
                chip->setObjectName(QStringLiteral("memberChip"));
                flow->addWidget(chip);
            }
            col->addWidget(chips);
        }
        // Dressed as the kit's picker field below it (CustomPickerField):
        // the same outline, corners, inset, hint and arrow; only the
        // spinner while the users load is its own.
        auto* picker = new QPushButton(card);
        picker->setObjectName(QStringLiteral("memberPickerField"));
        picker->setCursor(Qt::PointingHandCursor);
        picker->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid %1;border-radius:%2px;"
                                             "text-align:left;padding:0;}")
                                  .arg(tokens::css(tokens::kBorderGrey))
                                  .arg(qRound(ScreenUtil::r(8))));
        auto* pickRow = box::row(picker, { qRound(ScreenUtil::w(12)), 0, qRound(ScreenUtil::w(12)), 0 }, 8);
        // While the users load the field shows a spinner and gets no click handler, so it can't
        // open a list that isn't there yet. The end of loading triggers a rebuild that brings the
        // text and the handler.
        if (m_c->isLoadingUsers.peek()) {
            pickRow->addWidget(new CircularProgress(16, QColor::fromRgba(tokens::kAccentBlue), picker));
            pickRow->addStretch(1);
        } else {
            auto* text = new QLabel(
                chosen.isEmpty() ? QStringLiteral("Add members") : QStringLiteral("Add more members"), picker);
            text->setObjectName(QStringLiteral("memberPickerText"));
            text->setTextFormat(Qt::PlainText);
            // The style sheet holds the colour: the button's sheet would
            // otherwise paint the label's text in its own.
            text->setStyleSheet(QStringLiteral("border:none;background:transparent;color:%1;")
                                    .arg(tokens::css(tokens::kSecondaryGrey)));
            text->setFont(AppTextStyle::text16StyleW400().font());
            pickRow->addWidget(text, 1);
            pickRow->addWidget(new MaterialIcon(
                QStringLiteral("keyboard_arrow_down"), 22, tokens::color(tokens::kSecondaryGrey), picker));
            connect(picker, &QPushButton::clicked, this, [this] { openPicker(); });
        }
        col->addWidget(picker);
        col->addWidget(stepText(QStringLiteral("Distribution Method"), labelStyle() + u"border:none;", card));
        // The kit's picker field and sheet, as the tab choice above.
        QPointer<ImportLeadAssignment> self(this);
        auto* method = new CustomPickerField(m_method.isEmpty() ? std::nullopt : std::optional<QString>(m_method),
            QStringLiteral("Select method"), std::nullopt, [self] {
                if (!self)
                    return;
                // Tied to the step's lifetime, not the controller's as with the tab choice,
                // because the result is stored in the step itself.
                self->m_lifetime.then(CustomBottomSheet::showSingle<QString>([](const QString& s) { return s; },
                                          { QStringLiteral("Round Robin") }, QStringLiteral("Distribution Method")),
                    [self](std::optional<QString> chosen) {
                        if (self && chosen) {
                            // m_method isn't observed, so nothing redraws by itself and the field
                            // has to be told. It is looked up by name because a rebuild may have
                            // replaced it while the sheet was open; if there is none now, the next
                            // rebuild picks the value up from m_method.
                            self->m_method = *chosen;
                            if (auto* field = self->findChild<CustomPickerField*>(QStringLiteral("distributionMethod")))
                                field->setValue(*chosen);
                        }
                    });
            });
        method->setObjectName(QStringLiteral("distributionMethod"));
        method->setBorderRadius(8);
        // The member picker takes its height from the method field, so this can only run once that
        // field exists, although the picker sits above it.
        picker->setMinimumHeight(method->decorator()->box()->sizeHint().height());
        col->addWidget(method);
        auto* help = new QHBoxLayout;
        help->setSpacing(6);
        help->addWidget(
            new MaterialIcon(QStringLiteral("help_outline"), 16, QColor::fromRgba(tokens::kTextCaptionSlate), card));
        help->addWidget(stepText(QStringLiteral("Contacts will be equally distributed among selected members."),
                            greyStyle() + u"border:none;", card),
            1);
        col->addLayout(help);
    }
    m_body->set(card);
}

// Offers all assignable users with the current assignees ticked. With no users loaded it returns
// without opening a sheet.
void ImportLeadAssignment::openPicker()
{
    if (!m_c || m_c->assignableUsers.peek().isEmpty())
        return;
    QList<AssignableUser> chosen;
    // Worked out again at the tap from the controller's present values, by the same rule as the
    // chips, so the ticks agree with what the card shows.
    for (const AssignableUser& u : m_c->assignableUsers.peek())
        if (m_c->assignees.peek().contains(u.numericId()))
            chosen.append(u);
    MultiSheetOptions<AssignableUser> options;
    options.heightFactor = 0.65;
    QPointer<BulkImportController> c = m_c;
    m_lifetime.then(CustomBottomSheet::showMulti<AssignableUser>([](const AssignableUser& u) { return u.name; },
                        m_c->assignableUsers.peek(), chosen, QStringLiteral("Select Team Members"), options),
        [c](std::optional<QList<AssignableUser>> picked) {
            // Closing the sheet gives no result and changes nothing, whereas confirming with
            // nobody ticked gives an empty list and clears the assignees.
            if (!c || !picked)
                return;
            QList<qint64> ids;
            for (const AssignableUser& u : *picked)
                ids.append(u.numericId());
            // The picked users replace the whole selection. An assigned id without an offered user
            // can't be among them, so it isn't carried over. The subscription on assignees then
            // redraws the chips.
            c->assignees.assign(ids);
        });
}

// ---- Review step

namespace {

// The members' segments, in turn.
const QList<QRgb> kShareColours { tokens::kAccentBlue, tokens::kSuccessGreen, tokens::kMaterialOrange,
    tokens::kMaterialDeepPurple, tokens::kDestructiveRed, tokens::kTextPrimarySlate };

// The thin bar split into one segment per name, by weight out of 1000.
class ShareBar : public QWidget {
public:
    // The weights matter only in relation to each other; painting divides by their sum, so they
    // needn't add up to 1000.
    ShareBar(QList<int> weights, QWidget* parent)
        : QWidget(parent)
        , m_weights(std::move(weights))
    {
        setObjectName(QStringLiteral("assignmentBar"));
        setFixedHeight(8);
    }

protected:
    // Gives each segment its share of the present width, so the bar adapts to any size. Three
    // equal members weigh 333 each, 999 together; dividing by 999 and not 1000 lets the last
    // segment reach the right edge.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        int sum = 0;
        for (int w : m_weights)
            sum += w;
        // Kept fractional so that rounding errors don't pile up along the bar and open gaps
        // between the segments.
        double x = 0;
        // The test on the sum prevents a division by zero: with no weights, or only zeros, nothing
        // is painted.
        for (qsizetype i = 0; i < m_weights.size() && sum > 0; ++i) {
            const double w = width() * double(m_weights.at(i)) / sum;
            // The colours repeat after the last of the six, so a seventh member gets the first one
            // again. The legend in rebuild() picks its dots by the same index, and the two must
            // stay in step.
            p.fillRect(QRectF(x, 0, w, height()), QColor::fromRgba(kShareColours.at(i % kShareColours.size())));
            x += w;
        }
    }

private:
    QList<int> m_weights;
};

} // namespace

// Pairs each name with the number of rows it would receive, using the controller's own round-robin
// count so that the estimate follows the same rule.
QList<QPair<QString, int>> ImportDataPreview::calculateDistribution(int total, const QStringList& names)
{
    QList<QPair<QString, int>> out;
    // Returns before the count is asked for, as rows can't be shared out among nobody.
    if (names.isEmpty())
        return out;
    const QList<int> counts = BulkImportController::roundRobinCounts(total, int(names.size()));
    for (qsizetype j = 0; j < names.size(); ++j) {
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == names.at(j); });
        if (it != out.end())
            it->second = counts.at(j);
        else
            out.append({ names.at(j), counts.at(j) });
    }
    return out;
}

// Chooses the columns of the preview and titles them with the attribute they are mapped to instead
// of the file's header. With headers A, B and C and only C mapped to Email, the result is the
// single pair 2 and "Email"; the 2 still refers to the file's column.
QList<QPair<int, QString>> ImportDataPreview::previewColumns(
    const spreadsheet::Rows& rows, const ColumnMapping& mapping)
{
    QList<QPair<int, QString>> out;
    if (rows.isEmpty())
        return out;
    const QStringList& header = rows.front();
    for (qsizetype i = 0; i < header.size(); ++i) {
        const auto it = mapping.constFind(int(i));
        // A column is left out when it has no mapping, an empty attribute, the ignore marker or
        // the picker's untouched placeholder text. That placeholder is compared literally, so it
        // must stay identical to the text used where the mapping is made.
        if (it != mapping.constEnd() && !it->attribute.isEmpty() && it->attribute != BulkImportController::kIgnore
            && it->attribute != u"Select attribute")
            out.append({ int(i), it->attribute });
    }
    // When no column qualifies, all of them are shown under their own headers, so the rows can be
    // looked at before anything is mapped.
    if (out.isEmpty())
        for (qsizetype i = 0; i < header.size(); ++i)
            out.append({ int(i), header.at(i) });
    return out;
}

ImportDataPreview::ImportDataPreview(ImportContactType type, QWidget* parent)
    : QWidget(parent)
    , m_c(importer())
{
    setObjectName(QStringLiteral("importReviewStep"));
    m_body = headedBody(this, type != ImportContactType::google && m_c,
        { QStringLiteral("data preview"), QStringLiteral("Review"),
            QStringLiteral("Review the contacts that will be imported"), QStringLiteral("reviewBody") });
    if (!m_body)
        return;
    const auto again = [this] { rebuild(); };
    // These five subscriptions match the five values rebuild() reads. Keep the two in step when
    // either changes.
    m_c->parsedRows.changes(m_lifetime, [again](const spreadsheet::Rows&) { again(); });
    m_c->columnMapping.changes(m_lifetime, [again](const ColumnMapping&) { again(); });
    m_c->autoAssignEnabled.changes(m_lifetime, [again](const bool&) { again(); });
    m_c->assignableUsers.changes(m_lifetime, [again](const QList<AssignableUser>&) { again(); });
    m_c->assignees.changes(m_lifetime, [again](const QList<qint64>&) { again(); });
    rebuild();
}

// Puts together the summary card and the table below it from one reading of the controller's
// values, then hands the result to the area in a single swap.
void ImportDataPreview::rebuild()
{
    const spreadsheet::Rows& rows = m_c->parsedRows.peek();
    // Fewer than two rows means a header at most, hence no contacts. Otherwise the header is cut
    // off, so a file of 101 rows counts as 100.
    const spreadsheet::Rows data = rows.size() < 2 ? spreadsheet::Rows {} : rows.mid(1);
    const QList<QPair<int, QString>> columns = previewColumns(rows, m_c->columnMapping.peek());
    // Stays empty while automatic assignment is off, even if members are still selected. That
    // alone hides the breakdown and gives the table no names to show.
    QStringList names;
    if (m_c->autoAssignEnabled.peek())
        for (const AssignableUser& u : m_c->assignableUsers.peek())
            if (m_c->assignees.peek().contains(u.numericId()))
                names.append(u.name);

    auto* body = new QWidget;
    QVBoxLayout* col = column(body);
    auto* summary = borderedCard(QStringLiteral("importSummary"), body);
    QVBoxLayout* sumCol = column(summary, 14, 8);
    auto* line = new QHBoxLayout;
    line->addWidget(stepText(QStringLiteral("Import Summary"), labelStyle() + u"border:none;", summary));
    line->addStretch(1);
    auto* total = stepText(QStringLiteral("Total Rows: ") + QString::number(data.size()),
        QStringLiteral("color:%1;font-weight:600;border:none;").arg(tokens::css(tokens::kAccentBlue)), summary,
        QStringLiteral("totalRows"));
    total->setWordWrap(false);
    line->addWidget(total);
    sumCol->addLayout(line);
    // Both conditions are needed: the row count is a divisor below, and without names there is
    // nothing to divide among.
    if (!data.isEmpty() && !names.isEmpty()) {
        const int t = int(data.size());
        const QList<QPair<QString, int>> shares = calculateDistribution(t, names);
        sumCol->addWidget(
            stepText(QStringLiteral("Assignment Breakdown (Est.)"), greyStyle() + u"border:none;", summary));
        QList<int> weights;
        for (const auto& [name, count] : shares)
            weights.append(std::clamp(count * 1000 / t, 1, 1000));
        sumCol->addWidget(new ShareBar(weights, summary));
        auto* legend = new QWidget(summary);
        legend->setObjectName(QStringLiteral("assignmentLegend"));
        auto* flow = new FlowLayout(legend, 10);
        flow->setContentsMargins(0, 0, 0, 0);
        for (qsizetype i = 0; i < shares.size(); ++i) {
            auto* entry = new QWidget(legend);
            auto* row = box::row(entry, { 0, 0, 0, 0 }, 4);
            auto* dot = new QWidget(entry);
            dot->setFixedSize(8, 8);
            dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;border:none;")
                                   .arg(tokens::css(kShareColours.at(i % kShareColours.size()))));
            row->addWidget(dot);
            auto* text = new QLabel(entry);
            text->setObjectName(QStringLiteral("legendEntry"));
            // Rich text is needed for the bold count, and so the name has to be escaped below;
            // otherwise markup characters in it would be interpreted instead of shown.
            text->setTextFormat(Qt::RichText);
            text->setStyleSheet(
                QStringLiteral("color:%1;font-size:12px;border:none;").arg(tokens::css(tokens::kTextPrimarySlate)));
            text->setText(shares.at(i).first.toHtmlEscaped() + QStringLiteral(" <b>(")
                + QString::number(shares.at(i).second) + QStringLiteral(")</b>"));
            row->addWidget(text);
            flow->addWidget(entry);
        }
        sumCol->addWidget(legend);
    }
    col->addWidget(summary);
    // The table needs both columns and data. A file with only a header row has columns but no data
    // and therefore gets the empty card.
    if (!columns.isEmpty() && !data.isEmpty()) {
        col->addWidget(new SharedPreviewTable(columns, data, names, false, body));
    } else {
        auto* empty = borderedCard(QStringLiteral("emptyPreview"), body);
        QVBoxLayout* e = column(empty, 16, 6);
        e->addWidget(
            new MaterialIcon(QStringLiteral("table_chart"), 32, QColor::fromRgba(tokens::kDisabledText), empty), 0,
            Qt::AlignHCenter);
        auto* title = stepText(QStringLiteral("No data to preview"), labelStyle() + u"border:none;", empty);
        title->setAlignment(Qt::AlignHCenter);
        auto* sub = stepText(
            QStringLiteral("Upload a file and map your columns first."), greyStyle() + u"border:none;", empty);
        sub->setAlignment(Qt::AlignHCenter);
        e->addWidget(title);
        e->addWidget(sub);
        col->addWidget(empty);
    }
    m_body->set(body);
}
