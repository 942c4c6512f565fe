/*
 * Puts a title bar, a search field and a list into one column and passes what the user does on to
 * the callbacks in Options. The panel does no filtering itself: typed text goes to onQuery, a
 * click reports its row to onRowClicked, and the rows shown are whatever the supplied model holds.
 * Closing goes through the SideDrawer around the panel. Each time the panel is shown, the search
 * field takes the keyboard focus.
 */
#include "common_widgets/side_drawer/picker_drawer_panel.h"

#include "common_widgets/app_text_field/bare_input.h"
#include "common_widgets/app_text_field/input_decorations.h"
#include "common_widgets/icons/icon_button.h"
#include "common_widgets/layout/box_layouts.h"
#include "common_widgets/side_drawer/side_drawer.h"
#include "utils/design_tokens.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

PickerDrawerPanel::PickerDrawerPanel(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("pickerDrawer"));
    auto* column = box::column(this, { 0, 0, 0, 0 }, 0);

    auto* header = box::row(nullptr, { 20, 52, 12, 16 });
    auto* title = new QLabel(m_options.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("pickerDrawerTitle"));
    TextStyle ts;
    ts.pixelSize = 17;
    ts.weight = 700;
    ts.color = tokens::color(tokens::kTextOnSurface);
    ts.applyTo(title);
    header->addWidget(title, 1);
    QToolButton* close
        = iconToolButton(QStringLiteral("close"), 20, tokens::color(tokens::kSecondaryGrey), QSize(32, 32), this);
    close->setObjectName(QStringLiteral("pickerDrawerClose"));
    connect(close, &QToolButton::clicked, this, [this] {
        // The drawer is looked up at the click, so the panel can be built before it is placed in
        // one. Outside a drawer the button does nothing.
        if (auto* drawer = SideDrawer::enclosing(this))
            drawer->dismiss();
    });
    header->addWidget(close);
    column->addLayout(header);
    auto* line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(tokens::color(tokens::kBorderGrey).name()));
    column->addWidget(line);

    TextStyle input;
    input.pixelSize = 13;
    input.color = tokens::color(tokens::kTextOnSurface);
    m_search = bareInput(QStringLiteral("pickerDrawerSearch"), input.font(), input.color);
    m_search->setPlaceholderText(m_options.searchHint);
    InputDecoration dec;
    dec.prefixIcon = QStringLiteral("search");
    dec.contentPadding = QMargins(10, 9, 10, 9);
    dec.fillColor = tokens::color(tokens::kSurfaceMuted);
    dec.borderRadius = 6;
    dec.border = FieldBorder::side(tokens::kBorderGrey);
    dec.focusedBorder = FieldBorder::side(tokens::kBrandBlue, 1.5);
    auto* decorated = new InputDecorator(m_search, dec, this);
    auto* searchRow = box::row(nullptr, { 16, 12, 16, 8 });
    searchRow->addWidget(decorated);
    column->addLayout(searchRow);
    // textEdited reports changes made by the user only: setting the text from code does not call
    // onQuery. There is no delay, so onQuery runs on every edit.
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_options.onQuery)
            m_options.onQuery(text);
    });

    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("pickerDrawerList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row and use that size for the rest, so the delegate must give the
    // same size for every row.
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Delivers mouse moves with no button held, which a delegate needs to show the row under the
    // pointer.
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Clicking a row leaves the focus in the search field, so the user can go on typing.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setCursor(Qt::PointingHandCursor);
    if (m_options.model) {
        // setModel and setItemDelegate do not take ownership, so the list is made the parent of
        // both and deletes them with itself. The caller must not delete them later or share them
        // with a view that may outlive this panel. Either may be null: without a model the list is
        // empty, without a delegate it keeps the standard one.
        m_options.model->setParent(m_list);
        m_list->setModel(m_options.model);
    }
    if (m_options.delegate) {
        m_options.delegate->setParent(m_list);
        m_list->setItemDelegate(m_options.delegate);
    }
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The number passed on is the row in the model the view shows; if that model filters or
        // sorts, it is not the row in the source.
        if (index.isValid() && m_options.onRowClicked)
            m_options.onRowClicked(index.row());
    });
    column->addWidget(m_list, 1);
}

void PickerDrawerPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Put off until control returns to the event loop, so the focus is set after the current show
    // handling is done. With m_search as the context object, the call is dropped if the field is
    // destroyed first, so the captured pointer is not used after that.
    QTimer::singleShot(0, m_search, [s = m_search] { s->setFocus(Qt::OtherFocusReason); });
}
