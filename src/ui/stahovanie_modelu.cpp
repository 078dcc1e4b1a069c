/*
 * Fetches a model's files one after another over HTTP, hashing each as it arrives, and puts them
 * in place only once the whole set is ready. Dalsi picks the next file that needs downloading and
 * starts its request; Citaj moves arriving bytes to the temporary file and the hash; Dokonceny
 * checks the result and calls Dalsi again. Every ending passes through Skonci, which lets only the
 * first one count. Nothing resets the state afterwards, so an object serves a single run.
 */
#include "ui/stahovanie_modelu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {

// The pins of lexadra-precise-model: the revision of the model and its files' hashes.
constexpr char kRepozitar[] = "FacebookAI/xlm-roberta-base";
constexpr char kRevizia[] = "e73636d4f797dec63c3081bb6ed5c7b0bb3f2089";

// Seconds without data after which a download fails, as the hub's own clients wait.
int CakanieSekund() {
    // Unset, non-numeric, zero and negative values all give 60, which the request turns into 60000
    // ms.
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("HF_HUB_DOWNLOAD_TIMEOUT", &ok);
    return ok && s > 0 ? s : 60;
}

// Returns lowercase hex, or an empty array when the file can't be opened or read. An empty result
// matches no listed hash, so such a file is downloaded again. The device is hashed piecemeal,
// without loading a gigabyte into memory.
QByteArray SuctSuboru(const QString &cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

}  // namespace

// For the precise model: 1115567652 + 5069051 + 615 = 1120637318 bytes.
qint64 TModelNaHube::Velkost() const {
    qint64 n = 0;
    for (const TSuborModelu &s : subory) n += s.velkost;
    return n;
}

TModelNaHube PresnyModelNaHube() {
    // An empty variable counts as unset. Trailing slashes are cut so that the joined address gets
    // just one.
    QString hub = qEnvironmentVariable("HF_ENDPOINT");
    if (hub.isEmpty()) hub = QStringLiteral("https://huggingface.co");
    while (hub.endsWith('/')) hub.chop(1);
    // The big file first: a failure comes as early as it can, and the small ones are quick.
    return {QUrl(hub + "/" + kRepozitar + "/resolve/" + kRevizia),
            {{QStringLiteral("model.safetensors"),
              "6fd4797bc397c3b8b55d6bb5740366b57e6a3ce91c04c77f22aafc0c128e6feb", 1115567652},
             {QStringLiteral("sentencepiece.bpe.model"),
              "cfc8146abe2a0488e9e2a0c56de7952f7c11ab059eca145a0a727afce0db2865", 5069051},
             {QStringLiteral("config.json"),
              "d66ed8cd4f2a93b358c245e50736fa389ed4f35c0bae7aad0b32abb20c62b579", 615}}};
}

TStahovanieModelu::TStahovanieModelu(TModelNaHube model, QString priecinok, QObject *rodic)
    : QObject(rodic),
      model_(std::move(model)),
      priecinok_(std::move(priecinok)),
      siet_(new QNetworkAccessManager(this)) {}

TStahovanieModelu::~TStahovanieModelu() {
    // Disconnected first, because abort() emits finished and would call Dokonceny on an object
    // being destroyed.
    if (odpoved_) {
        odpoved_->disconnect(this);
        odpoved_->abort();
    }
}

void TStahovanieModelu::Zacni() {
    spolu_ = model_.Velkost();
    if (!QDir().mkpath(priecinok_)) {
        Skonci(TKoniec::Chyba, QStringLiteral("Priečinok %1 sa nedá vytvoriť.")
                                   .arg(QDir::toNativeSeparators(priecinok_)));
        return;
    }
    Dalsi();
}

void TStahovanieModelu::Zrus() {
    Skonci(TKoniec::Zrusene);
}

void TStahovanieModelu::Dalsi() {
    // The index starts at -1, so the first step reaches file 0. Size is compared before the hash,
    // which spares reading a missing or partial file. When every file is already whole, the run
    // ends here without any request.
    while (++subor_ < model_.subory.size()) {
        const TSuborModelu &s = model_.subory[subor_];
        const QString cesta = QDir(priecinok_).filePath(s.meno);
        // A file already whole stays as it is.
        if (QFileInfo(cesta).size() != s.velkost || SuctSuboru(cesta) != s.sha256) break;
        hotovo_ += s.velkost;
        emit Posun(hotovo_, spolu_);
    }
    if (subor_ == model_.subory.size()) {
        for (const std::unique_ptr<QSaveFile> &f : stiahnute_) {
            if (!f->commit()) {
                Skonci(TKoniec::Chyba,
                       QStringLiteral("Súbor %1 sa nedá uložiť: %2.")
                           .arg(QDir::toNativeSeparators(f->fileName()), f->errorString()));
                // Skonci has emptied the list this loop walks, so the loop must not continue.
                return;
            }
        }
        Skonci(TKoniec::Hotovo);
        return;
    }

    const TSuborModelu &s = model_.subory[subor_];
    ciel_ = std::make_unique<QSaveFile>(QDir(priecinok_).filePath(s.meno));
    // Only ever a temporary file renamed into place: a running program may map the old one.
    ciel_->setDirectWriteFallback(false);
    if (!ciel_->open(QIODevice::WriteOnly)) {
        Skonci(TKoniec::Chyba,
               QStringLiteral("Do priečinka %1 sa nedá zapisovať: %2.")
                   .arg(QDir::toNativeSeparators(priecinok_), ciel_->errorString()));
        return;
    }
    sucet_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);

    QUrl url = model_.zaklad;
    url.setPath(url.path() + "/" + s.meno);
    QNetworkRequest poziadavka(url);
    // Redirects are followed, but not from https to http.
    poziadavka.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                            QNetworkRequest::NoLessSafeRedirectPolicy);
    poziadavka.setTransferTimeout(CakanieSekund() * 1000);
    poziadavka.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lexadra"));
    odpoved_ = siet_->get(poziadavka);
    connect(odpoved_, &QNetworkReply::readyRead, this, &TStahovanieModelu::Citaj);
    connect(odpoved_, &QNetworkReply::finished, this, &TStahovanieModelu::Dokonceny);
    prijate_ = 0;
}

void TStahovanieModelu::Citaj() {
    if (!odpoved_ || !ciel_) return;
    const QByteArray data = odpoved_->readAll();
    if (data.isEmpty()) return;
    // A short write counts as a failure too.
    if (ciel_->write(data) != data.size()) {
        Skonci(TKoniec::Chyba,
               QStringLiteral("Súbor %1 sa nedá zapísať: %2.")
                   .arg(QDir::toNativeSeparators(ciel_->fileName()), ciel_->errorString()));
        return;
    }
    sucet_->addData(data);
    // Counted here: Qt leaves out the download's progress signals that come close together.
    prijate_ += data.size();
    // Capped, so a reply longer than the listed size can't push progress past the total.
    emit Posun(std::min(hotovo_ + prijate_, spolu_), spolu_);
}

void TStahovanieModelu::Dokonceny() {
    QNetworkReply *odpoved = odpoved_;
    if (!odpoved) return;
    odpoved->deleteLater();
    if (odpoved->error() != QNetworkReply::NoError) {
        odpoved_ = nullptr;
        Skonci(TKoniec::Chyba, QStringLiteral("Súbor %1 sa nedá stiahnuť: %2.")
                                   .arg(odpoved->url().toDisplayString(), odpoved->errorString()));
        return;
    }
    // Takes the bytes still buffered. Citaj needs odpoved_, so it is cleared only afterwards; a
    // failed write there has already ended the run.
    Citaj();
    odpoved_ = nullptr;
    if (skoncene_) return;
    const TSuborModelu &s = model_.subory[subor_];
    if (sucet_->result().toHex() != s.sha256) {
        Skonci(TKoniec::Chyba,
               QStringLiteral("Stiahnutý súbor %1 nesedí s kontrolným súčtom, je poškodený.")
                   .arg(s.meno));
        return;
    }
    hotovo_ += s.velkost;
    // Kept uncommitted until the last file passes its check.
    stiahnute_.push_back(std::move(ciel_));
    Dalsi();
}

void TStahovanieModelu::Skonci(TKoniec koniec, const QString &sprava) {
    if (skoncene_) return;
    skoncene_ = true;
    // Cleared and disconnected before abort(), whose finished signal would otherwise re-enter
    // Dokonceny.
    if (QNetworkReply *odpoved = std::exchange(odpoved_, nullptr)) {
        odpoved->disconnect(this);
        odpoved->abort();
        odpoved->deleteLater();
    }
    // Not committed, the temporary files go with them.
    ciel_.reset();
    stiahnute_.clear();
    emit Skoncene(koniec, sprava);
}
