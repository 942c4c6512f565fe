// The pictures of the leads table's cells: the company logo and the agent's
// avatar come from the network image cache into their round badges, and a
// missing or failed picture leaves the cell's icon.

#include "common_widgets/desktop_base/dt_roles.h"
#include "common_widgets/network_image/network_image_cache.h"
#include "pages/linkedin/tabs/linkedin_leads_table.h"

#include "../support/test_support.h"

#include <QBuffer>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A one-colour picture served over 127.0.0.1, counting its requests.
class PictureServer {
public:
    explicit PictureServer(const QColor& colour)
    {
        QImage picture(10, 6, QImage::Format_ARGB32);
        picture.fill(colour);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++served;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: "
                        + QByteArray::number(m_png.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(m_png);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const char* name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(QString::fromLatin1(name));
    }
    int served = 0;

private:
    QTcpServer m_server;
    QByteArray m_png;
};

QImage paintCell(LinkedinLeadCellDelegate& delegate, const QModelIndex& index)
{
    QImage canvas(200, 56, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 56);
    delegate.paint(&p, option, index);
    return canvas;
}

} // namespace

TEST(LinkedinLeadPicturesTest, logoAndAvatarFillTheirBadgesOnceLoaded)
{
    QTemporaryDir cacheDir;
    NetworkImageCache::instance().setCacheDirectory(cacheDir.path());
    NetworkImageCache::instance().clearMemory();
    PictureServer server(Qt::red);

    LinkedinLeadModel lead;
    lead.id = 7;
    lead.agent = 3;
    lead.company = QStringLiteral("Nordhaven Logistics");
    lead.rawUnipileData.company = UnipileCompanyModel { {}, {}, server.url("logo.png"), 0 };
    LinkedinLeadModel bare;
    bare.id = 8;
    bare.agent = 4;
    bare.company = QStringLiteral("Brightline Hotels");
    LinkedinAccountModel agent;
    agent.id = 3;
    agent.agentName = QStringLiteral("Priya");
    agent.agentAvatarUrl = server.url("avatar.png");
    LinkedinLeadsTableModel model;
    model.setAgents({ agent });
    model.setRows({ lead, bare });

    // The badge's centre: 12 px padding, then the 24 px circle.
    const QPoint centre(LinkedinLeadCellDelegate::kPadding + 12, 28);
    for (const int column : { int(LinkedinLeadsTableModel::Company), int(LinkedinLeadsTableModel::Agent) }) {
        LinkedinLeadCellDelegate delegate(column);
        const QModelIndex withPicture = model.index(0, column);
        // Before the picture is here the badge holds its icon on the pale fill.
        EXPECT_NE(paintCell(delegate, withPicture).pixelColor(centre).rgb(), QColor(Qt::red).rgb()) << column;
        const QUrl url(withPicture.data(LinkedinLeadsTableModel::kDetailRole).toString());
        ASSERT_TRUE(testing_support::spinUntil([&] { return NetworkImageCache::instance().cached(url).has_value(); }));
        EXPECT_EQ(paintCell(delegate, withPicture).pixelColor(centre).rgb(), QColor(Qt::red).rgb()) << column;
        // Cropped to the circle: the corner of the badge stays white.
        EXPECT_EQ(paintCell(delegate, withPicture).pixelColor(centre + QPoint(-11, -11)).rgb(), QColor(Qt::white).rgb())
            << column;
        // No address: the icon, and nothing asked for.
        EXPECT_NE(paintCell(delegate, model.index(1, column)).pixelColor(centre).rgb(), QColor(Qt::red).rgb());
    }
    EXPECT_EQ(server.served, 2);
}
