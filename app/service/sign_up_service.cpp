#include "service/sign_up_service.h"

#include "utils/log.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace {

QNetworkAccessManager& networkSignUpService()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

void addText(QHttpMultiPart* multi, const QString& name, const QString& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    multi->append(part);
}

} // namespace

QCoro::Task<ApiResponse> SignUpService::signUp(SignUpForm form, QString url)
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    addText(multi, QStringLiteral("businessName"), form.businessName);
    addText(multi, QStringLiteral("website"), form.website);
    addText(multi, QStringLiteral("contactPerson"), form.contactPerson);
    addText(multi, QStringLiteral("email"), form.email);
    addText(multi, QStringLiteral("password"), form.password);
    addText(multi, QStringLiteral("industry"), form.industry);
    addText(multi, QStringLiteral("role"), form.role);
    addText(multi, QStringLiteral("login_type"), form.loginType);
    form.password.clear();
    if (!form.picturePath.isEmpty()) {
        auto* file = new QFile(form.picturePath, multi);
        if (!file->open(QIODevice::ReadOnly)) {
            ApiResponse failed;
            failed.transportError = QStringLiteral("Cannot read the picture: ") + file->errorString();
            delete multi;
            co_return failed;
        }
        QString fileName = QFileInfo(form.picturePath).fileName();
        fileName.replace(u'"', QStringLiteral("%22"));
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"picture\"; filename=\"%1\"").arg(fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
        part.setBodyDevice(file);
        multi->append(part);
    }

    QNetworkRequest request { QUrl(url) };
    request.setRawHeader("Accept", "application/json");
    request.setTransferTimeout(0);
    applog::request("API (MULTIPART) =>", url);
    QNetworkReply* reply = networkSignUpService().post(request, multi);
    multi->setParent(reply);
    co_await reply;

    ApiResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        response.statusCode = status.toInt();
        response.body = reply->readAll();
        response.headers = reply->rawHeaderPairs();
    } else {
        response.transportError = reply->errorString();
    }
    reply->deleteLater();
    applog::status("Sign Up StatusCode =>", response.statusCode);
    co_return response;
}
