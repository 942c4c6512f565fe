/*
 * Turns the form into multipart fields and an optional picture part, posts them in one public
 * request and judges the answer, logging only the status code.
 */
#include "service/sign_up_service.h"

#include "service/api_service.h"
#include "utils/log.h"

#include <QFileInfo>

QCoro::Task<EndpointReply> SignUpService::signUp(SignUpForm form, QString url)
{
    MultipartFields fields {
        { QStringLiteral("businessName"), form.businessName },
        { QStringLiteral("website"), form.website },
        { QStringLiteral("contactPerson"), form.contactPerson },
        { QStringLiteral("email"), form.email },
        { QStringLiteral("password"), form.password },
        { QStringLiteral("industry"), form.industry },
        { QStringLiteral("role"), form.role },
        { QStringLiteral("login_type"), form.loginType },
    };
    // The form stays in the coroutine frame until the call ends. The field list is already filled,
    // so the form's own copy of the password can go before the wait.
    form.password.clear();
    QList<MultipartFile> files;
    if (!form.picturePath.isEmpty()) {
        MultipartFile picture;
        picture.fieldName = QStringLiteral("picture");
        // Only the last path component becomes the file name, so "/home/a/logo.png" is named
        // "logo.png"; the full path stays in `sourcePath` for reading.
        picture.fileName = QFileInfo(form.picturePath).fileName();
        picture.mediaType = QStringLiteral("application/octet-stream");
        picture.sourcePath = form.picturePath;
        files << picture;
    }
    ApiResponse response = co_await ApiService().publicMultipartRequest(std::move(fields), std::move(files), url);
    applog::status("Sign Up StatusCode =>", response.statusCode);
    co_return endpoint::judge(response, { 200, 201 }, {});
}
