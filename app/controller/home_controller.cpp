#include "controller/home_controller.h"

#include "service/api_path.h"
#include "service/api_service.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QScrollBar>
#include <QTimer>

struct HomeController::Private {
    std::shared_ptr<AddressBook> addressBook = std::make_shared<UnavailableAddressBook>();
};

HomeController::HomeController() : d(std::make_unique<Private>()) {}
HomeController::~HomeController() = default;

void HomeController::onInit() {}
QCoro::Task<> HomeController::getUserSelfDetail() { co_return; }
void HomeController::checkForInAppUpdate() {}
QCoro::Task<> HomeController::fetchCallStatusFromApi() { co_return; }
QCoro::Task<> HomeController::fetchCallRemarkFromApi() { co_return; }
QCoro::Task<> HomeController::fetchIndustries() { co_return; }
QCoro::Task<> HomeController::ensureIndustriesLoaded() { co_return; }
QStringList HomeController::industryNameList() const { return {}; }
QCoro::Task<QList<json::Object>> HomeController::fetchPartners(int, QString) { co_return {}; }
QCoro::Task<QList<json::Object>> HomeController::fetchBusinessOptions(int, QString) { co_return {}; }
QCoro::Task<QList<CompanyInfo>> HomeController::fetchCompanyOptions(int, QString) { co_return {}; }
QCoro::Task<QStringList> HomeController::fetchSourceOptions(int, QString) { co_return {}; }
QCoro::Task<QStringList> HomeController::fetchCountryOptions(int, QString) { co_return {}; }
QCoro::Task<QList<json::Object>> HomeController::fetchCallStatusOptions(int, QString) { co_return {}; }
QCoro::Task<QList<json::Object>> HomeController::fetchCallRemarkOptions(int, QString) { co_return {}; }
QCoro::Task<QList<ContactData>> HomeController::fetchContactsForPicker(int, QString) { co_return {}; }
int HomeController::getCurrentCompanyTabCount() const { return 0; }
QCoro::Task<bool> HomeController::getContactData(ContactLoad) { co_return false; }
QCoro::Task<bool> HomeController::getManualContacts() { co_return false; }
QCoro::Task<bool> HomeController::getDeviceContacts() { co_return false; }
QCoro::Task<> HomeController::loadMoreContacts() { co_return; }
void HomeController::refreshContacts() {}
void HomeController::clearAllContactFilters() {}
void HomeController::onSearchChanged(const QString& text) { contactSearchQuery = text; }
void HomeController::attachScrollBar(QScrollBar*) {}
void HomeController::toggleContactSelection(qint64) {}
void HomeController::clearSelection() {}
QCoro::Task<bool> HomeController::deleteSelectedContacts() { co_return false; }
QCoro::Task<bool> HomeController::moveContactsToLeads() { co_return false; }
QCoro::Task<bool> HomeController::updateRemark(qint64, QString) { co_return false; }
QCoro::Task<bool> HomeController::updateContactStatus(qint64, QString, bool) { co_return false; }
void HomeController::setAddressBook(std::shared_ptr<AddressBook> book) { d->addressBook = std::move(book); }
QCoro::Task<> HomeController::fetchContacts() { co_return; }
QCoro::Task<bool> HomeController::callContactSync() { co_return false; }
QList<json::Object> HomeController::formatContacts() const { return {}; }
QString HomeController::generateHash(QList<json::Object>&) { return {}; }

QCoro::Task<bool> HomeController::createList(QString description, QString name, QString sourceModelName)
{
    json::Object body;
    body["list_name"] = json::toJsonString(name);
    body["list_description"] = json::toJsonString(description);
    body["source_model_name"] = json::toJsonString(sourceModelName);
    const ApiResponse response = co_await ApiService().postRequest(std::move(body), ApiPath::createList(), true);
    if (!response.isOk())
        qCDebug(lcApi).noquote() << "createList StatusCode =>" << response.statusCode;
    co_return response.isOk();
}
