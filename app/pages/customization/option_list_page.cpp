/*
 * Connects an option list page to the shared SubCategoryController and holds the rules for showing
 * and handing over an option. A derived page builds its widgets, gets its rows from makeRows() and
 * then calls start(), which subscribes to the controller and loads the list. From then on data
 * flows one way: drops and searches go to the controller, and its notifiers bring the page back to
 * rebuild().
 */
#include "pages/customization/option_list_page.h"

#include "common_widgets/desktop_base/dt_style.h"
#include "controller/sub_category_controller.h"
#include "core/service_locator.h"
#include "pages/customization/option_drag_list.h"
#include "utils/conversions.h"
#include "utils/toast.h"

#include <QCoroTask>
#include <QLabel>

// Nothing loads here, because rebuild() is pure virtual and can't be called until the derived page
// is constructed.
OptionListPage::OptionListPage(CustomizationSubCategory list, CustomizationCategory section, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_section(section)
    , m_ctrl(core::findOrPut<SubCategoryController>())
{
}

OptionListPage::~OptionListPage()
{
    // Leaving the page sends what still waits.
    if (m_ctrl)
        m_ctrl->flushPending();
}

std::function<void(const QString&)> OptionListPage::searchChanged() const
{
    // The callback holds a guarded pointer rather than the page, so it may outlive both and then
    // does nothing.
    QPointer<SubCategoryController> ctrl(m_ctrl);
    return [ctrl](const QString& text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    };
}

OptionDragList* OptionListPage::makeRows(QWidget* parent)
{
    QPointer<SubCategoryController> ctrl(m_ctrl);
    m_rows = new OptionDragList(
        [ctrl](int from, int gap) {
            if (ctrl)
                ctrl->reorder(from, gap);
        },
        parent);
    return m_rows;
}

void OptionListPage::start()
{
    // Subscribed before the load begins, so no change it makes is missed. The queued connection
    // runs rebuild() from the event loop, after the code that changed the value has returned.
    for (const core::RxNotifier* n :
        { m_ctrl->filteredItems.notifier(), m_ctrl->isLoading.notifier(), m_ctrl->loadError.notifier() })
        connect(
            n, &core::RxNotifier::changed, this, [this] { rebuild(); }, Qt::QueuedConnection);
    QCoro::connect(m_ctrl->loadData(m_list, m_section), this, [] {});
    rebuild();
}

void OptionListPage::reload()
{
    if (m_ctrl)
        QCoro::connect(m_ctrl->loadData(m_list, m_section), this, [] {});
}

QWidget* OptionListPage::row(const QString& label) const
{
    // Needs makeRows() to have run, as m_rows is null until then; shownLabels() has the same
    // precondition.
    return m_rows->rowOf(label);
}

QWidget* OptionListPage::dragHandle(QWidget* row)
{
    return OptionDragList::handleOf(row);
}

QStringList OptionListPage::shownLabels() const
{
    return m_rows->labels();
}

namespace option_list {

QColor labelColour(const DropdownOptionModel& option, QColor fallback)
{
    return option.colorHex.isEmpty() ? fallback : HexColorX::fromHEXOr(option.colorHex, fallback);
}

QString restrictedMark(CustomizationSubCategory list, const DropdownOptionModel& option)
{
    // "Qualified" in the leadStage list gives "Final Stage" whatever its case; the same label in
    // another list gives "Restricted".
    const bool finalStage
        = list == CustomizationSubCategory::leadStage && option.label.toLower() == QLatin1String("qualified");
    return finalStage ? QStringLiteral("Final Stage") : QStringLiteral("Restricted");
}

QLabel* markPill(const QString& text, tokens::Colour colour, int radius, double tint, QWidget* parent)
{
    auto* l = dt::label(text, 11, 600, colour, parent);
    l->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:%2px;padding:2px 8px;}")
                         .arg(tokens::css(dt::withAlpha(colour, tint).rgba()))
                         .arg(radius));
    return l;
}

bool hand(SubCategoryController* ctrl, const std::optional<DropdownOptionModel>& editing, const QString& label,
    const QColor& colour)
{
    // Only a truly empty label is caught, so callers trim first: three spaces would pass this
    // test.
    if (label.isEmpty())
        return false;
    if (const QString why = ctrl->refusal(label, editing ? std::optional<qint64>(editing->id) : std::nullopt);
        !why.isEmpty()) {
        customSnackBar(why, ToastType::failed);
        return false;
    }
    const QString hex = NormalizedColorExtension::toHexFromNormalized(colour);
    return editing ? ctrl->editItem(hex, editing->id, label) : ctrl->addItem(hex, label);
}

} // namespace option_list
