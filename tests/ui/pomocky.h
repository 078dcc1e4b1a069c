#pragma once

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include "conversion/konvertuj_text.h"
#include "restoration/fixturne_modely.h"
#include "ui/dialogy.h"

// The scripted stand-in for the boxes and file dialogs: answers come from queues, every call
// is logged. A dialog with no encoding scripted in `zvolene` keeps the one offered. A call with no
// scripted answer counts in `navyse` and answers "Cancel".
class TSkriptovaneDialogy final : public TDialogy {
public:
    struct TOtazka {
        QString text;
        bool soZrusenim;
    };

    TOdpoved Otazka(const QString &otazka, bool soZrusenim) override {
        otazky.push_back({otazka, soZrusenim});
        if (odpovede.empty()) {
            ++navyse;
            return TOdpoved::Zrusit;
        }
        const TOdpoved o = odpovede.front();
        odpovede.pop_front();
        return o;
    }
    void Chyba(const QString &sprava) override { chyby << sprava; }
    void Upozornenie(const QString &sprava) override { upozornenia << sprava; }
    std::optional<QString> Subor(TSuborovyDialog dialog, TKodovanie &kodovanie) override {
        dialogy.push_back(dialog);
        if (dialog != TSuborovyDialog::ODOtvorit) ponuknute.push_back(kodovanie);
        if (!zvolene.empty()) {
            kodovanie = zvolene.front();
            zvolene.pop_front();
        }
        if (subory.empty()) {
            ++navyse;
            return std::nullopt;
        }
        const bool zruseny = !subory.front().has_value();
        const QString cesta = subory.front().value_or(QString());
        subory.pop_front();
        if (zruseny) return std::nullopt;
        return cesta;
    }

    TZdrojModelu ChybajuciModel(const QString &otazka) override {
        otazkyModelu << otazka;
        if (zdrojeModelu.empty()) {
            ++navyse;
            return TZdrojModelu::Nic;
        }
        const TZdrojModelu z = zdrojeModelu.front();
        zdrojeModelu.pop_front();
        return z;
    }
    std::optional<QString> Priecinok(const QString &nadpis) override {
        nadpisyPriecinkov << nadpis;
        if (priecinky.empty()) {
            ++navyse;
            return std::nullopt;
        }
        const std::optional<QString> p = priecinky.front();
        priecinky.pop_front();
        return p;
    }

    std::deque<TOdpoved> odpovede;
    std::deque<TZdrojModelu> zdrojeModelu;
    QStringList otazkyModelu;
    std::deque<std::optional<QString>> priecinky;
    QStringList nadpisyPriecinkov;
    std::deque<std::optional<QString>> subory;
    std::vector<TOtazka> otazky;
    QStringList chyby;
    QStringList upozornenia;
    std::vector<TSuborovyDialog> dialogy;
    std::vector<TKodovanie> ponuknute;  // the encoding each save dialog was shown with
    std::deque<TKodovanie> zvolene;     // encodings chosen in the dialogs, in turn
    int navyse = 0;
};

// Runs `akcia` on the next modal window once it is shown (looked for every 10 ms), so that a
// test can drive a box that exec() is waiting on.
inline void PriModalnom(std::function<void(QWidget *)> akcia) {
    auto *t = new QTimer(qApp);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, akcia] {
        QWidget *m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) return;
        t->stop();
        t->deleteLater();
        akcia(m);
    });
    t->start();
}

// A fresh current directory for one test (config.cfg is read and written there); the old one
// comes back when it goes.
class TDocasnyPriecinok {
public:
    TDocasnyPriecinok() : povodny_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TDocasnyPriecinok() { QDir::setCurrent(povodny_); }
    QString Cesta(const QString &meno) const { return dir_.filePath(meno); }

private:
    QTemporaryDir dir_;
    QString povodny_;
};

// Lines for a pane from a list of strings, and back.
inline TRiadky Riadky(const QStringList &zoznam) {
    TRiadky r;
    for (const QString &s : zoznam) r.push_back(s.toStdU16String());
    return r;
}

inline QStringList Zoznam(const TRiadky &riadky) {
    QStringList z;
    for (const std::u16string &r : riadky) z << QString::fromStdU16String(r);
    return z;
}

// Writes the small fixture models sk.model and cs.model into `priecinok`; false on failure.
inline bool ZapisFixturneModely(const QString &priecinok) {
    for (const char *jazyk : {"sk", "cs"}) {
        const std::vector<unsigned char> b = BajtyFixturnehoModelu(jazyk);
        std::ofstream f(QDir(priecinok)
                            .filePath(QString::fromLatin1(jazyk) + QStringLiteral(".model"))
                            .toStdString(),
                        std::ios::binary);
        f.write(reinterpret_cast<const char *>(b.data()), std::streamsize(b.size()));
        if (!f.good()) return false;
    }
    return true;
}
