#include "app/SingleInstance.h"

#include "app/SplitParams.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace fluvora {

namespace {
// Frame: message type (quint32, 1 = text) and the UTF-8 bytes of the text.
constexpr quint32 kTextMessage = 1;
constexpr int kConnectMs = 1000;
constexpr int kSendMs = 2000;
} // namespace

TSingleInstance::TSingleInstance(QObject* owner) : QObject(owner) {}

TSingleInstance::~TSingleInstance() {
    if (server_)
        server_->close(); // removes the socket file
}

QString TSingleInstance::ServerId() const {
    QString id = Identifier;
    if (id.isEmpty()) {
        QStringList args = QCoreApplication::arguments();
        id = QFileInfo(args.isEmpty() ? QString() : args.first()).fileName();
    }
    return QStringLiteral("tsingleinstance_") + id;
}

QString TSingleInstance::ChannelPath() const {
    // XDG_RUNTIME_DIR belongs to the user's session alone; without it the temporary folder is shared by
    // every user and every session, so the user's id and the display go into the name: the same user on
    // two displays runs two copies.
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!dir.isEmpty() && QFileInfo(dir).isDir())
        return QDir(dir).filePath(ServerId());
    QString name = ServerId() + QStringLiteral("-") + QString::number(::getuid());
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    if (!display.isEmpty()) {
        for (QChar& c : display)
            if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        name += QStringLiteral("-") + display;
    }
    return QDir(QDir::tempPath()).filePath(name);
}

bool TSingleInstance::SendToRunningCopy(const QString& path, const QStringList& params) {
    QLocalSocket client;
    client.connectToServer(path);
    if (!client.waitForConnected(kConnectMs))
        return false;
    std::vector<std::string> list;
    for (const QString& p : params)
        list.push_back(p.toStdString());
    QByteArray frame;
    {
        QDataStream out(&frame, QIODevice::WriteOnly);
        out << kTextMessage << QByteArray::fromStdString(JoinParams(list));
    }
    client.write(frame);
    client.waitForBytesWritten(kSendMs);
    client.disconnectFromServer();
    if (client.state() != QLocalSocket::UnconnectedState)
        client.waitForDisconnected(kSendMs);
    return true;
}

bool TSingleInstance::Loaded(const QStringList& params) {
    if (!Enabled)
        return false;
    const QString path = ChannelPath();
    if (SendToRunningCopy(path, params))
        return true;

    // Nobody answers: either no copy runs or a crashed one left its socket file behind.
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        QLocalServer::removeServer(path);
        if (!server_->listen(path)) {
            // A copy may have started between the test and now: try it once more before giving up
            // the guard (a program without the guard still works).
            server_.reset();
            return SendToRunningCopy(path, params);
        }
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &TSingleInstance::OnNewConnection);
    return false;
}

void TSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QDataStream in(*buffer);
            quint32 type = 0;
            QByteArray text;
            in.startTransaction();
            in >> type >> text;
            if (!in.commitTransaction())
                return; // wait for the rest of the frame
            buffer->clear();
            if (type != kTextMessage || !OnOtherInstance)
                return;
            QStringList parts;
            for (const std::string& p : SplitParams(text.toStdString()))
                parts << QString::fromStdString(p);
            OnOtherInstance(*this, static_cast<int>(parts.size()), parts);
        });
    }
}

} // namespace fluvora
