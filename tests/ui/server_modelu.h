#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A small HTTP server on the loopback for the downloads of the tests: GET of a path that it
// holds answers its bytes, any other path 404. A path may be held back after its first
// `zadrzat` bytes, the connection left open, as a slow network would.
class TServerModelu final : public QTcpServer {
public:
    TServerModelu() { listen(QHostAddress::LocalHost); }

    void Pridaj(const QString &cesta, QByteArray obsah) { subory_[cesta] = std::move(obsah); }
    void Odober(const QString &cesta) { subory_.remove(cesta); }
    void Zadrz(const QString &cesta, qsizetype zadrzat) { zadrzat_[cesta] = zadrzat; }
    QUrl Url(const QString &cesta = {}) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(cesta));
    }

    QStringList ziadosti;  // the paths asked for, in order

protected:
    void incomingConnection(qintptr deskriptor) override {
        auto *s = new QTcpSocket(this);
        s->setSocketDescriptor(deskriptor);
        auto prijate = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, prijate] {
            *prijate += s->readAll();
            if (!prijate->contains("\r\n\r\n")) return;
            const QString cesta = QString::fromLatin1(prijate->split(' ').value(1));
            ziadosti << cesta;
            if (!subory_.contains(cesta)) {
                s->write(
                    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
                return;
            }
            const QByteArray &obsah = subory_[cesta];
            s->write(
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(obsah.size()) + "\r\nConnection: close\r\n\r\n");
            if (zadrzat_.contains(cesta)) {
                s->write(obsah.left(zadrzat_[cesta]));
                s->flush();
                return;
            }
            s->write(obsah);
            s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

private:
    QMap<QString, QByteArray> subory_;
    QMap<QString, qsizetype> zadrzat_;
};
